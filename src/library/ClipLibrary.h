#pragma once

#include <QObject>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "library/ClipRecords.h"

namespace tessaro {

// Writes captured clips into the database on a thread of its own, with a connection of its own,
// so the window never waits for the disk. Requests are taken in order; the rows of the
// requests that are waiting together are written in one transaction (one sync of the log for a
// burst of copies), each under a savepoint of its own, so one refused row refuses that clip
// alone; when the engine ends the whole transaction instead (a full disk may), or the commit
// fails, every clip of the batch is refused. Each result is announced on the thread that made
// the library, in request order.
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

    // Returns once every request made so far is written or refused and its result announced.
    void Settle();
    // Settles and closes the library's connection, so the file can be closed, replaced or
    // compressed; the next request opens it again.
    void Release();

    // Requests made and not yet announced.
    int Outstanding() const;

  signals:
    void ClipInserted(ClipLibrary::RequestId request, const std::string& key);
    void ClipRefused(ClipLibrary::RequestId request, const std::string& reason);

  private:
    struct Insert {
        RequestId id = 0;
        std::string databasePath;
        WorkingClip clip;
    };
    struct Outcome {
        RequestId id = 0;
        bool stored = false;
        std::string text;  // the key when stored, else the reason
    };

    void Work();
    // Writes one batch of inserts to one database file; an outcome for each.
    std::vector<Outcome> WriteBatch(std::vector<Insert>& batch);
    // Announces the outcomes the worker has finished, in order.
    void Announce();

    mutable std::mutex mutex_;
    std::condition_variable wake_;      // the worker: a request, or the end
    std::condition_variable finished_;  // Settle: the worker went idle
    std::deque<Insert> queue_;
    std::vector<Outcome> done_;
    bool announcing_ = false;  // an Announce is queued on the owner's thread
    bool working_ = false;     // the worker holds a batch
    bool stopping_ = false;
    std::deque<Outcome> toAnnounce_;  // the owner's thread only
    RequestId nextId_ = 1;     // the owner's thread only
    int outstanding_ = 0;      // the owner's thread only
    // The connection: the worker's while it holds a batch; otherwise only under the mutex.
    struct Writer;
    std::unique_ptr<Writer> writer_;
    std::thread worker_;
};

}  // namespace tessaro
