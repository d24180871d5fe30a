// The clip library's writer on real clip database files: a burst of copies stored in request
// order in one transaction, a clip the engine refuses refusing that clip alone (or, when the
// engine throws the whole transaction away, what is told matching what is stored), a file
// another program locks for a moment, letting go of the file, and the order of the results when
// a receiver settles the library from inside its slot; changes of rows made in one transaction
// of the library's, each announced once committed, in request order, with what it changed (and
// nothing of one refused or rolled back); captured pictures encoded on the library's thread.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QImage>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "base/FixedNames.h"
#include "library/ClipLibrary.h"
#include "library/PictureWorkFile.h"
#include "library/SetQueries.h"
#include "store/ClipSchema.h"
#include "support/ClipDatabaseFile.h"
#include "support/HeldDatabase.h"
#include "support/TestHome.h"

namespace tessaro {
namespace {

using test::ExclusiveLock;
using test::FileExists;
using test::TempFolder;
using Request = ClipLibrary::RequestId;

// Generous: the machine may be slow and loaded.
constexpr int kPatienceMs = 60000;

// What the library announced for one request.
struct Result {
    Request request = 0;
    bool stored = false;
    std::string text;  // the key when stored, else the reason

    bool operator==(const Result& other) const {
        return request == other.request && stored == other.stored && text == other.text;
    }
};

std::ostream& operator<<(std::ostream& out, const Result& result) {
    return out << result.request << (result.stored ? " stored as " : " refused: ") << result.text;
}

// A stored row: its key and its text.
struct Row {
    long long key = 0;
    std::string text;

    bool operator==(const Row& other) const { return key == other.key && text == other.text; }
};

std::ostream& operator<<(std::ostream& out, const Row& row) {
    return out << row.key << " " << row.text;
}

// A clip as the capture completes it for its insert.
WorkingClip TextClip(const std::string& text) {
    WorkingClip clip;
    clip.date = "2024-03-05  14:07:09";
    clip.set = names::mainSet;
    clip.rtfFlag = "N";
    clip.htmlFlag = "N";
    clip.imageFlag = "N";
    clip.source = "notes.txt - Text Editor";
    clip.note = " ";
    clip.text = text;
    clip.rtf = " ";
    clip.html = " ";
    return clip;
}

// Waits, without running the event loop (so nothing is announced meanwhile), until `done`.
bool WaitQuietlyUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

class ClipLibraryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        path = MakeClipDatabase("qvclips.db");
        QObject::connect(&library, &ClipLibrary::ClipInserted, &receiver,
                         [this](Request request, const std::string& key) {
                             results.push_back({request, true, key});
                             if (onResult) onResult();
                         });
        QObject::connect(&library, &ClipLibrary::ClipRefused, &receiver,
                         [this](Request request, const std::string& reason) {
                             results.push_back({request, false, reason});
                             if (onResult) onResult();
                         });
    }

    // A new clip database in the folder, made as the startup makes one, with no connection
    // left open on it.
    std::string MakeClipDatabase(const std::string& name) {
        const std::string file = folder.File(name);
        EXPECT_EQ(test::MakeClipDatabaseFile(file), "");
        return file;
    }

    // Runs `statement` on the file through a connection of the test's own.
    static void Run(const std::string& file, const std::string& statement) {
        SqlLayer sql;
        Connection connection = sql.OpenDatabase(file);
        ASSERT_NE(connection, nullptr) << sql.LastMessage();
        EXPECT_EQ(sql.Execute(statement, connection), 1) << sql.LastMessage();
        sql.CloseDatabase(connection);
    }

    // The committed rows of the file in key order, read through a connection of the test's own.
    static std::vector<Row> StoredRows(const std::string& file) {
        std::vector<Row> rows;
        SqlLayer sql;
        Connection connection = sql.OpenDatabase(file);
        EXPECT_NE(connection, nullptr) << sql.LastMessage();
        if (connection == nullptr) return rows;
        Statement statement = sql.Prepare(connection, "SELECT cKey, cText FROM cTbl ORDER BY cKey");
        while (sql.Step(statement) == SQLITE_ROW)
            rows.push_back({sqlite3_column_int64(statement, 0), sql.ColumnText(statement, 1)});
        sql.Finalize(statement);
        sql.CloseDatabase(connection);
        return rows;
    }

