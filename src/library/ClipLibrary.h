#pragma once

#include <QObject>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "library/ClipRecords.h"
#include "store/SqlLayer.h"

namespace tessaro {

// Writes clips into the database on a thread of its own, with a connection of its own, so the
// window never waits for the disk. Requests are taken in order. The captured rows that are
// waiting together are written in one transaction (one sync of the log for a burst of copies),
// each under a savepoint of its own, so one refused row refuses that clip alone; when the engine
// ends the whole transaction instead (a full disk may), or the commit fails, every clip of the
// batch is refused. A job (work on many rows) runs alone. Each result is announced on the
// thread that made the library, in request order.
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

    // Work on the library's connection; the reason when it failed, else empty. It runs on the
    // library's thread: it may touch nothing of the window.
    using Job = std::function<std::string(SqlLayer& sql, Connection database)>;
    RequestId RunJob(const std::string& databasePath, Job job);
    // Runs `job` and waits for it without blocking the window: the event loop goes on (the
    // window paints and answers the desktop, clipboard changes are captured) but takes no input
    // from the user, and `whileWaiting` is called every few dozen milliseconds. Returns what the
    // job returned.
    std::string RunJobAndWait(const std::string& databasePath, Job job,
                              const std::function<void()>& whileWaiting);

    // Returns once every request made so far is written or refused and its result announced.
    void Settle();
    // Settles and closes the library's connection, so the file can be closed, replaced or
    // compressed; the next request opens it again.
    void Release();

    // Requests made and not yet announced.
    int Outstanding() const;
    // True while RunJobAndWait waits for its job: the lines the job works on must not change.
    bool WaitingForJob() const { return jobsWaitedFor_ > 0; }
    // True when results are written and not yet announced: more signals are on their way.
    bool ResultsWaiting() const;
    // True while the library's thread works on the file (and may hold its write lock).
    const std::atomic<bool>& Writing() const { return working_; }

  signals:
    void ClipInserted(ClipLibrary::RequestId request, const std::string& key);
    void ClipRefused(ClipLibrary::RequestId request, const std::string& reason);
    // `reason` is empty when the job is done.
    void JobFinished(ClipLibrary::RequestId request, const std::string& reason);
    // Every result written so far is announced.
    void ResultsAnnounced();

  private:
    struct Request {
        RequestId id = 0;
        std::string databasePath;
        WorkingClip clip;
        Job job;  // set: this request is a job, not a clip
    };
    struct Outcome {
        RequestId id = 0;
        bool job = false;
        bool stored = false;
        std::string text;  // the key when stored, else the reason
    };

    void Work();
    // Writes one batch of inserts to one database file; an outcome for each.
    // The next requests to do at once, taken from the queue (with the mutex held): a job alone,
    // or the clips waiting for the same file.
    std::vector<Request> TakeBatch();
    std::vector<Outcome> WriteBatch(std::vector<Request>& batch);
    Outcome RunQueuedJob(Request& request);
    RequestId Queue(Request request);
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
    std::thread worker_;
};

}  // namespace tessaro
