#include "library/ClipLibrary.h"

#include <QEventLoop>
#include <QTimer>
#include <utility>

#include "library/ClipRowBinding.h"
#include "library/PictureWorkFile.h"
#include "store/SqlLayer.h"

namespace tessaro {
namespace {

// A burst of copies is written in one transaction, up to this many rows or this much text: a
// larger batch would only make its first clip's line wait longer.
constexpr std::size_t kBatchRows = 256;
constexpr std::size_t kBatchTextBytes = 64u << 20;
// Another program, or the window's connection at its work on the whole file (the tables at
// start), may hold the write lock for a while; the writer waits for it rather than refusing the
// clip, since nobody waits for the writer.
constexpr int kWriterLockWaitMs = 10000;
// A change the window waits for gives another program's lock as long as the window's own
// connection gives it: a moment, then the change is refused.
constexpr int kWaitedLockWaitMs = 250;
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
        if (wanted.empty()) return "no database is open";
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

ClipLibrary::Request ClipLibrary::MakeRequest(const std::string& databasePath, bool waited) {
    Request request;
    request.databasePath = databasePath;
    request.waited = waited;
    return request;
}

ClipLibrary::RequestId ClipLibrary::InsertClip(const std::string& databasePath, WorkingClip clip) {
    Request request = MakeRequest(databasePath, false);
    request.clip = std::move(clip);
    return Queue(std::move(request));
}

ClipLibrary::RequestId ClipLibrary::InsertPicture(const std::string& databasePath,
                                                  WorkingClip clip, PictureToEncode picture) {
    Request request = MakeRequest(databasePath, false);
    request.clip = std::move(clip);
    request.picture = std::move(picture);
    return Queue(std::move(request));
}

ClipLibrary::RequestId ClipLibrary::RunJob(const std::string& databasePath, Job job,
                                           RowChanges whenDone) {
    Request request = MakeRequest(databasePath, false);
    request.job = std::move(job);
    request.jobChanges = std::move(whenDone);
    return Queue(std::move(request));
}

ClipLibrary::RequestId ClipLibrary::QueueWrite(const std::string& databasePath, RowWrite write,
                                               bool waited) {
    Request request = MakeRequest(databasePath, waited);
    request.write = std::move(write);
    return Queue(std::move(request));
}

ClipLibrary::RequestId ClipLibrary::ChangeRows(const std::string& databasePath, RowWrite write) {
    return QueueWrite(databasePath, std::move(write), false);
}

std::string ClipLibrary::ChangeRowsNow(const std::string& databasePath, RowWrite write) {
    return WaitForWrite(QueueWrite(databasePath, std::move(write), true), false);
}

std::string ClipLibrary::ChangeRowsAndWait(const std::string& databasePath, RowWrite write) {
    return WaitForWrite(QueueWrite(databasePath, std::move(write), true), true);
}

std::string ClipLibrary::WaitForWrite(RequestId request, bool eventLoop) {
    if (eventLoop) return WaitForJob(request, {});
    std::string result;
    const QMetaObject::Connection heard =
        connect(this, &ClipLibrary::JobFinished, this,
                [&](RequestId finished, const std::string& reason) {
                    if (finished == request) result = reason;
                });
    Settle();
    disconnect(heard);
    return result;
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
                                       const std::function<void()>& whileWaiting,
                                       RowChanges whenDone) {
    return WaitForJob(RunJob(databasePath, std::move(job), std::move(whenDone)), whileWaiting);
}

std::string ClipLibrary::WaitForJob(RequestId id, const std::function<void()>& whileWaiting) {
    QEventLoop waiting;
    std::string result;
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
    for (;;) {
        Settle();
        std::lock_guard<std::mutex> lock(mutex_);
        // A listener may have asked for more while the last results were announced: that is
        // written first, since the connection must not close under a running request.
        if (!queue_.empty() || working_) continue;
        // The worker is idle and takes no batch while the mutex is held.
        writer_->Close();
        return;
    }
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
        else if (batch.front().write)
            outcomes.push_back(RunQueuedWrite(batch.front()));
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
    const auto alone = [](const Request& request) { return request.job || request.write; };
    if (alone(queue_.front())) {
        take();
        return batch;
    }
    std::size_t textBytes = queue_.front().clip.text.str().size();
    take();
    while (!queue_.empty() && !alone(queue_.front()) && batch.size() < kBatchRows &&
           queue_.front().databasePath == batch.front().databasePath &&
           textBytes + queue_.front().clip.text.str().size() <= kBatchTextBytes) {
        textBytes += queue_.front().clip.text.str().size();
        take();
    }
    return batch;
}

void ClipLibrary::EncodePictures(std::vector<Request>& batch, std::vector<Outcome>& failed) {
    std::vector<Request> encoded;
    for (Request& request : batch) {
        if (!request.picture) {
            encoded.push_back(std::move(request));
            continue;
        }
        const WorkFileLoad load =
            LoadThroughLockedWorkFile(pictureWorkFile_, request.picture->picture,
                                      request.picture->format, request.picture->workFile,
                                      request.clip);
        request.picture.reset();
        if (load == WorkFileLoad::Loaded) {
            encoded.push_back(std::move(request));
            continue;
        }
        Outcome outcome;
        outcome.id = request.id;
        outcome.picture = load == WorkFileLoad::NoMemory ? Outcome::Picture::OutOfMemory
                                                         : Outcome::Picture::NotEncoded;
        failed.push_back(std::move(outcome));
    }
    batch = std::move(encoded);
}

std::vector<ClipLibrary::Outcome> ClipLibrary::WriteBatch(std::vector<Request>& batch) {
    std::vector<Outcome> outcomes;
    // Encoded before the transaction begins: the file's write lock is not held meanwhile.
    EncodePictures(batch, outcomes);
    if (!batch.empty()) {
        for (Outcome& outcome : WriteRows(batch)) outcomes.push_back(std::move(outcome));
    }
    // Announced in request order, the pictures that failed among the rest.
    std::stable_sort(outcomes.begin(), outcomes.end(),
                     [](const Outcome& a, const Outcome& b) { return a.id < b.id; });
    return outcomes;
}

std::vector<ClipLibrary::Outcome> ClipLibrary::WriteRows(std::vector<Request>& batch) {
    Writer& w = *writer_;
    std::vector<Outcome> outcomes;
    auto refuseAll = [&](const std::string& reason) {
        outcomes.clear();
        for (const Request& request : batch) outcomes.push_back(Refused(request.id, reason));
        return outcomes;
    };
    const std::string unopened = w.OpenFor(batch.front().databasePath);
    if (!unopened.empty()) return refuseAll(unopened);
    if (!w.Run("BEGIN IMMEDIATE")) return refuseAll(w.sql.EngineText(w.database));
    if (w.insert == nullptr) w.insert = w.sql.Prepare(w.database, kClipInsertStatement);
    for (const Request& insert : batch) {
        if (w.insert == nullptr) {
            outcomes.push_back(Refused(insert.id, w.sql.EngineText(w.database)));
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
            outcomes.push_back(Stored(insert.id, std::to_string(w.sql.LastInsertKey(w.database))));
        } else if (sqlite3_get_autocommit(w.database) != 0) {
            // The engine ended the whole transaction (a full disk may): the rows before this one
            // went with it, and each row after it would be committed on its own, unannounced.
            return refuseAll(reason);
        } else {
            w.Run("ROLLBACK TO clip");
            outcomes.push_back(Refused(insert.id, reason));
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
    Outcome outcome = reason.empty() ? Stored(request.id, {}) : Refused(request.id, reason);
    outcome.job = true;
    if (outcome.stored) {
        outcome.changes = std::move(request.jobChanges);
        ReadChangedRows(outcome);
    }
    return outcome;
}

ClipLibrary::Outcome ClipLibrary::RunQueuedWrite(Request& request) {
    Writer& w = *writer_;
    Outcome outcome;
    outcome.id = request.id;
    outcome.job = true;
    outcome.text = w.OpenFor(request.databasePath);
    if (!outcome.text.empty()) return outcome;
    sqlite3_busy_timeout(w.database, request.waited ? kWaitedLockWaitMs : kWriterLockWaitMs);
    if (!w.Run("BEGIN IMMEDIATE")) {
        outcome.text = w.sql.LastMessage();
    } else {
        outcome.text = request.write(w.sql, w.database, outcome.changes);
        if (outcome.text.empty() && sqlite3_get_autocommit(w.database) != 0)
            outcome.text = "the change was rolled back";  // the engine ended the transaction
        else if (outcome.text.empty() && !w.Run("COMMIT"))
            outcome.text = w.sql.EngineText(w.database);
        // A refused change leaves nothing behind, whatever its statements did before.
        if (!outcome.text.empty() && sqlite3_get_autocommit(w.database) == 0) w.Run("ROLLBACK");
    }
    sqlite3_busy_timeout(w.database, kWriterLockWaitMs);
    outcome.stored = outcome.text.empty();
    // Nothing of a refused change is announced: it did not happen.
    if (!outcome.stored) outcome.changes = RowChanges{};
    ReadChangedRows(outcome);
    return outcome;
}

void ClipLibrary::ReadChangedRows(Outcome& outcome) {
    // An edited clip's new row is the clip as it is now: it is announced with the changed rows.
    std::vector<std::string> keys = outcome.changes.changed;
    for (const auto& replaced : outcome.changes.replaced) keys.push_back(replaced.second);
    if (keys.empty()) return;
    Writer& w = *writer_;
    outcome.changedRows = ReadRowEntries(w.sql, w.database, keys);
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
        AnnounceOutcome(outcome);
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

void ClipLibrary::AnnounceOutcome(const Outcome& outcome) {
    if (outcome.picture != Outcome::Picture::Encoded)
        return emit PictureNotEncoded(outcome.id,
                                      outcome.picture == Outcome::Picture::OutOfMemory);
    if (!outcome.job) {
        if (outcome.stored)
            emit ClipInserted(outcome.id, outcome.text);
        else
            emit ClipRefused(outcome.id, outcome.text);
        return;
    }
    const RowChanges& changes = outcome.changes;
    for (const std::string& key : changes.inserted) emit ClipInserted(outcome.id, key);
    for (const auto& [oldKey, newKey] : changes.replaced) emit ClipReplaced(oldKey, newKey);
    if (!outcome.changedRows.empty()) emit ClipsChanged(outcome.changedRows);
    if (!changes.removed.empty()) emit ClipsRemoved(changes.removed);
    if (changes.sets) emit SetsChanged();
    emit JobFinished(outcome.id, outcome.text);
}

void ClipLibrary::PostAnnounce() {
    // Called with the mutex held.
    announcing_ = true;
    QMetaObject::invokeMethod(this, [this] { Announce(Pace::OnePerTurn); }, Qt::QueuedConnection);
}

}  // namespace tessaro