    // The pages written to the file's log so far: each commit writes every page it changed.
    static long long LoggedPages(const std::string& file) {
        SqlLayer sql;
        Connection connection = sql.OpenDatabase(file);
        EXPECT_NE(connection, nullptr) << sql.LastMessage();
        Statement statement = sql.Prepare(connection, "PRAGMA page_size");
        const long long pageSize =
            sql.Step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : 0;
        sql.Finalize(statement);
        sql.CloseDatabase(connection);
        std::FILE* log = std::fopen((file + "-wal").c_str(), "rb");
        if (log == nullptr || pageSize == 0) {
            if (log != nullptr) std::fclose(log);
            ADD_FAILURE() << "no log beside " << file;
            return 0;
        }
        std::fseek(log, 0, SEEK_END);
        const long long bytes = std::ftell(log);
        std::fclose(log);
        // The log's own header, then a header of 24 bytes before each page.
        return bytes < 32 ? 0 : (bytes - 32) / (24 + pageSize);
    }

    // Queues the clips of `texts` for `path` while the writer is held on another file, so that
    // they are written together, one batch; returns once they are announced, with their
    // requests. `results` then holds theirs alone.
    std::vector<Request> WriteTogether(const std::vector<std::string>& texts) {
        const std::string other = MakeClipDatabase("held" + std::to_string(++heldFiles) + ".db");
        std::vector<Request> requests;
        {
            ExclusiveLock busy(other);
            library.InsertClip(other, TextClip("on the other file"));
            for (const std::string& text : texts)
                requests.push_back(library.InsertClip(path, TextClip(text)));
        }
        library.Settle();
        // Announced in request order: the held clip's result comes just before theirs.
        if (results.size() >= requests.size())
            results.erase(results.begin(), results.end() - static_cast<long>(requests.size()));
        return requests;
    }

    // Runs the event loop until `count` results have arrived.
    bool WaitForResults(std::size_t count) {
        return QTest::qWaitFor([&] { return results.size() >= count; }, kPatienceMs);
    }

    // What the library announced as stored is what the file holds, under the keys announced;
    // no refused clip is in it.
    void ExpectResultsMatchTheFile(const std::vector<std::string>& texts) {
        std::vector<Row> announced;
        for (const Result& result : results)
            if (result.stored)
                announced.push_back({std::stoll(result.text), texts[result.request - 1]});
        EXPECT_EQ(StoredRows(path), announced) << "what was announced as stored is the file";
    }

    TempFolder folder;
    std::string path;
    ClipLibrary library;
    QObject receiver;
    std::vector<Result> results;
    std::function<void()> onResult;
    int heldFiles = 0;
};

TEST_F(ClipLibraryTest, ABurstOfCopiesIsStoredInRequestOrderInOneTransaction) {
    constexpr int kCopies = 100;
    std::vector<std::string> texts;
    std::vector<Request> requests;
    {
        // The disk is busy with another program's write while the burst comes: the copies wait
        // together, as they do behind a slow disk.
        ExclusiveLock busy(path);
        for (int copy = 0; copy < kCopies; ++copy) {
            texts.push_back("copy " + std::to_string(copy));
            requests.push_back(library.InsertClip(path, TextClip(texts.back())));
        }
        EXPECT_EQ(library.Outstanding(), kCopies);
    }
    library.Settle();

    ASSERT_EQ(results.size(), texts.size());
    std::vector<Row> expected;
    for (std::size_t at = 0; at < results.size(); ++at) {
        EXPECT_EQ(results[at].request, requests[at]) << "announced in request order";
        EXPECT_TRUE(results[at].stored) << results[at];
        if (!results[at].stored) return;
        expected.push_back({std::stoll(results[at].text), texts[at]});
        if (at > 0) {
            EXPECT_GT(expected[at].key, expected[at - 1].key) << "keys in request order";
        }
    }
    EXPECT_EQ(StoredRows(path), expected);
    EXPECT_EQ(library.Outstanding(), 0);
    // A commit per copy would write at least one page per copy; the burst's rows share their
    // pages in (at most) the commit of the copy taken before the rest had come and one other.
    EXPECT_LT(LoggedPages(path), kCopies / 4);
}

