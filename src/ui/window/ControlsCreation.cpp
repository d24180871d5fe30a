#include "ui/window/ControlsCreation.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextEdit>
#include <algorithm>

#include "base/Palette.h"
#include "context/App.h"
#include "ui/controls/StatusLineWidget.h"
#include "ui/indicators/PictureButton.h"
#include "ui/lists/ClipListModel.h"
#include "ui/lists/ClipListView.h"
#include "ui/lists/SetsList.h"
#include "ui/viewer/TextPanel.h"
#include "ui/viewer/WebPages.h"

namespace tessaro {
namespace {

struct ButtonPlace {
    ButtonId id;
    const char* objectName;
    int x;
    int y;
};

// The left column; its buttons take the layout's button size.
constexpr ButtonPlace kColumnButtons[] = {
    {ButtonId::ClipToClipboard, "clipToClipboardButton", 3, 59},
    {ButtonId::MoveToTarget, "moveToTargetButton", 3, 77},
    {ButtonId::DupInTarget, "dupInTargetButton", 3, 95},
    {ButtonId::SetActions, "setActionsButton", 3, 113},
    {ButtonId::MoveToTrash, "moveToTrashButton", 3, 140},
    {ButtonId::CombineSelected, "combineSelectedButton", 3, 167},
    {ButtonId::CombineCaptures, "combineCapturesButton", 3, 185},
    {ButtonId::SearchClips, "searchClipsButton", 3, 203},
    {ButtonId::EditNote, "editNoteButton", 3, 221},
    {ButtonId::ListPaste, "listPasteButton", 3, 239},
    {ButtonId::SaveImage, "saveImageButton", 3, 284},
    {ButtonId::AddItem, "addItemButton", 3, 302},
    {ButtonId::SelectAll, "selectAllButton", 3, 320},
    {ButtonId::Find, "findButton", 3, 338},
    {ButtonId::Cut, "cutButton", 3, 356},
    {ButtonId::Copy, "copyButton", 3, 374},
    {ButtonId::Paste, "pasteButton", 3, 392},
    {ButtonId::Delete, "deleteButton", 3, 410},
    {ButtonId::ReplaceClip, "replaceClipButton", 3, 428},
    {ButtonId::AdditionalInfo, "additionalInfoButton", 3, 446},
};

// The "Clip Sets" tab's buttons, 142 x 18.
constexpr ButtonPlace kSetButtons[] = {
    {ButtonId::ChangeActiveSet, "changeActiveSetButton", 345, 28},
    {ButtonId::CreateNewSet, "createNewSetButton", 345, 46},
    {ButtonId::OpenTargetSet, "openTargetSetButton", 345, 64},
    {ButtonId::DeleteSet, "deleteSetButton", 345, 110},
};

template <typename Widget>
Widget* Place(Widget* widget, const char* name, const QRect& geometry) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(geometry);
    return widget;
}

QLabel* Indicator(QWidget* parent, const char* name, const QRect& geometry, const QString& text,
                  const QColor& back, const QFont& font) {
    auto* label = Place(new QLabel(text, parent), name, geometry);
    // The indicators show set names as the user typed them, markup-like ones included.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(font);
    QPalette colours = label->palette();
    colours.setColor(QPalette::Window, back);
    colours.setColor(QPalette::WindowText, palette::colourBlack);
    label->setPalette(colours);
    label->setAutoFillBackground(true);
    return label;
}

// The width a line edit needs to show `text` whole, reckoned as the edit reckons its own size:
// the text with the edit's margins and bearings, inside the frame its style draws.
int FieldWidthFor(const QLineEdit& field, const QString& text) {
    const QFontMetrics metrics(field.font());
    constexpr int kEditMargin = 2;  // QLineEdit's own space on each side of its text
    const QMargins margins = field.textMargins();
    const int bearings =
        std::max(0, -metrics.minLeftBearing()) + std::max(0, -metrics.minRightBearing());
    const int contents = metrics.horizontalAdvance(text) + 1 /* cursor */ + bearings +
                         2 * kEditMargin + margins.left() + margins.right();
    QStyleOptionFrame option;
    option.initFrom(&field);
    option.lineWidth =
        field.hasFrame() ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field)
                         : 0;
    return field.style()
        ->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(contents, metrics.height()), &field)
        .width();
}

// The clip counter ends where the button column does and is as wide as a count of 999,999 needs,
// in the indicators' font.
QLineEdit* CreateClipCounter(QWidget* client, const QFont& font) {
    constexpr int kRightEdge = 112;
    auto* counter = new QLineEdit(client);
    counter->setFont(font);
    counter->setReadOnly(true);
    counter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    counter->setFocusPolicy(Qt::NoFocus);
    const int width = std::max(40, FieldWidthFor(*counter, QStringLiteral("999999")));
    Place(counter, "clipCounter", QRect(kRightEdge - width, 5, width, 18));
    counter->setText(QStringLiteral("0"));
    return counter;
}

QWidget* Page(QTabWidget* panel, const char* name, const QString& title) {
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    panel->addTab(page, title);
    return page;
}

