#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/SharedText.h"

namespace tessaro {

// Entries hold at most this many characters of a clip's text.
constexpr int kListTextLimit = 1000;

// The in-memory record behind one line of the clip list. A set holds one per clip for the whole
// run, so the ten texts share one allocation (the end of each text, then their bytes) and the
// entry itself is one pointer: a line costs about its texts' length, where ten strings and their
// own allocations cost twice that. Texts are read as copies or views and replaced whole.
class ClipListEntry {
  public:
    enum Field : int {
        kKey,   // cKey as decimal text
        kMark,  // "D" marked for the trash, "M" moved to the target; "" or " " none
        kDate,
        kTextWhole,  // "Y" text holds the whole clip text, "N" only its first 1000 chars
        kRtfFlag,
        kHtmlFlag,
        kImageFlag,
        kSource,
        kNote,
        kText,
        kFieldCount
    };
    using Texts = std::array<std::string_view, kFieldCount>;

    ClipListEntry() = default;
    explicit ClipListEntry(const Texts& texts);
    ClipListEntry(const ClipListEntry& other);
    ClipListEntry& operator=(const ClipListEntry& other);
    ClipListEntry(ClipListEntry&&) noexcept = default;
    ClipListEntry& operator=(ClipListEntry&&) noexcept = default;
    ~ClipListEntry() = default;

    // Valid until the entry is changed or goes.
    std::string_view View(Field field) const;
    // Replaces one text; the others keep theirs.
    void Set(Field field, std::string_view value);

    std::string key() const { return std::string(View(kKey)); }
    std::string mark() const { return std::string(View(kMark)); }
    std::string date() const { return std::string(View(kDate)); }
    std::string textWhole() const { return std::string(View(kTextWhole)); }
    std::string rtfFlag() const { return std::string(View(kRtfFlag)); }
    std::string htmlFlag() const { return std::string(View(kHtmlFlag)); }
    std::string imageFlag() const { return std::string(View(kImageFlag)); }
    std::string source() const { return std::string(View(kSource)); }
    std::string note() const { return std::string(View(kNote)); }
    std::string text() const { return std::string(View(kText)); }

  private:
    using Offset = std::uint32_t;
    static constexpr std::size_t kHeaderBytes = sizeof(Offset) * kFieldCount;
    void Pack(const Texts& texts);
    Offset End(int field) const;

    std::unique_ptr<char[]> bytes_;  // nullptr: every text empty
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
    SharedText text;  // may be 64 MB: the capture and the viewer share it
    std::string rtf;
    std::string html;
    std::vector<unsigned char> picture;  // the complete JPEG or PNG file
    bool pictureOwned = false;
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
    int listingsLoaded = 0;     // counts the loads of a set into `entries`
    // The key of the row `working` holds exactly as it was just written, for the one read that
    // shows it: a text of many megabytes need not be read back. Empty otherwise.
    std::string workingRowKey;
};

}  // namespace tessaro