TEST_F(ClipLibraryTest, AClipTheEngineRefusesIsRefusedAloneAmongTheClipsWrittenWithIt) {
    struct Case {
        const char* what;
        std::string trigger;
    };
    const std::vector<Case> cases = {
        {"refused before its row is written",
         "CREATE TRIGGER refuse BEFORE INSERT ON cTbl WHEN NEW.cText = 'refuse me' "
         "BEGIN SELECT RAISE(ABORT, 'no'); END"},
        // FAIL keeps what the statement wrote: the row is there until its savepoint goes.
        {"refused after its row is written",
         "CREATE TRIGGER refuse AFTER INSERT ON cTbl WHEN NEW.cText = 'refuse me' "
         "BEGIN SELECT RAISE(FAIL, 'no'); END"},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        path = MakeClipDatabase("refusing" + std::to_string(++number) + ".db");
        Run(path, c.trigger);
        const std::vector<Request> requests = WriteTogether({"before", "refuse me", "after"});

        const std::vector<Row> rows = StoredRows(path);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].text, "before");
        EXPECT_EQ(rows[1].text, "after");
        EXPECT_EQ(results, (std::vector<Result>{{requests[0], true, std::to_string(rows[0].key)},
                                                {requests[1], false, "no"},
                                                {requests[2], true, std::to_string(rows[1].key)}}));
    }
}

TEST_F(ClipLibraryTest, WhenTheEngineThrowsTheBatchAwayNothingOfItIsStoredAndEachClipIsRefused) {
    // As a full disk may: the engine ends the whole transaction, not only the failed statement.
    Run(path,
        "CREATE TRIGGER refuse BEFORE INSERT ON cTbl WHEN NEW.cText = 'refuse me' "
        "BEGIN SELECT RAISE(ROLLBACK, 'no'); END");
    const std::vector<Request> requests = WriteTogether({"before", "refuse me", "after"});

    ASSERT_EQ(results.size(), requests.size());
    EXPECT_EQ(StoredRows(path), std::vector<Row>{});
    for (std::size_t at = 0; at < results.size(); ++at) {
        EXPECT_EQ(results[at].request, requests[at]);
        EXPECT_FALSE(results[at].stored) << results[at];
        EXPECT_EQ(results[at].text, "no") << "the engine's reason, not a later complaint";
    }
    // The next clip goes in a transaction of its own again.
    results.clear();
    const Request next = library.InsertClip(path, TextClip("next"));
    library.Settle();
    ASSERT_EQ(StoredRows(path).size(), 1u);
    EXPECT_EQ(results,
              (std::vector<Result>{{next, true, std::to_string(StoredRows(path)[0].key)}}));
}

TEST_F(ClipLibraryTest, AFileAnotherProgramLocksForAMomentStillGetsTheClips) {
    std::optional<ExclusiveLock> otherProgram(std::in_place, path);
    const std::vector<std::string> texts = {"first", "second", "third"};
    for (const std::string& text : texts) library.InsertClip(path, TextClip(text));
    // The other program finishes its write a moment later, well within the writer's wait.
    std::thread otherProgramFinishes([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        otherProgram.reset();
    });
    library.Settle();
    otherProgramFinishes.join();

    ASSERT_EQ(results.size(), texts.size());
    for (const Result& result : results) EXPECT_TRUE(result.stored) << result;
    ExpectResultsMatchTheFile(texts);
    EXPECT_EQ(StoredRows(path).size(), texts.size());
}

TEST_F(ClipLibraryTest, ReleaseLetsGoOfTheFileAndTheNextClipOpensItAgain) {
    library.InsertClip(path, TextClip("kept"));
    library.Settle();
    ASSERT_EQ(StoredRows(path).size(), 1u);
    // The writer's connection keeps the log beside the file.
    ASSERT_TRUE(FileExists(path + "-wal"));

    library.Release();
    EXPECT_FALSE(FileExists(path + "-wal")) << "the last connection folds the log into the file";

    // The file is replaced, as a restore does; the next clip goes into the new one.
    ASSERT_EQ(std::remove(path.c_str()), 0);
    ASSERT_EQ(MakeClipDatabase("qvclips.db"), path);
    results.clear();
    const Request next = library.InsertClip(path, TextClip("into the new file"));
    library.Settle();
    const std::vector<Row> rows = StoredRows(path);
    EXPECT_EQ(rows, (std::vector<Row>{{1, "into the new file"}}));
    EXPECT_EQ(results, (std::vector<Result>{{next, true, "1"}}));
}

