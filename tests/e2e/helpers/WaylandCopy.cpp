// A Wayland program that copies: wayland_copy TYPE TEXT [TYPE TEXT...] puts one content on the
// clipboard offering each TYPE with its TEXT, and serves it until another selection replaces
// it or it is ended (SIGTERM), as a program that offers several types at once (a password
// manager's text with its secret hint, say) does. wl-copy offers one type only. Prints "served"
// once the compositor has made it the selection.
#include <poll.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/wayland/DataControlSession.h"

namespace {

volatile std::sig_atomic_t ending = 0;

class Content : public tessaro::DataSourceHandler {
  public:
    std::map<std::string, std::string> bytes;
    bool cancelled = false;

    void Send(wl_proxy*, const std::string& type, int fd) override {
        const auto found = bytes.find(type);
        if (found != bytes.end() && write(fd, found->second.data(), found->second.size()) < 0) {
            // The reader went.
        }
        close(fd);
    }
    void Cancelled(wl_proxy*) override { cancelled = true; }
};

}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGTERM, [](int) { ending = 1; });
    std::signal(SIGPIPE, SIG_IGN);
    Content content;
    std::vector<std::string> types;
    if (argc < 3 || argc % 2 == 0) {
        std::fprintf(stderr, "usage: wayland_copy TYPE TEXT [TYPE TEXT...]\n");
        return 2;
    }
    for (int index = 1; index + 1 < argc; index += 2) {
        types.emplace_back(argv[index]);
        content.bytes[types.back()] = argv[index + 1];
    }
    tessaro::DataControlSession session;
    if (!session.IsOpen()) {
        std::fprintf(stderr, "wayland_copy: no compositor with data control\n");
        return 1;
    }
    wl_proxy* source = session.CreateSource(types, content);
    session.SetSelection(source);
    if (!session.Roundtrip()) return 1;
    std::printf("served\n");
    std::fflush(stdout);
    while (!ending && !content.cancelled) {
        std::vector<pollfd> none;
        if (!session.Wait(none, 200)) return 1;
    }
    session.DestroySource(source);
    session.Flush();
    return 0;
}
