/*
 * Checks the desktop entry that starts the program at login: its text, its quoting and the folder
 * it lands in. Some tests write through CreateEntry into a temporary folder and read the file
 * back, while others compare the string from EntryText and touch no disk. ExecLineOf serves both
 * kinds by cutting the command line out of the text. The folder comes either from the constructor
 * argument or, without one, from the environment.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <optional>
#include <string>

#include "platform/qt/XdgAutostart.h"
#include "support/ScopedEnvironment.h"
#include "support/TestHome.h"

namespace tessaro {
namespace {

using test::FileExists;
using test::ReadFile;
using test::ScopedEnvironment;
using test::TempFolder;
using test::WriteFile;

// Sets an environment variable for one scope and puts the old value back afterwards.
std::string ExecLineOf(const std::string& entryText) {
    // The leading newline ties the match to the start of a line, so the same letters inside
    // another value are not taken for the key.
    const size_t start = entryText.find("\nExec=");
    if (start == std::string::npos) return {};
    const size_t end = entryText.find('\n', start + 1);
    // Both newlines stay out: in "\nExec=a\n" start is 0 and end is 7, so six characters from
    // position 1 give "Exec=a". Without a closing newline the count becomes huge and substr stops
    // at the end of the text.
    return entryText.substr(start + 1, end - start - 1);
}

// A description that only repeats the name is left out (the desktop's validator warns about it).
TEST(XdgAutostartTest, WritesADesktopEntryIntoTheAutostartFolder) {
    TempFolder config;
    XdgAutostart autostart(config.Path());
    const AutostartEntry entry{"/opt/tessaro/tessaro", "", "Tessaro", "",
                               "/opt/tessaro/tessaro.png"};

    EXPECT_TRUE(autostart.CreateEntry(entry));
    EXPECT_EQ(autostart.EntryPath(), config.File("autostart/Tessaro.desktop"));
    // The whole file is compared, so a new key, another key order or a missing last newline fails
    // here.
    EXPECT_EQ(ReadFile(config.File("autostart/Tessaro.desktop")),
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Name=Tessaro\n"
              "Exec=/opt/tessaro/tessaro\n"
              "Icon=/opt/tessaro/tessaro.png\n"
              "Terminal=false\n"
              "X-GNOME-Autostart-enabled=true\n");
}

TEST(XdgAutostartTest, ReplacesAnEarlierEntryAndKeepsOptionalKeysOut) {
    TempFolder config;
    XdgAutostart autostart(config.Path());
    // The first entry is the longer one, so an overwrite that did not truncate would leave its
    // tail behind for the searches below.
    ASSERT_TRUE(autostart.CreateEntry({"/old/tessaro", "", "Old", "/old", "/old/icon.png"}));
    ASSERT_TRUE(autostart.CreateEntry({"/new/tessaro", "", "Tessaro", "", ""}));

    const std::string text = ReadFile(autostart.EntryPath());
    EXPECT_EQ(text.find("/old"), std::string::npos) << text;
    EXPECT_EQ(text.find("Icon="), std::string::npos) << text;
    EXPECT_EQ(text.find("Path="), std::string::npos) << text;
    EXPECT_EQ(ExecLineOf(text), "Exec=/new/tessaro");
}

TEST(XdgAutostartTest, QuotesTheCommandAsDesktopEntriesRequire) {
    struct Case {
        const char* target;
        const char* arguments;
        // The literals add a third layer of escaping: one backslash in the path is two after
        // quoting, four in the file and eight here.
        const char* execLine;  // as it stands in the file
    };
    const Case cases[] = {
        {"/usr/bin/tessaro", "", "Exec=/usr/bin/tessaro"},
        {"/usr/bin/tessaro", " --tray  --quiet ", "Exec=/usr/bin/tessaro --tray --quiet"},
        {"/home/me/My Apps/tessaro", "", "Exec=\"/home/me/My Apps/tessaro\""},
        {"/opt/100%/tessaro", "", "Exec=/opt/100%%/tessaro"},
        {"/opt/a;b/tessaro", "", "Exec=\"/opt/a;b/tessaro\""},
        // Inside quotes " ` $ \ take a backslash, and the value escapes every backslash again.
        {"/opt/$HOME/t", "", "Exec=\"/opt/\\\\$HOME/t\""},
        {"/opt/say\"hi\"/t", "", "Exec=\"/opt/say\\\\\"hi\\\\\"/t\""},
        {"/opt/back\\slash/t", "", "Exec=\"/opt/back\\\\\\\\slash/t\""},
        {"/opt/it's/t", "--name=a&b", "Exec=\"/opt/it's/t\" \"--name=a&b\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        const AutostartEntry entry{c.target, c.arguments, "Tessaro", "", ""};
        EXPECT_EQ(ExecLineOf(XdgAutostart::EntryText(entry)), c.execLine);
    }
}

TEST(XdgAutostartTest, ValuesStayOnOneLine) {
    const std::string text = XdgAutostart::EntryText(
        {"/usr/bin/tessaro", "", "Clips\nExec=/bin/evil", "", "C:\\icons\\t.ico"});
    // The file must hold a backslash and the letter n here; a real line break would turn the rest
    // of the description into a second Exec key.
    EXPECT_NE(text.find("\nComment=Clips\\nExec=/bin/evil\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nIcon=C:\\\\icons\\\\t.ico\n"), std::string::npos) << text;
    EXPECT_EQ(ExecLineOf(text), "Exec=/usr/bin/tessaro");
}

TEST(XdgAutostartTest, FindsTheUserConfigurationFolder) {
    TempFolder home;
    ScopedEnvironment homeVariable("HOME", home.File("me"));
    struct Case {
        // No value means the variable is unset, which differs from set but empty; both fall back
        // to .config under HOME, as does a relative path.
        std::optional<std::string> xdgConfigHome;
        std::string expectedFolder;
    };
    const Case cases[] = {
        {home.File("config"), home.File("config/")},
        {home.File("config/"), home.File("config/")},
        {std::nullopt, home.File("me/.config/")},
        {std::string(), home.File("me/.config/")},
        {std::string("relative/config"), home.File("me/.config/")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdgConfigHome.value_or("(unset)"));
        // Set before the object exists and restored only after it is gone, so each round sees its
        // own value whenever the environment is read.
        ScopedEnvironment configVariable("XDG_CONFIG_HOME", c.xdgConfigHome);
        XdgAutostart autostart;
        EXPECT_EQ(autostart.EntryPath(), c.expectedFolder + "autostart/Tessaro.desktop");
        ASSERT_TRUE(autostart.CreateEntry({"/usr/bin/tessaro", "", "Tessaro", "", ""}));
        EXPECT_TRUE(FileExists(c.expectedFolder + "autostart/Tessaro.desktop"));
    }
}

TEST(XdgAutostartTest, ReportsAnEntryThatCannotBeWritten) {
    TempFolder root;
    // A plain file in the folder's place blocks creation even for a user whom permissions would
    // not stop.
    WriteFile(root.File("config"), "a file where the folder should be");
    XdgAutostart autostart(root.File("config/"));
    EXPECT_FALSE(autostart.CreateEntry({"/usr/bin/tessaro", "", "Tessaro", "", ""}));
    EXPECT_EQ(ReadFile(root.File("config")), "a file where the folder should be");
}

}  // namespace
}  // namespace tessaro
