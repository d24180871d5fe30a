#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/FixedNames.h"
#include "store/SqlLayer.h"
#include "support/ClipDatabaseFile.h"
#include "sync/ClipContent.h"
#include "sync/SyncStatement.h"

namespace tessaro::test {

// A clip as a person sees it in a set: enough to tell two ends of a synchronisation apart.
struct SeenClip {
    std::string text;
    std::string note;
    bool operator==(const SeenClip& other) const {
        return text == other.text && note == other.note;
    }
    bool operator<(const SeenClip& other) const {
        return text != other.text ? text < other.text : note < other.note;
    }
};

inline std::ostream& operator<<(std::ostream& out, const SeenClip& clip) {
    return out << "[" << clip.text << " | " << clip.note << "]";
}

// A clip database file made as the start-up makes one, with a connection of the test's own.
class SyncLibraryFile {
  public:
    explicit SyncLibraryFile(const std::string& path) : path_(path) {
        EXPECT_EQ(MakeClipDatabaseFile(path), "");
        database_ = sql_.OpenDatabase(path);
        EXPECT_NE(database_, nullptr) << sql_.LastMessage();
    }
    ~SyncLibraryFile() {
        sql_.FinalizeAll(database_);
        sql_.CloseDatabase(database_);
    }
    SyncLibraryFile(const SyncLibraryFile&) = delete;
    SyncLibraryFile& operator=(const SyncLibraryFile&) = delete;

    SqlLayer& sql() { return sql_; }
    Connection database() const { return database_; }
    const std::string& path() const { return path_; }

    void Run(const std::string& statement) {
        EXPECT_EQ(sql_.Execute(statement, database_), 1) << statement << ": " << sql_.LastMessage();
    }
    long long Number(const std::string& query) {
        SyncStatement statement(sql_, database_, query.c_str());
        return statement.Step() == SQLITE_ROW ? statement.Number(0) : -1;
    }
    // The clips of `set`, in text order.
    std::vector<SeenClip> ClipsOf(const std::string& set) {
        std::vector<SeenClip> clips;
        SyncStatement statement(sql_, database_,
                                "SELECT cText, cNote FROM cTbl WHERE cSet = ? ORDER BY cText, cNote");
        statement.Bind({set});
        while (statement.Step() == SQLITE_ROW)
            clips.push_back({statement.Text(0), statement.Text(1)});
        return clips;
    }
    // Adds a clip to `set` as the capture writes one; its key.
    long long AddClip(const std::string& set, const std::string& text, const std::string& note) {
        SyncStatement insert(sql_, database_,
                             "INSERT INTO cTbl (cDate, cSet, cRTFsw, cHTMLsw, cImageSW, cSource, "
                             "cNote, cText, cRTF, cHTML) VALUES ('2026-12-30  09:15:00', ?, 'N', "
                             "'N', 'N', 'Text Editor', ?, ?, ' ', ' ')");
        EXPECT_TRUE(insert.Bind({set, note, text}).Run()) << sql_.LastMessage();
        return sql_.LastInsertKey(database_);
    }

  private:
    std::string path_;
    SqlLayer sql_;
    Connection database_ = nullptr;
};

// A text clip's content as the capture stores it.
inline ClipContent TextContent(const std::string& text, const std::string& note) {
    ClipContent content;
    content.date = "2026-12-30  09:15:00";
    content.rtfFlag = content.htmlFlag = content.imageFlag = "N";
    content.source = "Text Editor";
    content.note = note;
    content.text = text;
    content.rtf = content.html = " ";
    return content;
}

}  // namespace tessaro::test