// A listener may ask for more work while the last results are announced (the synchronisation
// writes its versions once the window's changes are in): the connection closes only once that is
// done too, never under a job still running on it.
TEST_F(ClipLibraryTest, ReleaseClosesOnlyOnceTheWorkItsAnnouncementsAskedForIsDone) {
    std::atomic<bool> laterJobDone{false};
    bool asked = false;
    QObject::connect(&library, &ClipLibrary::ResultsAnnounced, &receiver, [&] {
        if (asked) return;
        asked = true;
        library.RunJob(path, [&laterJobDone](SqlLayer&, Connection) {
            // Long enough for a release that does not wait to close the connection under it.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            laterJobDone = true;
            return std::string();
        });
    });
    library.InsertClip(path, TextClip("kept"));

    library.Release();

    EXPECT_TRUE(asked);
    EXPECT_TRUE(laterJobDone) << "the connection was closed under a job still running";
    EXPECT_FALSE(FileExists(path + "-wal"));
    EXPECT_EQ(StoredRows(path).size(), 1u);
}

TEST_F(ClipLibraryTest, AReceiverThatSettlesInsideItsSlotStillGetsTheResultsInOrder) {
    const std::vector<std::string> texts = {"one", "two", "three", "four"};
    std::vector<Request> requests;
    for (std::size_t at = 0; at < 2; ++at)
        requests.push_back(library.InsertClip(path, TextClip(texts[at])));
    // The first two are written (their results wait for the event loop); the next two wait
    // for another program's write.
    ASSERT_TRUE(WaitQuietlyUntil([&] { return StoredRows(path).size() == 2; }));
    std::optional<ExclusiveLock> otherProgram(std::in_place, path);
    for (std::size_t at = 2; at < texts.size(); ++at)
        requests.push_back(library.InsertClip(path, TextClip(texts[at])));
    ASSERT_TRUE(results.empty());

    // The receiver of the first result goes on with a command that needs every clip written.
    onResult = [&] {
        if (results.size() != 1) return;
        otherProgram.reset();
        library.Settle();
    };
    ASSERT_TRUE(WaitForResults(texts.size()));
    QCoreApplication::processEvents();

    ASSERT_EQ(results.size(), texts.size()) << "each result once";
    for (std::size_t at = 0; at < results.size(); ++at) {
        EXPECT_EQ(results[at].request, requests[at]) << results[at];
        EXPECT_TRUE(results[at].stored) << results[at];
    }
    ExpectResultsMatchTheFile(texts);
    EXPECT_EQ(library.Outstanding(), 0);
}


// What the library announced of the changes, in order, each with the rows the file held when it
// was heard.
struct Heard {
    std::string what;
    std::vector<Row> rowsThen;

    bool operator==(const Heard& other) const {
        return what == other.what && rowsThen == other.rowsThen;
    }
};

std::ostream& operator<<(std::ostream& out, const Heard& heard) {
    out << heard.what << " [";
    for (const Row& row : heard.rowsThen) out << " " << row;
    return out << " ]";
}

std::string Joined(const std::vector<std::string>& keys) {
    std::string joined;
    for (const std::string& key : keys) joined += (joined.empty() ? "" : ",") + key;
    return joined;
}

class ClipLibraryChanges : public ClipLibraryTest {
  protected:
    void SetUp() override {
        ClipLibraryTest::SetUp();
        const auto hear = [this](const std::string& what) {
            heard.push_back({what, StoredRows(path)});
        };
        QObject::connect(&library, &ClipLibrary::ClipsChanged, &receiver,
                         [hear](const std::vector<RowEntry>& rows) {
                             std::vector<std::string> keys;
                             for (const RowEntry& row : rows)
                                 keys.push_back(row.key +
                                                (row.exists ? "=" + row.entry.text() : " gone"));
                             hear("changed " + Joined(keys));
                         });
        QObject::connect(&library, &ClipLibrary::ClipsRemoved, &receiver,
                         [hear](const std::vector<std::string>& keys) {
                             hear("removed " + Joined(keys));
                         });
        QObject::connect(&library, &ClipLibrary::SetsChanged, &receiver,
                         [hear] { hear("sets"); });
        QObject::connect(&library, &ClipLibrary::JobFinished, &receiver,
                         [hear](Request request, const std::string& reason) {
                             hear("finished " + std::to_string(request) +
                                  (reason.empty() ? "" : ": " + reason));
                         });
        QObject::connect(&library, &ClipLibrary::ResultsAnnounced, &receiver,
                         [this] { ++resultsAnnounced; });
    }

