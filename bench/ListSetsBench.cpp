// Figures for listing the sets with their clip counts: 100 sets sharing 100,000 text clips of
// about 200 characters. Prints the median time of the query behind the sets list; never passes
// or fails.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchDatabase.h"
#include "store/ClipSchema.h"
#include "library/SetQueries.h"

namespace tessaro {
namespace {

// Stores one row for each set, then deals the clips out in turn, so 100 sets and 100,000 clips
// give every set 1,000. At least one set is needed as soon as there are clips, because the
// remainder below divides by the number of sets.
void FillDatabase(SqlLayer& sql, Connection connection, int sets, int clips) {
    CreateClipTables(sql, connection);
    for (int set = 0; set < sets; ++set)
        InsertSetRow(sql, connection, "set " + std::to_string(set));
    InsertRows(sql, connection,
               "insert into cTbl values (NULL, '2026-12-15  10:00:00', ?, 'N', 'N', 'N', 'bench', "
               "' ', ?, ' ', ' ', NULL)",
               clips, [&sql, sets](Statement insert, int i) {
                   // The name is built just as in the loop above, so each clip lands in a set that
                   // has a row: with 100 sets, clip 250 goes to "set 50".
                   sql.BindText(insert, 1, "set " + std::to_string(i % sets));
                   sql.BindText(insert, 2, BenchClipText(i));
               });
}

}  // namespace
}  // namespace tessaro

int main(int argc, char** argv) {
    using namespace tessaro;
    const int sets = argc > 1 ? std::atoi(argv[1]) : 100;
    const int clips = argc > 2 ? std::atoi(argv[2]) : 100000;
    const int runs = argc > 3 ? std::atoi(argv[3]) : 7;
    BenchDatabase database([sets, clips](SqlLayer& sql, Connection connection) {
        FillDatabase(sql, connection, sets, clips);
    });

    std::vector<double> seconds;
    std::size_t listed = 0;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        listed = ListedSets(database.sql, database.connection).size();
        const auto end = std::chrono::steady_clock::now();
        seconds.push_back(std::chrono::duration<double>(end - start).count());
    }
    // Once sorted, the ends are the minimum and maximum and the middle is the median: index 3 of 7
    // runs, or the upper middle one of an even number. At least one run is needed.
    std::sort(seconds.begin(), seconds.end());
    std::printf(
        "ListedSets: %zu sets over %d clips, median %.1f ms (min %.1f, max %.1f) over %d runs "
        "(the first one reads the file cold)\n",
        listed, clips, seconds[seconds.size() / 2] * 1000, seconds.front() * 1000,
        seconds.back() * 1000, runs);
    return 0;
}
