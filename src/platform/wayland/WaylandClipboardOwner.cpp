#include "platform/wayland/WaylandClipboardOwner.h"

#include <poll.h>
#include <unistd.h>

#include <QTimer>

#include "platform/wayland/DataControlSession.h"
#include "platform/wayland/PipeTransfers.h"
#include "platform/x11/ServiceThread.h"

namespace tessaro {
namespace {

// How long a write waits for the owner thread's claim: a round trip to the compositor.
constexpr auto kClaimDeadline = std::chrono::milliseconds(300);

}  // namespace

// The owner thread's side: the connection, the sources and the transfers.
class WaylandClipboardOwner::Server : public DataSourceHandler {
  public:
    Server(Shared& shared, ForeignToplevels* toplevels, const WakeUpEvent& wakeUp,
           std::function<void(const ClipboardFetch&)> fetched)
        : shared_(shared), session_(toplevels), wakeUp_(wakeUp), fetched_(std::move(fetched)) {}

    bool IsOpen() const { return session_.IsOpen(); }

    void Run() {
        for (;;) {
            std::vector<pollfd> waits{{wakeUp_.Fd(), POLLIN, 0}};
            const std::vector<pollfd> pipes = transfers_.Waits();
            waits.insert(waits.end(), pipes.begin(), pipes.end());
            if (!session_.Wait(waits, transfers_.NextTimeoutMs())) return;
            if (waits[0].revents & POLLIN) wakeUp_.Drain();
            ReportCompleted(transfers_.Service({waits.begin() + 1, waits.end()}));
            std::optional<Request> request;
            {
                std::lock_guard lock(shared_.mutex);
                if (shared_.stopping) return;
                request.swap(shared_.request);
            }
            if (request) Decide(*request);
        }
    }

    void Send(wl_proxy* source, const std::string& mimeType, int fd) override {
        const Source* served = SourceOf(source);
        const std::string* bytes = served ? served->offered->Bytes(mimeType) : nullptr;
        if (!bytes) {
            close(fd);
            return;
        }
        transfers_.Start(fd, served->offered, *bytes, served->number,
                         static_cast<int>(OfferedTargets::KindOf(mimeType)));
        // Small data goes at once, without waiting for the next poll.
        ReportCompleted(transfers_.Service({}));
    }

    void Cancelled(wl_proxy* source) override {
        session_.DestroySource(source);
        if (current_ && current_->proxy == source) {
            current_.reset();
            std::lock_guard lock(shared_.mutex);
            shared_.offered.reset();
        }
    }

  private:
    struct Source {
        wl_proxy* proxy = nullptr;
        std::uint64_t number = 0;
        std::shared_ptr<const OfferedTargets> offered;
        std::chrono::steady_clock::time_point claimed;
        bool pasteSeen = false;
    };

    Source* SourceOf(wl_proxy* proxy) {
        return current_ && current_->proxy == proxy ? &*current_ : nullptr;
    }

    void Decide(const Request& request) {
        const bool claimed = request.content ? Claim(request) : Empty();
        std::lock_guard lock(shared_.mutex);
        shared_.lastDecided = request.number;
        shared_.lastClaimed = claimed;
        shared_.lastEmptied = claimed && !request.content;
        shared_.decided.notify_all();
    }

    bool Empty() {
        session_.SetSelection(nullptr);
        return session_.Roundtrip() && session_.Selection() == nullptr;
    }

    bool Claim(const Request& request) {
        auto offered = std::make_shared<const OfferedTargets>(*request.content);
        // Whatever came in while the content was made ready is known before the decision.
        if (!session_.Roundtrip()) return false;
        if (request.takeOver && session_.Selection() != nullptr) return false;
        std::vector<std::string> types = offered->Names();
        types.emplace_back(kOwnType);
        Source source;
        source.proxy = session_.CreateSource(types, *this);
        source.number = request.number;
        source.offered = offered;
        source.claimed = std::chrono::steady_clock::now();
        // The previous content is cancelled by the compositor when this one replaces it.
        current_ = source;
        {
            std::lock_guard lock(shared_.mutex);
            shared_.offered = offered;
        }
        session_.SetSelection(source.proxy);
        // The compositor has decided once it answers: another selection set before ours was
        // replaced, one set after it has cancelled ours.
        return session_.Roundtrip() && current_ && current_->number == request.number;
    }