    // A change that sets the text of the row `key`.
    static ClipLibrary::RowWrite TextOf(const std::string& key, const std::string& text) {
        return [key, text](SqlLayer& sql, Connection database, RowChanges& changes) {
            if (sql.ExecuteWithValues("UPDATE cTbl SET cText = ? WHERE cKey = ?", database,
                                      {text, key}) != 1)
                return sql.LastMessage();
            changes.changed.push_back(key);
            return std::string();
        };
    }

    // The rows of the texts, stored first through the library.
    std::vector<Row> Store(const std::vector<std::string>& texts) {
        for (const std::string& text : texts) library.InsertClip(path, TextClip(text));
        library.Settle();
        results.clear();
        heard.clear();
        resultsAnnounced = 0;
        return StoredRows(path);
    }

    static bool SetListed(const std::string& file, const std::string& name) {
        SqlLayer sql;
        Connection connection = sql.OpenDatabase(file);
        const bool listed = connection != nullptr && SetRowExists(sql, connection, name);
        if (connection != nullptr) sql.CloseDatabase(connection);
        return listed;
    }

    std::vector<Heard> heard;
    int resultsAnnounced = 0;
};

TEST_F(ClipLibraryChanges, EachChangeIsAnnouncedOnceCommittedInRequestOrder) {
    const std::vector<Row> rows = Store({"one", "two", "three"});
    ASSERT_EQ(rows.size(), 3u);
    const std::string two = std::to_string(rows[1].key), three = std::to_string(rows[2].key);
    std::vector<Request> requests;
    {
        // Queued behind another program's write, so they wait together and are taken in turn.
        ExclusiveLock busy(path);
        requests.push_back(library.ChangeRows(path, TextOf(two, "two edited")));
        requests.push_back(library.ChangeRows(
            path, [three](SqlLayer& sql, Connection database, RowChanges& changes) {
                if (sql.ExecuteWithValues("DELETE FROM cTbl WHERE cKey = ?", database, {three}) != 1)
                    return sql.LastMessage();
                changes.removed.push_back(three);
                return std::string();
            }));
        requests.push_back(library.InsertClip(path, TextClip("four")));
        requests.push_back(library.ChangeRows(
            path, [](SqlLayer& sql, Connection database, RowChanges& changes) {
                if (InsertSetRow(sql, database, "work") != 1) return sql.LastMessage();
                changes.sets = true;
                return std::string();
            }));
    }
    // Heard through the event loop as each is done, while the library goes on with the next.
    ASSERT_TRUE(QTest::qWaitFor([&] { return heard.size() >= 6; }, kPatienceMs));

    ASSERT_EQ(results.size(), 1u);
    ASSERT_TRUE(results[0].stored) << results[0];
    std::vector<std::string> order;
    for (const Heard& each : heard) order.push_back(each.what);
    EXPECT_EQ(order, (std::vector<std::string>{"changed " + two + "=two edited",
                                               "finished " + std::to_string(requests[0]),
                                               "removed " + three,
                                               "finished " + std::to_string(requests[1]), "sets",
                                               "finished " + std::to_string(requests[3])}));
    // Each is heard with its change in the file already: another connection reads it.
    const auto holds = [](const std::vector<Row>& rows, const Row& row) {
        return std::find(rows.begin(), rows.end(), row) != rows.end();
    };
    const Row twoEdited{rows[1].key, "two edited"};
    for (const Heard& each : heard) {
        SCOPED_TRACE(each.what);
        EXPECT_TRUE(holds(each.rowsThen, twoEdited));
        if (each.what.rfind("changed", 0) == 0) continue;
        EXPECT_FALSE(holds(each.rowsThen, rows[2]));
    }
    EXPECT_TRUE(SetListed(path, "work"));
    EXPECT_GE(resultsAnnounced, 1);
    EXPECT_EQ(library.Outstanding(), 0);
    EXPECT_EQ(StoredRows(path), (std::vector<Row>{rows[0], twoEdited,
                                                  {std::stoll(results[0].text), "four"}}));
}

