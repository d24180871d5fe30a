#include "ui/lists/SetsDropTarget.h"

#include <QDropEvent>
#include <QMimeData>

#include "ui/lists/ClipListModel.h"
#include "ui/lists/SetsList.h"

namespace tessaro {
namespace {

// Lines of the clip list travel in the program's private format; nothing else is taken.
bool CarriesClipLines(const QDropEvent& event) {
    return event.mimeData() != nullptr &&
           event.mimeData()->hasFormat(QString::fromLatin1(ClipListModel::kDragFormat));
}

}  // namespace

SetsDropTarget::SetsDropTarget(SetsList& sets)
    : QObject(&sets), sets_(sets), viewport_(sets.viewport()) {
    sets.setAcceptDrops(true);
    sets.viewport()->setAcceptDrops(true);
    sets.viewport()->installEventFilter(this);
}

bool SetsDropTarget::eventFilter(QObject* watched, QEvent* event) {
    // Compared with the pointer kept: while the list is being destroyed it cannot be asked.
    if (watched != viewport_) return false;
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto& drag = static_cast<QDropEvent&>(*event);
            // The drag itself only ever moves; Ctrl decides at the drop what happens.
            if (CarriesClipLines(drag)) {
                drag.setDropAction(Qt::MoveAction);
                drag.accept();
            } else {
                drag.ignore();
            }
            return true;
        }
        case QEvent::Drop: {
            auto& drop = static_cast<QDropEvent&>(*event);
            if (!CarriesClipLines(drop)) {
                drop.ignore();
                return true;
            }
            drop.setDropAction(Qt::MoveAction);
            drop.accept();
            const int line = sets_.rowAt(drop.position().toPoint().y());
            emit ClipsDropped(line, drop.modifiers().testFlag(Qt::ControlModifier));
            return true;
        }
        default:
            return false;
    }
}

}  // namespace tessaro
