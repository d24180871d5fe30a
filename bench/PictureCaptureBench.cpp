// Figures for capturing pictures with the real program on its own Xvfb display (no window
// manager): this process is the other program. It makes a photo-like 1920x1080 PNG (noise over
// gradients, about 3.5 MB, the worst case for both encoders) and copies it 20 times, each time
// through a new owner window that offers TARGETS and image/png and answers with the whole file.
// A copy goes out at the start of a second once the one before it is committed, so the loop
// detector sees no repeats. Reported: the time from each new owner to the commit of its row
// (median and max over the first 10 pictures, and over all 20), and the program's resident set
// (VmRSS) before the first picture and after 1, 10 and 20, each read once the program has been
// idle for half a second, and the window's longest stall (`_NET_WM_PING` round trip) while the
// pictures are captured and shown. Prints figures only.
//
//   bench_picture_capture <path to tessaro> [pictures]     (default 20)
#include <sqlite3.h>
#include <sys/types.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QRandomGenerator>
#include <QTime>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BenchProgram.h"
#include "XvfbSession.h"

// Includes Xlib, whose macros clash with Qt's headers: it comes last.
#include <poll.h>

#include "TextOwner.h"
#include "WindowPinger.h"

using tessaro::bench::BenchProgram;
using tessaro::bench::ForEachPendingRequest;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// Two crossing gradients under strong per-pixel noise: compresses about as badly as a photo.
std::string PhotoLikePng() {
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    QRandomGenerator noise(1920);
    for (int y = 0; y < kHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            const int grain = static_cast<int>(noise.bounded(48)) - 24;
            const auto channel = [grain](int value) { return std::clamp(value + grain, 0, 255); };
            line[x] = qRgb(channel(x * 255 / kWidth), channel(y * 255 / kHeight),
                           channel(255 - (x + y) * 255 / (kWidth + kHeight)));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes.toStdString();
}

long ResidentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

// The other program: each copy is a new owner window that serves the picture.
class PictureOwner {
  public:
    PictureOwner(Display* display, std::string png) : display_(display), png_(std::move(png)) {
        clipboard_ = XInternAtom(display, "CLIPBOARD", False);
        imagePng_ = XInternAtom(display, "image/png", False);
    }
    void Copy() {
        if (window_ != 0) XDestroyWindow(display_, window_);
        window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
        XSetSelectionOwner(display_, clipboard_, window_, CurrentTime);
        XFlush(display_);
    }
    // Answers every request that has arrived.
    void AnswerPending() {
        ForEachPendingRequest(display_, [this](const XSelectionRequestEvent& request) {
            tessaro::bench::AnswerRequest(display_, request, imagePng_, &png_);
        });
    }

  private:
    Display* display_;
    std::string png_;
    Atom clipboard_, imagePng_;
    Window window_ = 0;
};

class RowCounter {
  public:
    explicit RowCounter(const std::string& dataFolder) {
        sqlite3_open_v2((dataFolder + "/qvclips.db").c_str(), &reader_, SQLITE_OPEN_READONLY,
                        nullptr);
        sqlite3_prepare_v2(reader_, "SELECT count(*) FROM cTbl WHERE cImageSW = 'Y'", -1, &count_,
                           nullptr);
    }
    ~RowCounter() {
        sqlite3_finalize(count_);
        sqlite3_close(reader_);
    }
    long long Pictures() {
        long long rows = -1;
        if (sqlite3_step(count_) == SQLITE_ROW) rows = sqlite3_column_int64(count_, 0);
        sqlite3_reset(count_);
        return rows;
    }

  private:
    sqlite3* reader_ = nullptr;
    sqlite3_stmt* count_ = nullptr;
};

// Serves the owner until `until`, or until `done` says so (checked every millisecond).
template <typename Done>
bool ServeUntil(Display* display, PictureOwner& owner, Clock::time_point until, Done done) {
    while (Clock::now() < until) {
        owner.AnswerPending();
        if (done()) return true;
        pollfd source{ConnectionNumber(display), POLLIN, 0};
        poll(&source, 1, 1);
    }
    return false;
}

void WaitForTheStartOfASecond(Display* display, PictureOwner& owner) {
    const int msec = QTime::currentTime().msec();
    ServeUntil(display, owner, Clock::now() + std::chrono::milliseconds(1005 - msec),
               [] { return false; });
}

double Median(std::vector<double> values) {
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Max(const std::vector<double>& values) {
    return values.empty() ? -1 : *std::max_element(values.begin(), values.end());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <path to tessaro> [pictures]\n", argv[0]);
        return 2;
    }
    const std::string tessaro = argv[1];
    const int pictures = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
    const std::string png = PhotoLikePng();

    std::string displayName;
    pid_t xvfb = -1;
    Display* display = tessaro::bench::OpenPrivateDisplay(displayName, xvfb);
    if (display == nullptr) return 1;
    BenchProgram program;
    if (!program.Start(tessaro, display)) {
        std::printf("the program did not show its window\n");
        tessaro::bench::ClosePrivateDisplay(display, xvfb);
        return 1;
    }
    std::printf(
        "Picture capture: a %dx%d photo-like PNG of %.1f MB, copied %d times by another\n"
        "program; a copy at the start of a second once the one before is committed.\n",
        kWidth, kHeight, static_cast<double>(png.size()) / 1e6, pictures);

    PictureOwner owner(display, png);
    RowCounter rows(program.dataFolder);
    const auto settle = [&] {
        ServeUntil(display, owner, Clock::now() + std::chrono::milliseconds(500),
                   [] { return false; });
    };
    settle();
    std::printf("VmRSS before the first picture: %ld KB\n", ResidentKb(program.pid));
    const Window window = tessaro::bench::FindMainWindow(display);
    std::unique_ptr<tessaro::bench::Pinger> pinger;
    if (window != 0) pinger = std::make_unique<tessaro::bench::Pinger>(displayName, window);
    std::vector<double> latencies;
    const long long before = rows.Pictures();
    for (int i = 1; i <= pictures; ++i) {
        WaitForTheStartOfASecond(display, owner);
        const Clock::time_point copied = Clock::now();
        owner.Copy();
        const bool stored = ServeUntil(display, owner, copied + std::chrono::seconds(10),
                                       [&] { return rows.Pictures() >= before + i; });
        if (!stored) {
            std::printf("picture %d: no row within 10 s\n", i);
            break;
        }
        latencies.push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - copied).count());
        if (i == 1 || i == 10 || i == pictures) {
            settle();
            std::printf("VmRSS after %2d pictures: %ld KB\n", i, ResidentKb(program.pid));
        }
    }
    const std::vector<double> firstTen(
        latencies.begin(), latencies.begin() + std::min<std::size_t>(10, latencies.size()));
    std::printf("copy to committed row, first %zu: median %.0f ms, max %.0f ms\n", firstTen.size(),
                Median(firstTen), Max(firstTen));
    std::printf("copy to committed row, all %zu:   median %.0f ms, max %.0f ms\n", latencies.size(),
                Median(latencies), Max(latencies));
    // Each picture is shown after its row is written: a ping sent from now on must come back.
    if (pinger) {
        pinger->WaitUntilCaughtUp(std::chrono::seconds(30), [&] {
            ServeUntil(display, owner, Clock::now() + std::chrono::milliseconds(20),
                       [] { return false; });
        });
        std::printf("longest window stall while the pictures were captured: %.0f ms\n",
                    pinger->LongestStallMs());
        pinger.reset();
    }
    program.Stop();
    tessaro::bench::ClosePrivateDisplay(display, xvfb);
    return 0;
}