TEST_F(ClipLibraryChanges, ARefusedOrRolledBackChangeLeavesTheFileAsItWasAndAnnouncesOnlyItsReason) {
    const std::vector<Row> rows = Store({"one", "two"});
    ASSERT_EQ(rows.size(), 2u);
    const std::string one = std::to_string(rows[0].key), two = std::to_string(rows[1].key);
    struct Case {
        const char* name;
        std::string trigger;
        std::string reason;
    };
    const std::vector<Case> cases = {
        // The second statement is refused: the first, written already, goes with it.
        {"refused midway",
         "CREATE TRIGGER refuse BEFORE UPDATE ON cTbl WHEN NEW.cText = 'two edited' "
         "BEGIN SELECT RAISE(ABORT, 'disk full'); END",
         "disk full"},
        // The engine throws the transaction away and the write does not notice: its first
        // statement must not stay, nor be told of.
        {"rolled back by the engine",
         "CREATE TRIGGER refuse BEFORE UPDATE ON cTbl WHEN NEW.cText = 'two edited' "
         "BEGIN SELECT RAISE(ROLLBACK, 'gone'); END",
         "the change was rolled back"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Run(path, c.trigger);
        heard.clear();
        resultsAnnounced = 0;
        const bool rolledBack = c.reason == "the change was rolled back";
        const Request request = library.ChangeRows(
            path, [&](SqlLayer& sql, Connection database, RowChanges& changes) {
                const std::string first = TextOf(one, "one edited")(sql, database, changes);
                if (!first.empty()) return first;
                const std::string second = TextOf(two, "two edited")(sql, database, changes);
                // A write that ignores what its statement said.
                return rolledBack ? std::string() : second;
            });
        library.Settle();

        EXPECT_EQ(StoredRows(path), rows);
        EXPECT_EQ(heard, (std::vector<Heard>{{"finished " + std::to_string(request) + ": " +
                                                  c.reason,
                                              rows}}));
        EXPECT_EQ(resultsAnnounced, 1) << "a refusal is a result like any other";
        Run(path, "DROP TRIGGER refuse");
    }

    // The next change is a transaction of its own again, committed whole.
    heard.clear();
    EXPECT_EQ(library.ChangeRowsNow(path, TextOf(one, "one edited")), "");
    EXPECT_EQ(StoredRows(path), (std::vector<Row>{{rows[0].key, "one edited"}, rows[1]}));
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front().what, "changed " + one + "=one edited");
}

TEST_F(ClipLibraryChanges, AChangeTheWindowWaitsForGivesAnotherProgramsLockOnlyAMoment) {
    const std::vector<Row> rows = Store({"one"});
    ASSERT_EQ(rows.size(), 1u);
    const std::string one = std::to_string(rows[0].key);
    {
        // The other program lets go after 3 s: a change that waited that long would commit.
        std::optional<ExclusiveLock> otherProgram(std::in_place, path);
        std::thread otherProgramFinishes([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(3000));
            otherProgram.reset();
        });
        EXPECT_EQ(library.ChangeRowsNow(path, TextOf(one, "edited")), "database is locked");
        otherProgramFinishes.join();
    }
    EXPECT_EQ(StoredRows(path), rows);
    // Not waited for, the same change waits for the other program to finish.
    std::optional<ExclusiveLock> otherProgram(std::in_place, path);
    const Request request = library.ChangeRows(path, TextOf(one, "edited"));
    std::thread otherProgramFinishes([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        otherProgram.reset();
    });
    library.Settle();
    otherProgramFinishes.join();
    EXPECT_EQ(StoredRows(path), (std::vector<Row>{{rows[0].key, "edited"}}));
    EXPECT_EQ(heard.back().what, "finished " + std::to_string(request));
}

