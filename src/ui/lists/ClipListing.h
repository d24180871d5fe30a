#pragma once

namespace tessaro {

class App;

// Titles made from the first 81 characters of each clip's text after a load.
constexpr int kLoadSummaryLength = 81;

// Which of the two report lists a column click sorts.
enum class SortedList { Clips, Sets };

// Empties the clip list control; the caller repaints the indicators (the counter then shows 0).
void ClearClipListLines(App& app);
// Rebuilds the clip list's lines from the in-memory entries, newest first, with titles made from
// `summaryLength` characters of each text (by default those of a load); the caller repaints the
// indicators.
void RefillClipListLines(App& app, int summaryLength = kLoadSummaryLength);
// After a capture: the lines follow the entries in their natural order again (a capture ends any
// sorting), with the new entry `entry` among them.
void RefillClipListAfterCapture(App& app, int entry);
// Both column titles in their unsorted form.
void ResetColumnTitles(App& app);
// A click on a column title: sorts that list by the column, the other way on the next click.
void SortByColumn(App& app, SortedList list, int column);
// While lines are dragged: scrolls the list under the pointer by one line near its edges.
void DragAutoScroll(App& app);

}  // namespace tessaro
