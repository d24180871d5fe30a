/*
 * Replaces Qt's own tooltip timing for the controls given to it. An event filter on each control
 * starts one shared single-shot timer when the pointer enters and cancels it on a leave or a
 * press; when the timer runs out, the tip of the waiting control is looked up and shown through
 * QToolTip. pending_ is the control waited for and showing_ the one whose tip was last put up, so
 * a leave hides just its own tip. CreateTooltips fills the object held by the main controls from a
 * table, and RemoveTooltips empties it.
 */
#include "ui/window/Tooltips.h"

#include <QCursor>
#include <QEvent>
#include <QToolTip>
#include <QWidget>

#include "context/App.h"
#include "ui/controls/MainControls.h"
#include "ui/indicators/PictureButton.h"
#include "ui/lists/ClipListView.h"

namespace tessaro {
namespace {

// Starts with a space because it is appended straight after a finished sentence.
constexpr char kTransferText[] =
    " You may also drag selected clip(s) to MOVE them to any set displayed on the 'Clip Sets' tab "
    "below, or hold the CRTL key while dragging to DUPLICATE them in another set.";

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// Qt has one tooltip palette for the whole program, and a tip takes it also while it shows.
void UseTooltipColour(const QColor& background) {
    // Changing a copy of the current palette leaves the text colour and the other roles as they
    // are.
    QPalette colours = QToolTip::palette();
    colours.setColor(QPalette::ToolTipBase, background);
    QToolTip::setPalette(colours);
}

}  // namespace

Tooltips::Tooltips(QObject* parent) : QObject(parent) {
    wait_.setSingleShot(true);
    connect(&wait_, &QTimer::timeout, this, &Tooltips::ShowPending);
}

// Attaching a control again replaces its tip without installing the filter twice. The control is
// kept as a bare pointer that DetachAll calls through, so it must stay alive until then.
void Tooltips::Attach(QWidget* control, const Tip& tip) {
    if (control == nullptr) return;
    if (!tips_.contains(control)) control->installEventFilter(this);
    tips_.insert(control, tip);
}

// The wait is stopped and both pointers are cleared, so no tip can come up for a control that has
// just lost its filter. The keys are const for TipFor's lookup, while removeEventFilter is not a
// const call, hence the cast.
void Tooltips::DetachAll() {
    for (auto it = tips_.begin(); it != tips_.end(); ++it)
        const_cast<QWidget*>(it.key())->removeEventFilter(this);
    tips_.clear();
    wait_.stop();
    if (showing_ != nullptr) QToolTip::hideText();
    pending_ = nullptr;
    showing_ = nullptr;
}

// The pointer leads into the hash and holds only until the next Attach or DetachAll.
const Tip* Tooltips::TipFor(const QWidget* control) const {
    auto it = tips_.constFind(control);
    return it == tips_.constEnd() ? nullptr : &it.value();
}

QString Tooltips::TipHtml(const Tip& tip) {
    const QString icon = tip.icon == TipIcon::Warning
                             ? QStringLiteral(":/tessaro/tip-warning.png")
                             : QStringLiteral(":/tessaro/tip-information.png");
    // Title and text are escaped so that a character such as < shows as itself in the rich text.
    // The last arg() fills %2 to %4 in one pass, so a percent sign and digit inside a title or
    // text is not taken for a placeholder.
    return QStringLiteral(
               "<table width=\"%1\" cellspacing=\"0\" cellpadding=\"1\">"
               "<tr><td><img src=\"%2\" width=\"16\" height=\"16\" style=\"vertical-align:middle\">"
               "&nbsp;<span style=\"font-family:Arial; font-size:10pt; font-weight:bold\">%3"
               "</span></td></tr><tr><td>%4</td></tr></table>")
        .arg(kMaxWidth)
        .arg(icon, tip.title.toHtmlEscaped(), tip.text.toHtmlEscaped());
}

// Enter, Leave and presses are only observed and still reach the control; just the ToolTip event
// is swallowed.
bool Tooltips::eventFilter(QObject* watched, QEvent* event) {
    auto* control = qobject_cast<QWidget*>(watched);
    if (control == nullptr || !tips_.contains(control)) return QObject::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::Enter:
            pending_ = control;
            // Qt takes a tip down a moment after hideText() rather than at once, so a pointer
            // going straight from one control to the next still finds the old tip visible and gets
            // the short wait.
            wait_.start(QToolTip::isVisible() ? kReshowDelayMs : kShowDelayMs);
            break;
        case QEvent::Leave:
        case QEvent::MouseButtonPress:
            // After a press nothing waits any more, so the tip stays away until the pointer enters
            // the control again.
            wait_.stop();
            pending_ = nullptr;
            if (showing_ == control) {
                QToolTip::hideText();
                showing_ = nullptr;
            }
            break;
        case QEvent::ToolTip:
            return true;  // the timing above decides when a tip shows
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

// pending_ is a QPointer, so a control deleted during the wait reads as null here. One hidden
// meanwhile, for instance by a change of tab, gets no tip.
void Tooltips::ShowPending() {
    QWidget* control = pending_;
    const Tip* tip = control == nullptr ? nullptr : TipFor(control);
    if (tip == nullptr || !control->isVisible()) return;
    QPoint at = QCursor::pos();
    // A control 300 wide starts the tip at 300 / 2 - 200 / 2 = 50, which leaves 50 on either side;
    // one 80 wide starts it at -60, so it juts out 60 to the left and right.
    if (tip->centredBelow) {
        // Qt puts a tip 2 pixels right and 16 below the point it is given.
        at = control->mapToGlobal(QPoint(control->width() / 2 - kMaxWidth / 2, control->height())) -
             QPoint(2, 16);
    }
    showing_ = control;
    QToolTip::showText(at, TipHtml(*tip), control, QRect(), kShownMs);
}

void CreateTooltips(App& app) {
    MainControls* controls = ControlsOf(app);
    if (controls == nullptr) return;
    // The colour is set before the setting is looked at, so tips shown elsewhere in the program
    // take it even when this table is not attached. Tips attached earlier are not removed here
    // when the setting is off; RemoveTooltips does that.
    UseTooltipColour(palette::FromWindowsColour(app.settings.toolTipBg));
    if (!app.settings.displayTooltips) return;
    const ButtonCaptions& captions = app.captions;
    auto button = [controls](ButtonId id) -> QWidget* { return controls->Button(id); };
    const TipIcon info = TipIcon::Information;
    struct Row {
        QWidget* control;
        QString title;
        QString text;
        TipIcon icon;
    };
    const Row rows[] = {
        {button(ButtonId::DeleteSet), QStringLiteral("Delete a Set!"),
         QStringLiteral("The set and all of its clips will be deleted. This action is not "
                        "recoverable."),
         TipIcon::Warning},
        {button(ButtonId::CreateNewSet), QStringLiteral("Create New Set"),
         QStringLiteral("Create a new set"), info},
        {button(ButtonId::OpenTargetSet), QStringLiteral("Open Target Set"),
         QStringLiteral("Select a set to become a 'target' for 'Move/Copy' actions."), info},
        {button(ButtonId::ChangeActiveSet), QStringLiteral("Change Active Set"),
         QStringLiteral("Open a set to become the new Active set."), info},
        {controls->clipList, QStringLiteral("Clips List"),
         QStringLiteral("Doubleclick an item to copy it to the clipboard.") +
             QString::fromLatin1(kTransferText),
         info},
        {button(ButtonId::AdditionalInfo), QStringLiteral("Additional Info"),
         QStringLiteral("Toggle between Additional clip information and Clip contents."), info},
        {button(ButtonId::Cut), QStringLiteral("Cut"),
         QStringLiteral("Cut selected text and copy it to clipboard."), info},
        {button(ButtonId::Copy), QStringLiteral("Copy"),
         QStringLiteral("Copy the selected text to the clipboard."), info},
        {button(ButtonId::Paste), QStringLiteral("Paste"),
         QStringLiteral("Paste contents of clipboard."), info},
        {button(ButtonId::Delete), QStringLiteral("Delete"),
         QStringLiteral("Delete(remove) selected content from clip. Does not affect clipboard "
                        "content."),
         info},
        {button(ButtonId::Find), QStringLiteral("Find"),
         QStringLiteral("'Find' text in text area."), info},
        {button(ButtonId::SelectAll), QStringLiteral("Select All"),
         QStringLiteral("Select the entire clip content."), info},
        {button(ButtonId::ReplaceClip), QStringLiteral("Replace Clip"),
         QStringLiteral("Replace the current clip with the (edited) version shown in the panel "
                        "on the right."),
         info},
        {button(ButtonId::EditNote), Text(captions[ButtonId::EditNote]),
         QStringLiteral("Enter/Edit the selected clip's optional 'Note' contents."), info},
        {button(ButtonId::DupInTarget), QStringLiteral("Dup In Target"),
         QStringLiteral("Duplicate the selected clip(s) in a 'Target' set. You may also drag "
                        "selected clip(s) to  MOVE them to any set displayed on the 'Clip Sets' "
                        "tab below, or hold the CRTL key while dragging to DUPLICATE them in "
                        "another set."),
         info},
        {button(ButtonId::MoveToTarget), Text(captions[ButtonId::MoveToTarget]),
         QStringLiteral("Move the selected clip(s) to a 'Target' set.") +
             QString::fromLatin1(kTransferText),
         info},
        {button(ButtonId::AddItem), Text(captions[ButtonId::AddItem]),
         QStringLiteral("Add the item shown as a new clip in the current set."), info},
        {button(ButtonId::SaveImage), Text(captions[ButtonId::SaveImage]),
         QStringLiteral("Save a stored image as a File. The image must reside in the Tessaro "
                        "database."),
         info},
        {button(ButtonId::ListPaste), Text(captions[ButtonId::ListPaste]),
         QStringLiteral("Toggle 'List Paste' on/off."), info},
        {button(ButtonId::SearchClips), QStringLiteral("Search Clips"),
         QStringLiteral("Search all clips"), info},
        {button(ButtonId::CombineSelected), Text(captions[ButtonId::CombineSelected]),
         QStringLiteral("Combine Selected Clips into a Single New Clip. The original clips will "
                        "be retained"),
         info},
        {button(ButtonId::MoveToTrash), QStringLiteral("Move To Trash"),
         QStringLiteral("Move the selected clip(s) to the Trash set."), info},
        {button(ButtonId::ClipToClipboard), Text(captions[ButtonId::ClipToClipboard]),
         QStringLiteral("Place the selected clip on the windows clipboard"), info},
        {controls->helpButton, QStringLiteral(" Online Help"),
         QStringLiteral("Show the Tessaro Online Help Panel "), info},
        {button(ButtonId::SetActions), QStringLiteral("Select Clip Sets/Clip Content"),
         QStringLiteral("Switch between the 'Clip Sets' and Clip Contents Panels."), info},
        {controls->collectingButton, QStringLiteral("Activate/Deactivate"),
         QStringLiteral("Toggle Clip Collecting on/off"), info},
        {button(ButtonId::CombineCaptures), Text(captions[ButtonId::CombineCaptures]),
         QStringLiteral("Combine succeeding captured text clips into a single new clip"), info},
    };
    // Attach passes over a row whose control is null. Only the clip list has its tip centred below
    // it; the others show at the pointer.
    for (const Row& row : rows)
        controls->tooltips->Attach(
            row.control, Tip{row.title, row.text, row.icon, row.control == controls->clipList});
}

// Leaves the tooltip colour as it is, since that is shared by the whole program.
void RemoveTooltips(App& app) {
    if (MainControls* controls = ControlsOf(app)) controls->tooltips->DetachAll();
}

}  // namespace tessaro
