// The input box as people meet it: typed into, confirmed with Return, "OK" or "Open URL",
// cancelled with Escape; at most `limit` characters; the "Open URL" button only when offered;
// the prompt, field and buttons at their places.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>

#include "platform/qt/QtDialogs.h"

namespace tessaro {
namespace {

// Asks the question and, once the box is up, lets `user` act on it.
TextAnswer AskWhile(const TextQuestion& question, std::function<void(QWidget& box)> user) {
    // Asking blocks until the box is closed, so the action is queued first and runs from the box's
    // own event loop.
    QTimer::singleShot(0, [user] {
        for (QWidget* box : QApplication::topLevelWidgets())
            if (box->isVisible() && box->findChild<QLineEdit*>(QStringLiteral("inputBoxField")))
                return user(*box);
        ADD_FAILURE() << "no input box on screen";
        // Whatever box is up goes, so the test ends instead of waiting for a user.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(widget)) dialog->reject();
    });
    QtDialogs dialogs;
    return dialogs.AskText(question);
}

QLineEdit& Field(QWidget& box) {
    // Expects a box that has the field, which AskWhile makes sure of before it calls the user's
    // action.
    return *box.findChild<QLineEdit*>(QStringLiteral("inputBoxField"));
}

QPushButton* Button(QWidget& box, const QString& caption) {
    // The caption must match exactly; null says there is no such button, which is how a missing
    // "Open URL" is noticed.
    for (QPushButton* button : box.findChildren<QPushButton*>())
        if (button->text() == caption) return button;
    return nullptr;
}

TextQuestion NoteQuestion(const std::string& note) {
    TextQuestion question;
    question.title = "Tessaro";
    question.prompt = "Enter/Update Note Text - (100 char maximum)";
    question.defaultText = note;
    question.limit = 100;
    question.offerOpenUrl = note.rfind("http", 0) == 0;
    question.promptWidth = 500;
    question.promptHeight = 30;
    return question;
}

TEST(InputBoxTest, AnswersAsTheBoxWasClosed) {
    struct Case {
        const char* name;
        std::string note;
        std::function<void(QWidget&)> user;
        std::string text;
        bool openUrl;
    };
    // Makes a user who types the text and then closes the box with the given key.
    const auto type = [](const char* text, int key) {
        return [text, key](QWidget& box) {
            QTest::keyClicks(&Field(box), QString::fromUtf8(text));
            QTest::keyClick(&Field(box), static_cast<Qt::Key>(key));
        };
    };
    const auto press = [](const char* caption) {
        return [caption](QWidget& box) {
            // Types "x" before pressing, so that the answer shows whether the button took the
            // field ("x") or gave back the default ("old").
            QTest::keyClicks(&Field(box), QStringLiteral("x"));
            QPushButton* button = Button(box, QString::fromUtf8(caption));
            ASSERT_NE(button, nullptr) << caption;
            QTest::mouseClick(button, Qt::LeftButton);
        };
    };
    const std::vector<Case> cases = {
        // The default text is selected: typing replaces it.
        {"return", "old", type("new", Qt::Key_Return), "new", false},
        {"escape", "old", type("new", Qt::Key_Escape), "old", false},
        {"ok", "old", press("OK"), "x", false},
        {"cancel", "old", press("Cancel"), "old", false},
        {"open url", "https://example.org", press("Open URL"), "x", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Closing without confirming returns the default text, so Escape gives "old" even though
        // "new" was typed.
        const TextAnswer answer = AskWhile(NoteQuestion(c.note), c.user);
        EXPECT_EQ(answer.text, c.text);
        EXPECT_EQ(answer.openUrlPressed, c.openUrl);
    }
}

TEST(InputBoxTest, TakesAtMostTheLimitAndOffersOpenUrlOnlyWhenAsked) {
    // Starts as true, so the check for false also proves that the action ran.
    bool offered = true;
    const TextAnswer answer = AskWhile(NoteQuestion("plain"), [&offered](QWidget& box) {
        offered = Button(box, QStringLiteral("Open URL")) != nullptr;
        // The default "plain" is selected and replaced by the first letter; of the 150 typed, the
        // first 100 stay and the rest are refused.
        QTest::keyClicks(&Field(box), QString(150, QLatin1Char('n')));
        QTest::keyClick(&Field(box), Qt::Key_Return);
    });
    EXPECT_FALSE(offered);
    EXPECT_EQ(answer.text, std::string(100, 'n'));
}

TEST(InputBoxTest, PromptFieldAndButtonsHaveTheirPlaces) {
    std::map<std::string, QRect> places;
    QSize size;
    // An address as the note brings up all three buttons, which the loop needs because it uses
    // each one without a null check. The places are copied now, as the box is gone once the
    // question is answered.
    AskWhile(NoteQuestion("https://example.org"), [&](QWidget& box) {
        size = box.size();
        places["prompt"] = box.findChild<QLabel*>()->geometry();
        places["field"] = Field(box).geometry();
        for (const char* caption : {"OK", "Open URL", "Cancel"})
            places[caption] = Button(box, QString::fromUtf8(caption))->geometry();
        QTest::keyClick(&Field(box), Qt::Key_Escape);
    });
    // The heights add up from the 30-high prompt: 8 + 30 + 8 puts the field at 46, 46 + 20 + 8 the
    // buttons at 74, and 74 + 23 + 8 gives 105. The width is 6 + 500 + 7 = 513.
    EXPECT_EQ(size, QSize(513, 105));
    EXPECT_EQ(places["prompt"], QRect(6, 8, 500, 30));
    EXPECT_EQ(places["field"], QRect(6, 46, 500, 20));
    // The buttons are 60 wide with gaps of 24 and 23 between them, so the places are not quite
    // evenly spaced.
    EXPECT_EQ(places["OK"], QRect(166, 74, 60, 23));
    EXPECT_EQ(places["Open URL"], QRect(250, 74, 60, 23));
    EXPECT_EQ(places["Cancel"], QRect(333, 74, 60, 23));
}

}  // namespace
}  // namespace tessaro