TEST_F(ClipLibraryChanges, AJobTellsWhatItChangesOnlyOnceItIsDone) {
    const std::vector<Row> rows = Store({"one"});
    ASSERT_EQ(rows.size(), 1u);
    const std::string one = std::to_string(rows[0].key);
    const auto job = [](std::string reason) {
        return [reason](SqlLayer&, Connection) { return reason; };
    };
    const Request refused = library.RunJob(path, job("disk full"), RowChanges{{}, {one}, {}, true, {}});
    const Request done = library.RunJob(path, job(""), RowChanges{{}, {one}, {}, true, {}});
    // A row the job says it changed is announced as the job left it, deleted too.
    const Request deleted = library.RunJob(
        path,
        [one](SqlLayer& sql, Connection database) {
            return sql.ExecuteWithValues("DELETE FROM cTbl WHERE cKey = ?", database, {one}) == 1
                       ? std::string()
                       : sql.LastMessage();
        },
        RowChanges{{}, {one}, {}, false, {}});
    library.Settle();
    std::vector<std::string> order;
    for (const Heard& each : heard) order.push_back(each.what);
    EXPECT_EQ(order, (std::vector<std::string>{"finished " + std::to_string(refused) + ": disk full",
                                               "changed " + one + "=one", "sets",
                                               "finished " + std::to_string(done),
                                               "changed " + one + " gone",
                                               "finished " + std::to_string(deleted)}));
}

// A 64x48 picture of colour steps, as a capture decodes one.
QImage Steps() {
    QImage picture(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb(x * 4, y * 5, 90));
    return picture;
}

TEST_F(ClipLibraryChanges, ACapturedPictureIsEncodedThroughTheWorkFileBeforeItsRowIsWritten) {
    QObject::connect(&library, &ClipLibrary::PictureNotEncoded, &receiver,
                     [this](Request request, bool outOfMemory) {
                         results.push_back(
                             {request, false, outOfMemory ? "no memory" : "not encoded"});
                     });
    const std::string workFile = folder.File("tessaroimage.jpg");
    struct Case {
        const char* name;
        PictureFormat format;
        std::string signature;
    };
    const std::vector<Case> cases = {
        {"JPEG", PictureFormat::Jpeg, "\xFF\xD8\xFF"},
        {"PNG", PictureFormat::Png, "\x89PNG\r\n\x1A\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        results.clear();
        WorkingClip clip = TextClip("Image 64x48");
        clip.imageFlag = "Y";
        std::vector<Request> requests;
        {
            ExclusiveLock busy(path);
            requests.push_back(library.InsertPicture(path, clip, {Steps(), c.format, workFile}));
            // One that cannot be written to its work file is left out; the rest are stored.
            requests.push_back(library.InsertPicture(
                path, clip, {Steps(), c.format, folder.File("no/such/folder/tessaroimage.jpg")}));
            requests.push_back(library.InsertClip(path, TextClip("after the pictures")));
        }
        library.Settle();

        ASSERT_EQ(results.size(), 3u);
        EXPECT_EQ(results[0].request, requests[0]);
        EXPECT_TRUE(results[0].stored) << results[0];
        EXPECT_EQ(results[1], (Result{requests[1], false, "not encoded"}));
        EXPECT_EQ(results[2].request, requests[2]);
        EXPECT_TRUE(results[2].stored) << results[2];

        SqlLayer sql;
        Connection connection = sql.OpenDatabase(path);
        ASSERT_NE(connection, nullptr);
        Statement statement =
            sql.Prepare(connection, "SELECT cImageSW, cImage FROM cTbl WHERE cKey = ?");
        sql.BindText(statement, 1, results[0].text);
        ASSERT_EQ(sql.Step(statement), SQLITE_ROW);
        EXPECT_STREQ(sql.ColumnText(statement, 0), "Y");
        const auto* bytes = static_cast<const char*>(sql.ColumnBlob(statement, 1));
        const std::string stored(bytes, bytes + sql.ColumnBytes(statement, 1));
        sql.Finalize(statement);
        sql.CloseDatabase(connection);
        EXPECT_EQ(stored.substr(0, c.signature.size()), c.signature);
        EXPECT_EQ(test::ReadFile(workFile), stored) << "the work file holds the picture stored";
        const DecodedPicture decoded =
            DecodePicture(reinterpret_cast<const unsigned char*>(stored.data()), stored.size());
        ASSERT_TRUE(decoded.ok);
        EXPECT_EQ(decoded.image.size(), Steps().size());
    }
}

}  // namespace
}  // namespace tessaro

// The library announces its results through the event loop of the thread that made it.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
