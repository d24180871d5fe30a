#pragma once

#include <QObject>

namespace tessaro {

class SetsList;

// Lets clip lines dragged out of the clip list be dropped on a set of the sets list: with Ctrl
// held they are duplicated there, otherwise moved. What a drop does is decided by whoever
// listens to ClipsDropped.
class SetsDropTarget : public QObject {
    Q_OBJECT
  public:
    explicit SetsDropTarget(SetsList& sets);

  signals:
    // Clip lines dropped on `line` of the sets list (-1: below the last set).
    void ClipsDropped(int line, bool ctrlHeld);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    SetsList& sets_;
    QObject* viewport_;
};

}  // namespace tessaro
