#pragma once

#include <QImage>
#include <QObject>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "library/ClipRecords.h"
#include "library/SetEntries.h"
#include "library/pictures/PictureCodec.h"
#include "store/SqlLayer.h"

namespace tessaro {

// What a change of the library's rows did, announced once it is committed.
struct RowChanges {
    std::vector<std::string> inserted;  // keys of new rows
    std::vector<std::string> changed;   // rows whose text, note, set or place changed
    std::vector<std::string> removed;   // rows deleted for good
    bool sets = false;                  // a set was created, deleted or renamed
    // An edited clip stored as a new row in place of the old one: (the old key, the new key).
    std::vector<std::pair<std::string, std::string>> replaced;
};

// A captured picture the library encodes (through the picture work file) before its row is
// written: the encode of a photo takes tens of milliseconds.
struct PictureToEncode {
    QImage picture;
    PictureFormat format = PictureFormat::Jpeg;
    std::string workFile;
};

// Writes clips into the database on a thread of its own, with a connection of its own, so the
// window never waits for the disk. Requests are taken in order. The captured rows that are
// waiting together are written in one transaction (one sync of the log for a burst of copies),
// each under a savepoint of its own, so one refused row refuses that clip alone; when the engine
// ends the whole transaction instead (a full disk may), or the commit fails, every clip of the
// batch is refused. A job (work on many rows) and a change of rows run alone. Each result is
// announced on the thread that made the library, in request order, with what it changed.
class ClipLibrary : public QObject {
    Q_OBJECT

  public:
    using RequestId = std::uint64_t;

    ClipLibrary();
    ~ClipLibrary() override;
    ClipLibrary(const ClipLibrary&) = delete;
    ClipLibrary& operator=(const ClipLibrary&) = delete;

    // Queues the insert of `clip` (completed for its insert) into the database at `path`. The
    // clip's text buffer is shared, never copied.
    RequestId InsertClip(const std::string& databasePath, WorkingClip clip);
    // As InsertClip, for a picture the library encodes first: the clip gets its bytes then.
    // A picture that cannot be encoded is announced by PictureNotEncoded, and no row is written.
    RequestId InsertPicture(const std::string& databasePath, WorkingClip clip,
                            PictureToEncode picture);

    // A change of rows, run in one transaction the library opens and commits: `write` makes its
    // statements and tells in `changes` what it did; it returns the reason when it failed (the
    // transaction is then rolled back and nothing of it is announced), else empty. It runs on
    // the library's thread: it may touch nothing of the window. Announced with JobFinished,
    // after the signals of what it changed.
    using RowWrite =
        std::function<std::string(SqlLayer& sql, Connection database, RowChanges& changes)>;
    RequestId ChangeRows(const std::string& databasePath, RowWrite write);
    // ChangeRows for a step that needs the result before it goes on: returns once the write is
    // committed or refused and every result before it announced, with the reason of a refusal
    // (empty: committed). The GUI thread waits without running its event loop, as Settle does,
    // so no other event comes in between. Another program's lock on the file is waited for
    // only a moment, as on the window's own connection.
    std::string ChangeRowsNow(const std::string& databasePath, RowWrite write);
    // As ChangeRowsNow, but the window goes on painting and capturing meanwhile and takes no
    // input (as RunJobAndWait), for a change that may work on many rows.
    std::string ChangeRowsAndWait(const std::string& databasePath, RowWrite write);

    // Work on the library's connection, in transactions of its own; the reason when it failed,
    // else empty. It runs on the library's thread: it may touch nothing of the window.
    // `whenDone` is what the job changes, announced (as for ChangeRows) once it is done.
    using Job = std::function<std::string(SqlLayer& sql, Connection database)>;
    RequestId RunJob(const std::string& databasePath, Job job, RowChanges whenDone = {});
    // Runs `job` and waits for it without blocking the window: the event loop goes on (the
    // window paints and answers the desktop, clipboard changes are captured) but takes no input
    // from the user, and `whileWaiting` is called every few dozen milliseconds. Returns what the
    // job returned.
    std::string RunJobAndWait(const std::string& databasePath, Job job,
                              const std::function<void()>& whileWaiting, RowChanges whenDone = {});

    // Returns once every request made so far is written or refused and its result announced.
    void Settle();
    // Settles (with whatever the announcements asked for meanwhile) and closes the library's
    // connection, so the file can be closed, replaced or compressed; the next request opens it
    // again.
    void Release();

    // Requests made and not yet announced.
    int Outstanding() const;
    // True while RunJobAndWait waits for its job: the lines the job works on must not change.
    bool WaitingForJob() const { return jobsWaitedFor_ > 0; }
    // True when results are written and not yet announced: more signals are on their way.
    bool ResultsWaiting() const;
    // True while the library's thread works on the file (and may hold its write lock).
    const std::atomic<bool>& Writing() const { return working_; }
    // Held while the picture work file is written and read back: the library encodes captured
    // pictures into it, the window the pictures it reads back.
    std::mutex& PictureWorkFileLock() { return pictureWorkFile_; }

