#include "library/ClipLibrary.h"

#include <QEventLoop>
#include <QTimer>
#include <utility>

#include "library/ClipRowBinding.h"
#include "store/SqlLayer.h"

namespace tessaro {
namespace {

// A burst of copies is written in one transaction, up to this many rows or this much text: a
// larger batch would only make its first clip's line wait longer.
constexpr std::size_t kBatchRows = 256;
constexpr std::size_t kBatchTextBytes = 64u << 20;
// The window's own connection may hold the write lock for a long command (a transfer of
// thousands of clips); the writer waits for it rather than refusing the clip, since nobody
// waits for the writer.
constexpr int kWriterLockWaitMs = 10000;
constexpr int kWaitingTickMs = 40;

}  // namespace

struct ClipLibrary::Writer {
    SqlLayer sql;
    std::string path;
    Connection database = nullptr;
    Statement insert = nullptr;

    ~Writer() { Close(); }

    void Close() {
        if (database == nullptr) return;
        sql.FinalizeAll(database);
        insert = nullptr;
        sql.CloseDatabase(database);
        database = nullptr;
        path.clear();
    }

    // The connection to `wanted`, opened (or moved there) when needed; the reason when it
    // cannot be had, else empty.
    std::string OpenFor(const std::string& wanted) {
        if (database != nullptr && path == wanted) return {};
        Close();
        database = sql.OpenDatabase(wanted);
        if (database == nullptr) return "the database could not be opened (" + sql.LastMessage() + ")";
        path = wanted;
        sqlite3_busy_timeout(database, kWriterLockWaitMs);
        return {};
    }

    bool Run(const char* statement) { return sql.Execute(statement, database) == 1; }
};

ClipLibrary::ClipLibrary() : writer_(std::make_unique<Writer>()), worker_([this] { Work(); }) {}

ClipLibrary::~ClipLibrary() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

ClipLibrary::RequestId ClipLibrary::InsertClip(const std::string& databasePath, WorkingClip clip) {
    return Queue(Request{0, databasePath, std::move(clip), {}});
}

ClipLibrary::RequestId ClipLibrary::RunJob(const std::string& databasePath, Job job) {
    return Queue(Request{0, databasePath, {}, std::move(job)});
}

ClipLibrary::RequestId ClipLibrary::Queue(Request request) {
    request.id = nextId_++;
    const RequestId id = request.id;
    ++outstanding_;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(request));
    }
    wake_.notify_all();
    return id;
}

std::string ClipLibrary::RunJobAndWait(const std::string& databasePath, Job job,
                                       const std::function<void()>& whileWaiting) {
    QEventLoop waiting;
    std::string result;
    const RequestId id = RunJob(databasePath, std::move(job));
    const QMetaObject::Connection heard = connect(
        this, &ClipLibrary::JobFinished, &waiting,
        [&](RequestId request, const std::string& reason) {
            if (request != id) return;
            result = reason;
            waiting.quit();
        });
    QTimer tick;
    connect(&tick, &QTimer::timeout, &waiting, [&] {
        if (whileWaiting) whileWaiting();
    });
    tick.start(kWaitingTickMs);
    // The user's clicks and keys wait for the job: a command under it would work on lines
    // whose rows are changing.
    // Its result comes through this loop at the earliest.
    ++jobsWaitedFor_;
    waiting.exec(QEventLoop::ExcludeUserInputEvents);
    --jobsWaitedFor_;
    disconnect(heard);
    return result;
}

int ClipLibrary::Outstanding() const {
    return outstanding_;
}

bool ClipLibrary::ResultsWaiting() const {
    if (!toAnnounce_.empty()) return true;
    std::lock_guard<std::mutex> lock(mutex_);
    return !done_.empty();
}

void ClipLibrary::Settle() {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        finished_.wait(lock, [this] { return queue_.empty() && !working_; });
    }
    Announce(Pace::All);
}

void ClipLibrary::Release() {
    Settle();
    std::lock_guard<std::mutex> lock(mutex_);
    // The worker is idle and takes no batch while the mutex is held.
    writer_->Close();
}

void ClipLibrary::Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and everything asked for is written
        std::vector<Request> batch = TakeBatch();
        working_ = true;
        lock.unlock();
        std::vector<Outcome> outcomes;
        if (batch.front().job)
            outcomes.push_back(RunQueuedJob(batch.front()));
        else
            outcomes = WriteBatch(batch);
        batch.clear();  // the texts go before the next batch is taken
        lock.lock();
        working_ = false;
        for (Outcome& outcome : outcomes) done_.push_back(std::move(outcome));
        if (!announcing_) PostAnnounce();
        finished_.notify_all();
    }
}