    void ReportCompleted(const std::vector<PipeTransfers::Transfer>& completed) {
        for (const PipeTransfers::Transfer& transfer : completed) {
            ClipboardFetch fetch;
            fetch.target = static_cast<FetchedTarget>(transfer.kind);
            fetch.pasteWithoutKey = IsPaste(transfer);
            fetched_(fetch);
        }
    }

    // The first text taken whole of the current content, by a program that asked for it after
    // the moments in which clipboard managers copy a new content.
    bool IsPaste(const PipeTransfers::Transfer& transfer) {
        const auto kind = static_cast<FetchedTarget>(transfer.kind);
        if (kind != FetchedTarget::Text && kind != FetchedTarget::RichText) return false;
        if (!current_ || current_->number != transfer.tag || current_->pasteSeen) return false;
        if (transfer.started - current_->claimed < kManagerCopyWindow) return false;
        current_->pasteSeen = true;
        return true;
    }

    Shared& shared_;
    DataControlSession session_;
    const WakeUpEvent& wakeUp_;
    std::function<void(const ClipboardFetch&)> fetched_;
    PipeTransfers transfers_;
    std::optional<Source> current_;
};

WaylandClipboardOwner::WaylandClipboardOwner(ForeignToplevels* toplevels)
    : receiver_(std::make_unique<QObject>()) {
    if (!wakeUp_.IsOpen()) return;
    server_ =
        std::make_unique<Server>(shared_, toplevels, wakeUp_, [this](const ClipboardFetch& f) {
            QMetaObject::invokeMethod(
                receiver_.get(), [this, f] { ReportFetch(f); }, Qt::QueuedConnection);
        });
    if (!server_->IsOpen()) return;
    thread_ = StartServiceThread("clipboard owner", [server = server_.get()] { server->Run(); });
}

WaylandClipboardOwner::~WaylandClipboardOwner() {
    if (thread_.joinable()) {
        {
            std::lock_guard lock(shared_.mutex);
            shared_.stopping = true;
        }
        wakeUp_.Wake();
        thread_.join();
    }
    receiver_.reset();
    server_.reset();
}

bool WaylandClipboardOwner::Write(const ClipboardContent& content) {
    if (!thread_.joinable()) return false;
    std::unique_lock lock(shared_.mutex);
    Request request;
    request.number = ++shared_.lastRequest;
    if (!content.Empty()) request.content = content;
    const std::uint64_t number = request.number;
    shared_.request = std::move(request);
    wakeUp_.Wake();
    const bool decided = shared_.decided.wait_for(lock, kClaimDeadline,
                                                  [&] { return shared_.lastDecided >= number; });
    return decided && shared_.lastDecided == number && shared_.lastClaimed;
}

void WaylandClipboardOwner::TakeOver(ClipboardContent content, unsigned long) {
    if (!thread_.joinable() || content.Empty()) return;
    std::lock_guard lock(shared_.mutex);
    Request request;
    request.number = ++shared_.lastRequest;
    request.content = std::move(content);
    request.takeOver = true;
    shared_.request = std::move(request);
    wakeUp_.Wake();
}

void WaylandClipboardOwner::ReportFetch(const ClipboardFetch& fetch) {
    if (!fetch.pasteWithoutKey) {
        if (fetchHandler_) fetchHandler_(fetch);
        return;
    }
    // A program takes in what it read after the pipe has ended, on its own time; a new content
    // offered meanwhile makes some (GTK) read again and paste that instead. The paste is
    // reported, and list paste moves on, once it has had that time.
    QTimer::singleShot(kPasteSettle, receiver_.get(), [this, fetch] {
        if (fetchHandler_) fetchHandler_(fetch);
    });
}

void WaylandClipboardOwner::SetFetchHandler(std::function<void(const ClipboardFetch&)> handler) {
    fetchHandler_ = std::move(handler);
}

bool WaylandClipboardOwner::Owns() const {
    std::lock_guard lock(shared_.mutex);
    return shared_.offered != nullptr;
}

std::shared_ptr<const OfferedTargets> WaylandClipboardOwner::Offered() const {
    std::lock_guard lock(shared_.mutex);
    return shared_.offered;
}

bool WaylandClipboardOwner::LastWriteEmptied() const {
    std::lock_guard lock(shared_.mutex);
    return shared_.lastEmptied;
}

bool WaylandClipboardOwner::Idle() const {
    std::lock_guard lock(shared_.mutex);
    return shared_.lastDecided >= shared_.lastRequest;
}

}  // namespace tessaro
