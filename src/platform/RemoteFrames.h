#pragma once

#include <cstddef>
#include <string>

namespace tessaro {

// The messages between a command-line call and the running copy, over the single-instance
// socket. A message is one header line, "<kind> <word> <length>\n", then exactly <length> bytes
// of payload, so any bytes (line breaks, NULs) pass unchanged. A request's word names the
// command ("list", "add", ...); a reply's word is "ok" or "refused". The bare line "activate\n"
// that a plain second start sends is read as the request "activate" without payload.
struct RemoteFrame {
    std::string word;
    std::string payload;
};

inline constexpr const char* kRequestKind = "tessaro-request";
inline constexpr const char* kReplyKind = "tessaro-reply";
inline constexpr const char* kReplyOk = "ok";
inline constexpr const char* kReplyRefused = "refused";
inline constexpr const char* kActivateLine = "activate\n";

// The largest payload of either direction: a text as large as the capture keeps.
constexpr std::size_t kLargestRemotePayload = std::size_t{64} << 20;

std::string EncodeFrame(const char* kind, const RemoteFrame& frame);

// Reads one message of a kind from bytes arriving in pieces. Anything that is not exactly one
// such message (a wrong header, a length over the limit, bytes after the payload) makes it
// Invalid for good, so the other side can be dropped at once.
class FrameReader {
  public:
    enum class State { NeedMore, Complete, Invalid };

    FrameReader(const char* kind, std::size_t largestPayload, bool acceptActivateLine = false);

    State Feed(const char* bytes, std::size_t count);
    State state() const { return state_; }
    // Valid once Complete.
    const RemoteFrame& frame() const { return frame_; }
    // How many payload bytes are still to come (0 before the header is read).
    std::size_t missing() const { return headerRead_ ? length_ - frame_.payload.size() : 0; }

  private:
    State ReadHeader(const std::string& line);

    std::string kind_;
    std::size_t largest_;
    bool acceptActivateLine_;
    State state_ = State::NeedMore;
    bool headerRead_ = false;
    std::string header_;
    std::size_t length_ = 0;
    RemoteFrame frame_;
};

}  // namespace tessaro