std::vector<ClipLibrary::Request> ClipLibrary::TakeBatch() {
    std::vector<Request> batch;
    const auto take = [&] {
        batch.push_back(std::move(queue_.front()));
        queue_.pop_front();
    };
    if (queue_.front().job) {
        take();
        return batch;
    }
    std::size_t textBytes = queue_.front().clip.text.str().size();
    take();
    while (!queue_.empty() && !queue_.front().job && batch.size() < kBatchRows &&
           queue_.front().databasePath == batch.front().databasePath &&
           textBytes + queue_.front().clip.text.str().size() <= kBatchTextBytes) {
        textBytes += queue_.front().clip.text.str().size();
        take();
    }
    return batch;
}

std::vector<ClipLibrary::Outcome> ClipLibrary::WriteBatch(std::vector<Request>& batch) {
    Writer& w = *writer_;
    std::vector<Outcome> outcomes;
    auto refuseAll = [&](const std::string& reason) {
        outcomes.clear();
        for (const Request& request : batch)
            outcomes.push_back(Outcome{request.id, false, false, reason});
        return outcomes;
    };
    const std::string unopened = w.OpenFor(batch.front().databasePath);
    if (!unopened.empty()) return refuseAll(unopened);
    if (!w.Run("BEGIN IMMEDIATE")) return refuseAll(w.sql.EngineText(w.database));
    if (w.insert == nullptr) w.insert = w.sql.Prepare(w.database, kClipInsertStatement);
    for (const Request& insert : batch) {
        if (w.insert == nullptr) {
            outcomes.push_back(Outcome{insert.id, false, false, w.sql.EngineText(w.database)});
            continue;
        }
        w.Run("SAVEPOINT clip");
        std::string reason = BindClipRow(w.sql, w.database, w.insert, insert.clip);
        if (reason.empty() && w.sql.Step(w.insert) != SQLITE_DONE)
            reason = w.sql.EngineText(w.database);
        sqlite3_reset(w.insert);
        // The texts were bound in place; the statement lets go of them before they go.
        sqlite3_clear_bindings(w.insert);
        if (reason.empty()) {
            outcomes.push_back(
                Outcome{insert.id, false, true, std::to_string(w.sql.LastInsertKey(w.database))});
        } else if (sqlite3_get_autocommit(w.database) != 0) {
            // The engine ended the whole transaction (a full disk may): the rows before this one
            // went with it, and each row after it would be committed on its own, unannounced.
            return refuseAll(reason);
        } else {
            w.Run("ROLLBACK TO clip");
            outcomes.push_back(Outcome{insert.id, false, false, reason});
        }
        w.Run("RELEASE clip");
    }
    if (w.Run("COMMIT")) return outcomes;
    // Nothing of the batch is stored: a full disk, or the file went read-only meanwhile.
    const std::string reason = w.sql.EngineText(w.database);
    w.Run("ROLLBACK");
    return refuseAll(reason);
}

ClipLibrary::Outcome ClipLibrary::RunQueuedJob(Request& request) {
    Writer& w = *writer_;
    std::string reason = w.OpenFor(request.databasePath);
    if (reason.empty()) reason = request.job(w.sql, w.database);
    return Outcome{request.id, true, reason.empty(), reason};
}

void ClipLibrary::Announce(Pace pace) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        announcing_ = false;
        for (Outcome& outcome : done_) toAnnounce_.push_back(std::move(outcome));
        done_.clear();
    }
    // A receiver that settles the library meanwhile goes on with this same queue, so the
    // results still arrive in request order.
    while (!toAnnounce_.empty()) {
        const Outcome outcome = std::move(toAnnounce_.front());
        toAnnounce_.pop_front();
        --outstanding_;
        if (outcome.job)
            emit JobFinished(outcome.id, outcome.text);
        else if (outcome.stored)
            emit ClipInserted(outcome.id, outcome.text);
        else
            emit ClipRefused(outcome.id, outcome.text);
        if (pace == Pace::OnePerTurn && !toAnnounce_.empty()) {
            // Each result shows a line and a clip: one per turn of the event loop keeps a burst
            // from holding the window for all of them at once.
            std::lock_guard<std::mutex> lock(mutex_);
            if (!announcing_) PostAnnounce();
            return;
        }
    }
    if (!ResultsWaiting()) emit ResultsAnnounced();
}

void ClipLibrary::PostAnnounce() {
    // Called with the mutex held.
    announcing_ = true;
    QMetaObject::invokeMethod(this, [this] { Announce(Pace::OnePerTurn); }, Qt::QueuedConnection);
}

}  // namespace tessaro
