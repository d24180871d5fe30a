/*
 * Checks how the text answers of Syncthing are turned into values the program can use, with fixed
 * strings in place of a running Syncthing. The configuration gives a base URL and key, the folder
 * list gives the folder that holds a chosen path, and a folder's status gives its replication
 * state. Each test walks a table of cases and shares no state with the others, so they can run in
 * any order.
 */
#include <gtest/gtest.h>

#include "platform/qt/SyncthingAnswers.h"

namespace tessaro {
namespace {

// The folder and device carry address elements of their own, so a reader that takes the first
// address in the document fails the cases that expect a URL. Arguments go in unescaped and must
// already be valid XML.
QByteArray Config(const char* guiAttributes, const char* address, const char* key) {
    return QByteArray("<configuration version=\"36\">\n"
                      "  <folder id=\"x\"><address>folder-like</address></folder>\n"
                      "  <device id=\"D\"><address>dynamic</address></device>\n"
                      "  <gui ") +
           guiAttributes + ">\n    <address>" + address + "</address>\n    <apikey>" + key +
           "</apikey>\n    <theme>default</theme>\n  </gui>\n</configuration>\n";
}

TEST(SyncthingAnswersTest, TheConfigGivesTheGuiAddressAndKeyOrNothingToCall) {
    struct Case {
        QByteArray config;
        const char* url;
        const char* key;
    };
    const Case cases[] = {
        {Config("enabled=\"true\" tls=\"false\"", "127.0.0.1:8384", "k3y"), "http://127.0.0.1:8384",
         "k3y"},
        {Config("enabled=\"true\" tls=\"true\"", "127.0.0.1:9000", "k3y"), "https://127.0.0.1:9000",
         "k3y"},
        {Config("enabled=\"true\"", "0.0.0.0:8384", " k3y\n"), "http://127.0.0.1:8384", "k3y"},
        {Config("enabled=\"true\"", "[::]:8384", "k3y"), "http://[::1]:8384", "k3y"},
        {Config("enabled=\"false\"", "127.0.0.1:8384", "k3y"), "", ""},
        {Config("enabled=\"true\"", "unix:///run/st.sock", "k3y"), "", ""},
        {Config("enabled=\"true\"", "127.0.0.1:8384", ""), "", ""},
        {QByteArray("<configuration><gui"), "", ""},
        {QByteArray("not xml at all"), "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config.toStdString());
        const SyncthingAccess access = ReadSyncthingAccess(c.config);
        EXPECT_EQ(access.baseUrl.toStdString(), c.url);
        EXPECT_EQ(access.apiKey.toStdString(), c.key);
    }
}

TEST(SyncthingAnswersTest, TheInnermostFolderHoldingTheChosenOneIsAsked) {
    // The paths differ in form on purpose: a trailing slash, a tilde that stands for the home
    // directory passed in, and a ".." that makes the last one /home/jo/Sync/work.
    const QByteArray folders = R"([
        {"id": "home", "path": "/home/jo/", "paused": false},
        {"id": "sync", "path": "~/Sync", "paused": false},
        {"id": "syncer", "path": "/home/jo/Syncer", "paused": true},
        {"id": "deep", "path": "/home/jo/Sync/clips/../work", "paused": true}
    ])";
    struct Case {
        const char* chosen;
        const char* id;
        bool paused;
    };
    // /home/jo/Sync/work/set lies in home, sync and deep, and the deepest wins.
    // /home/jo/Syncer/shared must not match sync, although its text begins with /home/jo/Sync, so
    // whole path components have to be compared.
    const Case cases[] = {
        {"/home/jo/Sync/shared", "sync", false},
        {"/home/jo/Sync", "sync", false},
        {"/home/jo/Sync/", "sync", false},
        {"/home/jo/Syncer/shared", "syncer", true},
        {"/home/jo/Sync/work/set", "deep", true},
        {"/home/jo/notes", "home", false},
        {"/srv/clips", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        const SyncthingFolder found = FolderHolding(folders, c.chosen, "/home/jo");
        EXPECT_EQ(found.id.toStdString(), c.id);
        EXPECT_EQ(found.paused, c.paused);
    }
    EXPECT_TRUE(FolderHolding("{\"not\": \"a list\"}", "/home/jo", "/home/jo").id.isEmpty());
}

TEST(SyncthingAnswersTest, AFolderIsUpToDateOnlyWhenIdleWithNothingNeeded) {
    struct Case {
        const char* status;
        FolderReplication expected;
    };
    // Being idle is not enough: three needed items still mean Syncing, and two pull errors mean
    // Failing even with nothing needed. Counters may be absent, but empty text or an array gives
    // Unknown.
    const Case cases[] = {
        {R"({"state": "idle", "needTotalItems": 0, "errors": 0, "pullErrors": 0})",
         FolderReplication::UpToDate},
        {R"({"state": "idle", "needTotalItems": 3, "errors": 0})", FolderReplication::Syncing},
        {R"({"state": "syncing", "needTotalItems": 0})", FolderReplication::Syncing},
        {R"({"state": "scanning", "needTotalItems": 0})", FolderReplication::Syncing},
        {R"({"state": "idle", "needTotalItems": 0, "pullErrors": 2})", FolderReplication::Failing},
        {R"({"state": "error", "needTotalItems": 0})", FolderReplication::Failing},
        {"", FolderReplication::Unknown},
        {"[]", FolderReplication::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        EXPECT_EQ(ReplicationOfStatus(c.status), c.expected);
    }
}

}  // namespace
}  // namespace tessaro