  signals:
    void ClipInserted(ClipLibrary::RequestId request, const std::string& key);
    void ClipRefused(ClipLibrary::RequestId request, const std::string& reason);
    // `reason` is empty when the job is done.
    void JobFinished(ClipLibrary::RequestId request, const std::string& reason);
    // A captured picture could not be encoded (`outOfMemory`: no memory for its bytes), so it
    // has no row.
    void PictureNotEncoded(ClipLibrary::RequestId request, bool outOfMemory);
    // An edited clip's new row took the place of `oldKey`; announced before the changed rows
    // (the new one among them) and what became of the old row, so a list can follow the clip to
    // its new row first.
    void ClipReplaced(const std::string& oldKey, const std::string& newKey);
    // Rows changed by a committed change, in request order, each as the library read it right
    // after the commit (read there, so a change of thousands of rows costs the window nothing).
    void ClipsChanged(const std::vector<RowEntry>& rows);
    void ClipsRemoved(const std::vector<std::string>& keys);
    // A set was created, deleted or renamed.
    void SetsChanged();
    // Every result written so far is announced: follows every write of any kind.
    void ResultsAnnounced();

  private:
    struct Request {
        RequestId id = 0;
        std::string databasePath;
        WorkingClip clip;
        Job job;                // set: this request is a job, not a clip
        RowChanges jobChanges;  // what the job changes once it is done
        RowWrite write;         // set: this request is a change of rows
        bool waited = false;    // the window waits: another program's lock is not waited out
        std::optional<PictureToEncode> picture;  // set: encoded before the clip is written
    };
    struct Outcome {
        RequestId id = 0;
        bool job = false;
        bool stored = false;
        std::string text;  // the key when stored, else the reason
        RowChanges changes;
        // The rows of changes.changed and the new rows of changes.replaced after the commit.
        std::vector<RowEntry> changedRows;
        enum class Picture { Encoded, NotEncoded, OutOfMemory } picture = Picture::Encoded;
    };

    static Outcome Stored(RequestId id, std::string key) {
        Outcome outcome;
        outcome.id = id;
        outcome.stored = true;
        outcome.text = std::move(key);
        return outcome;
    }
    static Outcome Refused(RequestId id, std::string reason) {
        Outcome outcome;
        outcome.id = id;
        outcome.text = std::move(reason);
        return outcome;
    }

    void Work();
    // Writes one batch of inserts to one database file; an outcome for each.
    // The next requests to do at once, taken from the queue (with the mutex held): a job alone,
    // or the clips waiting for the same file.
    std::vector<Request> TakeBatch();
    std::vector<Outcome> WriteBatch(std::vector<Request>& batch);
    std::vector<Outcome> WriteRows(std::vector<Request>& batch);
    Outcome RunQueuedJob(Request& request);
    Outcome RunQueuedWrite(Request& request);
    // Reads the rows a committed change says it changed, and edited clips' new rows, for its
    // announcement.
    void ReadChangedRows(Outcome& outcome);
    // Encodes the pictures of the batch's clips; a clip whose picture fails leaves the batch
    // with its outcome.
    void EncodePictures(std::vector<Request>& batch, std::vector<Outcome>& failed);
    std::string WaitForWrite(RequestId request, bool eventLoop);
    // Runs the event loop without user input until the job's result is announced.
    std::string WaitForJob(RequestId request, const std::function<void()>& whileWaiting);
    void AnnounceOutcome(const Outcome& outcome);
    RequestId Queue(Request request);
    static Request MakeRequest(const std::string& databasePath, bool waited);
    RequestId QueueWrite(const std::string& databasePath, RowWrite write, bool waited);
    // Announces the outcomes the worker has finished, in order: all of them, or one and the
    // rest on the next turns of the event loop.
    enum class Pace { All, OnePerTurn };
    void Announce(Pace pace);
    void PostAnnounce();

    mutable std::mutex mutex_;
    std::condition_variable wake_;      // the worker: a request, or the end
    std::condition_variable finished_;  // Settle: the worker went idle
    std::deque<Request> queue_;
    std::vector<Outcome> done_;
    bool announcing_ = false;  // an Announce is queued on the owner's thread
    // The worker holds a batch; changed under the mutex, read also by the window's connection.
    std::atomic<bool> working_{false};
    bool stopping_ = false;
    std::deque<Outcome> toAnnounce_;  // the owner's thread only
    int jobsWaitedFor_ = 0;           // the owner's thread only
    RequestId nextId_ = 1;     // the owner's thread only
    int outstanding_ = 0;      // the owner's thread only
    // The connection: the worker's while it holds a batch; otherwise only under the mutex.
    struct Writer;
    std::unique_ptr<Writer> writer_;
    std::mutex pictureWorkFile_;
    std::thread worker_;
};

}  // namespace tessaro
