// The reader of the older set files takes bytes from anywhere: every record below is one a
// damaged or foreign file can hold, and each must read as the layout says or be left out.
#include <gtest/gtest.h>

#include <limits>

#include "store/LegacyRecords.h"
#include "support/LegacyFiles.h"

namespace tessaro {
namespace {

using test::LegacyRecordBytes;

// resize cuts as well as fills, so the result has exactly the given size. It builds the expected
// dates: "d" comes back with 18 blanks behind it, because the 19-byte date field keeps its padding
// while the source is trimmed.
std::string Padded(std::string bytes, std::size_t size, char fill) {
    bytes.resize(size, fill);
    return bytes;
}

// With kept false the expected fields are placeholders that are never compared.
struct RecordCase {
    const char* what;
    std::string bytes;
    bool kept;
    std::string source, date, text;
    unsigned long blobNumber;
    char type;
    std::string blobKey;
};

TEST(LegacyRecordsTest, EachRecordReadsAsItsLayoutSaysOrIsLeftOut) {
    const std::string full =
        LegacyRecordBytes("Notepad", "2004-05-06 07:08:09", "42", "cut text", 'T');
    std::string zeroInDate = full;
    // The date starts at byte 124, so a zero at 130 leaves its first six characters, "2004-0". The
    // text, number and type after it read as empty, 0 and a blank.
    zeroInDate[130] = '\0';  // inside the date: the record ends there
    std::string noZero = full;
    // Overwrites the last three bytes of the 437-byte record: the type at 434 and the two after
    // it. The record then has no terminating zero, and the high bytes must not disturb the type.
    noZero.replace(434, 3, "I\xff\xff");
    // The cut at 190 bytes leaves six bytes of the text field, which starts at 184, and nothing of
    // the type at 434. Records of blanks or zeros alone are left out, yet "abc" is kept with empty
    // fields. Type F shares the key letter T, so number 3 gives "3T".
    const std::vector<RecordCase> cases = {
        {"a whole text record", full, true, "Notepad", "2004-05-06 07:08:09", "cut text", 42, 'T',
         "42T"},
        {"a picture record", LegacyRecordBytes("Paint", "d", "7", "Image", 'I'), true, "Paint",
         Padded("d", 19, ' '), "Image", 7, 'I', "7I"},
        {"type F looks up a whole text", LegacyRecordBytes("s", "d", "3", "t", 'F'), true, "s",
         Padded("d", 19, ' '), "t", 3, 'F', "3T"},
        {"an unknown type letter has no blob", LegacyRecordBytes("s", "d", "3", "t", 'Q'), true,
         "s", Padded("d", 19, ' '), "t", 3, 'Q', ""},
        {"blanks only", std::string(437, ' '), false, "", "", "", 0, ' ', ""},
        {"zero bytes only", std::string(437, '\0'), false, "", "", "", 0, ' ', ""},
        {"a zero byte first", std::string(1, '\0') + full.substr(1), false, "", "", "", 0, ' ', ""},
        {"a zero byte in the date cuts the rest", zeroInDate, true, "Notepad", "2004-0", "", 0, ' ',
         ""},
        {"no zero byte and high bytes after the type", noZero, true, "Notepad",
         "2004-05-06 07:08:09", "cut text", 42, 'I', "42I"},
        {"digits that are not digits", LegacyRecordBytes("s", "d", "x12", "t", 'T'), true, "s",
         Padded("d", 19, ' '), "t", 0, 'T', "0T"},
        {"digits followed by letters", LegacyRecordBytes("s", "d", " 12ab", "t", 'T'), true, "s",
         Padded("d", 19, ' '), "t", 12, 'T', "12T"},
        {"a short record ends before its type", full.substr(0, 190), true, "Notepad",
         "2004-05-06 07:08:09", "cut te", 42, ' ', ""},
        {"a record too short for any field", "abc", true, "", "", "", 0, ' ', ""},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<LegacyRecord> read = ReadLegacyRecord(c.bytes);
        ASSERT_EQ(read.has_value(), c.kept);
        // A record that was left out has no fields to compare.
        if (!read) continue;
        EXPECT_EQ(read->source, c.source);
        EXPECT_EQ(read->date, c.date);
        EXPECT_EQ(read->text, c.text);
        EXPECT_EQ(read->blobNumber, c.blobNumber);
        EXPECT_EQ(read->type, c.type);
        EXPECT_EQ(LegacyBlobKey(*read), c.blobKey);
    }
}

// Leading blanks are skipped and reading stops at the first character that is no digit. A minus
// sign is such a character, so "-5" gives 0 and not a huge unsigned number.
TEST(LegacyRecordsTest, NumbersSaturateInsteadOfOverflowing) {
    EXPECT_EQ(ReadLegacyNumber("99999999999999999999999999"),
              std::numeric_limits<unsigned long>::max());
    EXPECT_EQ(ReadLegacyNumber("  0042x"), 42u);
    EXPECT_EQ(ReadLegacyNumber("-5"), 0u);
    EXPECT_EQ(ReadLegacyNumber(""), 0u);
}

// A file counts as whole when its size is a multiple of 437. Four records make 1748 bytes; with
// one byte less even the complete ones before the cut are withheld. The empty file holds zero
// records and is whole.
TEST(LegacyRecordsTest, AFileCutShortIsNotTrustedAndEmptyRecordsAreLeftOut) {
    const std::string one = LegacyRecordBytes("a", "d", "1", "first", 'T');
    const std::string two = LegacyRecordBytes("b", "d", "2", "second", 'T');
    const std::string file = one + std::string(437, '\0') + two + std::string(437, ' ');

    const LegacySetFile whole = ReadLegacySetFile(file);
    EXPECT_TRUE(whole.whole);
    ASSERT_EQ(whole.records.size(), 2u);
    EXPECT_EQ(whole.records[0].text, "first");
    EXPECT_EQ(whole.records[1].text, "second");

    const LegacySetFile cut = ReadLegacySetFile(file.substr(0, file.size() - 1));
    EXPECT_FALSE(cut.whole);
    EXPECT_TRUE(cut.records.empty());

    const LegacySetFile empty = ReadLegacySetFile("");
    EXPECT_TRUE(empty.whole);
    EXPECT_TRUE(empty.records.empty());
}

}  // namespace
}  // namespace tessaro
