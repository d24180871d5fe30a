#pragma once

#include <string>
#include <vector>

namespace tessaro {

// Entries hold at most this many characters of a clip's text.
constexpr int kListTextLimit = 1000;

// The in-memory record behind one line of the clip list.
struct ClipListEntry {
    std::string key;   // cKey as decimal text
    std::string mark;  // "D" marked for the trash, "M" moved to the target; "" or " " none
    std::string date;
    std::string textWhole;  // "Y" text holds the whole clip text, "N" only its first 1000 chars
    std::string rtfFlag;
    std::string htmlFlag;
    std::string imageFlag;
    std::string source;
    std::string note;
    std::string text;
};

// One clip's column values: filled before an insert and by a read.
struct WorkingClip {
    std::string date;
    std::string set;
    std::string rtfFlag;
    std::string htmlFlag;
    std::string imageFlag;
    std::string source;
    std::string note;
    std::string text;
    std::string rtf;
    std::string html;
    std::vector<unsigned char> picture;  // the complete JPEG or PNG file
    bool pictureOwned = false;
    std::size_t pictureSize() const { return picture.size(); }
};

// The text columns of a stored clip that is being replaced or renumbered.
struct StoredClip {
    std::string date;
    std::string rtfFlag;
    std::string htmlFlag;
    std::string imageFlag;
    std::string source;
    std::string note;
    std::string text;
    std::string html;
};

// The rich text read with the current capture; every insert takes its rich text from here.
struct CapturedRichText {
    int rtfCaptured = 0;
    std::string capturedRtf;
};

// The clip records shared by capture, viewers and the repository for the whole run.
struct ClipRecords {
    std::vector<ClipListEntry>
        entries;  // the clip list, oldest first (the list shows them reversed)
    WorkingClip working;
    StoredClip stored;
    std::string workKey;        // key the next read, update, move or delete works on
    std::string lastInsertKey;  // key of the row inserted last
};

}  // namespace tessaro