void CreateClipList(MainControls& controls, App& app) {
    controls.clipModel = new ClipListModel(app.clips.entries, controls.splitter);
    controls.clipModel->setObjectName(QStringLiteral("clipModel"));
    auto* list = new ClipListView(controls.splitter);
    list->setObjectName(QStringLiteral("clipList"));
    list->setModel(controls.clipModel);
    list->setFont(app.fonts.list);
    list->verticalHeader()->setDefaultSectionSize(QFontMetrics(app.fonts.list).height() + 3);
    list->setColumnWidth(0, 392);
    list->setColumnWidth(1, 145);
    QPalette colours = list->palette();
    colours.setColor(QPalette::Base, palette::colourLightCyan);
    list->setPalette(colours);
    list->setStyleSheet(
        QStringLiteral("QTableView { gridline-color: %1; }").arg(palette::colourCyan.name()));
    controls.clipList = list;
}

void CreateViewerPanel(MainControls& controls, App& app) {
    auto* panel = new QTabWidget(controls.splitter);
    panel->setObjectName(QStringLiteral("viewerPanel"));
    controls.viewerPanel = panel;

    QWidget* text = Page(panel, "textPage", QStringLiteral("Text"));
    auto* editor = Place(new TextPanel(text), "textEditor", QRect(8, 8, 530, 190));
    controls.textEditor = editor;
    // The panel's clipboard keys are the program's commands, like the buttons and menu items.
    QObject::connect(editor, &TextPanel::CutRequested, editor,
                     [&app] { RunCommand(app, Command::CutText); });
    QObject::connect(editor, &TextPanel::CopyRequested, editor,
                     [&app] { RunCommand(app, Command::CopyText); });
    QObject::connect(editor, &TextPanel::PasteRequested, editor,
                     [&app] { RunCommand(app, Command::PasteText); });
    QObject::connect(editor, &TextPanel::LinkPressed, editor,
                     [&app](const QString& link) { OpenClickedLink(app, link.toStdString()); });
    controls.textEditor->setLineWrapMode(QTextEdit::WidgetWidth);
    controls.textEditor->setFont(app.fonts.list);

    QWidget* image = Page(panel, "imagePage", QStringLiteral("Image"));
    controls.pictureBox = Place(new QLabel(image), "pictureBox", QRect(20, 15, 520, 180));
    controls.pictureBox->setAlignment(Qt::AlignCenter);

    QWidget* help = Page(panel, "helpPage", QStringLiteral("Online Help"));
    controls.webView = Place(new QTextBrowser(help), "webView", QRect(20, 10, 530, 180));
    // Local pages stay in the view; web addresses go to the user's browser.
    controls.webView->setOpenLinks(false);
    QTextBrowser* webView = controls.webView;
    QObject::connect(webView, &QTextBrowser::anchorClicked, webView,
                     [&app, webView](const QUrl& url) {
                         if (!url.isRelative() && !url.isLocalFile()) {
                             OpenClickedLink(app, url.toString().toStdString());
                             return;
                         }
                         app.state.emptyWebPageShown = 0;
                         webView->setSource(webView->source().resolved(url));
                     });

    QWidget* sets = Page(panel, "setsPage", QStringLiteral("Clip Sets"));
    controls.setsList = Place(new SetsList(sets), "setsList", QRect(20, 15, 280, 180));
    for (const ButtonPlace& place : kSetButtons)
        controls.buttons[static_cast<std::size_t>(place.id)] =
            Place(new PictureButton(sets), place.objectName, QRect(place.x, place.y, 142, 18));
}

}  // namespace

MainControls CreateControls(QWidget* client, App& app) {
    MainControls controls;
    controls.client = client;
    const QColor windowColour = palette::FromWindowsColour(app.settings.winColor);

    controls.helpButton = Place(new PictureButton(client), "helpButton", QRect(5, 4, 41, 51));
    controls.helpButton->SetPicture(QImage(QStringLiteral(":/tessaro/help.png")));

    controls.clipCounter = CreateClipCounter(client, app.fonts.button);

    controls.activeSetIndicator =
        Indicator(client, "activeSetIndicator", QRect(130, 6, 200, 18), QStringLiteral("activeSet"),
                  palette::colourCyan, app.fonts.button);
    controls.targetIndicator =
        Indicator(client, "targetIndicator", QRect(330, 6, 200, 18), QStringLiteral("collection"),
                  windowColour, app.fonts.button);

    controls.splitter =
        Place(new QSplitter(Qt::Vertical, client), "splitter", QRect(120, 25, 570, 470));
    controls.splitter->setHandleWidth(7);
    controls.splitter->setChildrenCollapsible(false);
    CreateClipList(controls, app);
    CreateViewerPanel(controls, app);
    // The separator bar starts in the middle.
    const int half = (470 - 7) / 2;
    controls.splitter->setSizes({half, 470 - 7 - half});

    const QSize buttonSize(app.state.buttonWidth, app.state.buttonHeight);
    for (const ButtonPlace& place : kColumnButtons)
        controls.buttons[static_cast<std::size_t>(place.id)] =
            Place(new PictureButton(client), place.objectName,
                  QRect(QPoint(place.x, place.y), buttonSize));

    controls.statusLine = Place(new StatusLineWidget(client), "statusLine", QRect(1, 262, 115, 18));
    controls.statusLine->setFont(app.fonts.small);

    controls.collectingButton =
        Place(new PictureButton(client), "collectingButton", QRect(5, 464, 32, 32));
    controls.collectingButton->SetPicture(QImage(QStringLiteral(":/tessaro/active.png")));
    controls.collectingIndicator = Place(new QLabel(QStringLiteral("Active"), client),
                                         "collectingIndicator", QRect(40, 474, 64, 20));
    controls.collectingIndicator->setAlignment(Qt::AlignCenter);
    controls.collectingIndicator->setFont(app.fonts.small);
    return controls;
}

}  // namespace tessaro
