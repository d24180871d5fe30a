/*
 * Checks that a clip list entry hands back its texts unchanged after being built, set, copied,
 * moved or shifted inside a vector. Sample makes one text per field, Filled turns them into an
 * entry, and ExpectTexts compares the whole entry field by field. A write to one text that
 * disturbs a neighbour therefore shows up as a mismatch with the number of the field.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/ClipRecords.h"

namespace tessaro {
namespace {

// A distinct text per field, of lengths that differ, an empty one among them.
std::vector<std::string> Sample() {
    std::vector<std::string> texts;
    // Length and letter both follow the field number, so field 2 would be "ccc"; swapped texts or
    // a wrong offset cannot compare equal.
    for (int field = 0; field < ClipListEntry::kFieldCount; ++field)
        texts.push_back(field == ClipListEntry::kNote ? std::string()
                                                      : std::string(field + 1, 'a' + field));
    return texts;
}

ClipListEntry Filled(const std::vector<std::string>& texts) {
    ClipListEntry::Texts views{};
    for (int field = 0; field < ClipListEntry::kFieldCount; ++field) views[field] = texts[field];
    return ClipListEntry(views);
}

void ExpectTexts(const ClipListEntry& entry, const std::vector<std::string>& texts) {
    for (int field = 0; field < ClipListEntry::kFieldCount; ++field)
        EXPECT_EQ(entry.View(static_cast<ClipListEntry::Field>(field)), texts[field])
            << "field " << field;
}

TEST(ClipListEntry, AnEmptyEntryHoldsEmptyTextsUntilOneIsSet) {
    ClipListEntry entry;
    ExpectTexts(entry, std::vector<std::string>(ClipListEntry::kFieldCount));
    entry.Set(ClipListEntry::kText, "only text");
    std::vector<std::string> expected(ClipListEntry::kFieldCount);
    expected[ClipListEntry::kText] = "only text";
    ExpectTexts(entry, expected);
}

TEST(ClipListEntry, EachTextIsReplacedAloneWhateverItsLength) {
    for (int field = 0; field < ClipListEntry::kFieldCount; ++field) {
        for (const std::string& value : {std::string(), std::string("Y"), std::string(1500, 'z')}) {
            SCOPED_TRACE(testing::Message() << "field " << field << ", " << value.size());
            std::vector<std::string> texts = Sample();
            ClipListEntry entry = Filled(texts);
            entry.Set(static_cast<ClipListEntry::Field>(field), value);
            texts[field] = value;
            ExpectTexts(entry, texts);
        }
    }
}

TEST(ClipListEntry, ATextSetFromAnotherOfTheSameEntryIsCopiedBeforeTheOldGoes) {
    std::vector<std::string> texts = Sample();
    ClipListEntry entry = Filled(texts);
    // The new value is read from the entry being changed, so dropping the old texts before copying
    // it would read memory already given up.
    entry.Set(ClipListEntry::kKey, entry.View(ClipListEntry::kText));
    texts[ClipListEntry::kKey] = texts[ClipListEntry::kText];
    ExpectTexts(entry, texts);
}

TEST(ClipListEntry, CopiesAreIndependentAndMovesKeepTheTexts) {
    const std::vector<std::string> texts = Sample();
    ClipListEntry original = Filled(texts);
    ClipListEntry copy = original;
    ClipListEntry assigned;
    assigned = original;
    // Changed after both copies were taken, so storage shared with either would show.
    original.Set(ClipListEntry::kText, "changed");
    ExpectTexts(copy, texts);
    ExpectTexts(assigned, texts);

    ClipListEntry moved = std::move(copy);
    ExpectTexts(moved, texts);
    std::vector<ClipListEntry> entries(3, moved);
    // The insertion shifts the last two of three entries, so the one checked at index 3 was at
    // index 2 before.
    entries.insert(entries.begin() + 1, ClipListEntry{});
    ExpectTexts(entries[3], texts);
    EXPECT_EQ(entries[0].text(), texts[ClipListEntry::kText]);
}

}  // namespace
}  // namespace tessaro
