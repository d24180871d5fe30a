/*
 * Checks that EncodeFrame and FrameReader agree on a message made of a header line (kind, word,
 * payload length) followed by that many payload bytes. ReadInPieces pushes bytes through a new
 * reader in chunks of a chosen size, and the tests compare the state and frame it ends with. The
 * outcome must not depend on where the chunks are split, so the tables run with the bytes in one
 * chunk and again in small ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/RemoteFrames.h"

namespace tessaro {
namespace {

using State = FrameReader::State;

// Feeds the bytes in pieces of `piece` bytes (0: all at once) and returns the reader.
FrameReader ReadInPieces(const std::string& bytes, std::size_t piece, std::size_t largest = 100,
                         bool activateLine = false) {
    FrameReader reader(kRequestKind, largest, activateLine);
    // One more than the size makes the loop run once, and std::min cuts that chunk back to the
    // real length.
    if (piece == 0) piece = bytes.size() + 1;
    for (std::size_t at = 0; at < bytes.size(); at += piece)
        reader.Feed(bytes.data() + at, std::min(piece, bytes.size() - at));
    return reader;
}

TEST(RemoteFrames, AnyBytesComeThroughWholeHoweverTheyArrive) {
    // The payloads hold what a reader working by lines or C strings would cut: line ends, a lone
    // NUL, text that looks like a header. The explicit 32 counts the embedded NUL, where a
    // conversion from the bare literal would stop.
    const std::vector<RemoteFrame> frames{
        {"add", std::string("line one\nline two\r\n\0after a NUL\n", 32)},
        {"add", std::string(1, '\0')},
        {"add", "tessaro-request add 3\nnot a header"},
        {"list", "10 json"},
        {"show", ""},
        {"toggle-collecting", ""},
    };
    for (const RemoteFrame& frame : frames) {
        const std::string message = EncodeFrame(kRequestKind, frame);
        for (std::size_t piece : {0, 1, 2, 7}) {
            SCOPED_TRACE(frame.word + " in pieces of " + std::to_string(piece));
            const FrameReader reader = ReadInPieces(message, piece);
            ASSERT_EQ(reader.state(), State::Complete);
            EXPECT_EQ(reader.frame().word, frame.word);
            EXPECT_EQ(reader.frame().payload, frame.payload);
        }
    }
}

TEST(RemoteFrames, AnythingButOneWholeMessageIsInvalidOrIncomplete) {
    struct Case {
        const char* name;
        std::string bytes;
        State state;
    };
    const std::string header = "tessaro-request add 5\n";
    // NeedMore means the bytes so far can still grow into a message, Invalid that they cannot.
    // With 5 bytes announced, 3 leave the reader waiting and a sixth spoils it; a length of 101
    // fails against the limit of 100 before payload arrives. The 80 letters without a line feed
    // show that the header length is bounded too.
    const std::vector<Case> cases{
        {"cut short in the payload", header + "abc", State::NeedMore},
        {"cut short in the header", "tessaro-request ad", State::NeedMore},
        {"bytes after the payload", header + "abcdef", State::Invalid},
        {"a second message behind it", header + "abcde" + header + "abcde", State::Invalid},
        {"a reply where a request belongs", "tessaro-reply ok 0\n", State::Invalid},
        {"the kind as a prefix only", "tessaro-requestx add 0\n", State::Invalid},
        {"no length", "tessaro-request add\n", State::Invalid},
        {"a length with a sign", "tessaro-request add +5\nabcde", State::Invalid},
        {"a length with blanks", "tessaro-request add  5\nabcde", State::Invalid},
        {"a length past the limit", "tessaro-request add 101\n", State::Invalid},
        {"a huge length", "tessaro-request add 99999999999999999999\n", State::Invalid},
        {"a word of other characters", "tessaro-request ADD 0\n", State::Invalid},
        {"a header that never ends", "tessaro-request " + std::string(80, 'a'), State::Invalid},
        {"binary garbage", std::string("\x01\x02\0\xff\n", 5), State::Invalid},
        {"activate without being asked to take it", "activate\n", State::Invalid},
        {"the limit itself", "tessaro-request add 100\n" + std::string(100, 'x'), State::Complete},
    };
    for (const Case& c : cases) {
        for (std::size_t piece : {0, 1}) {
            SCOPED_TRACE(std::string(c.name) + " in pieces of " + std::to_string(piece));
            EXPECT_EQ(ReadInPieces(c.bytes, piece).state(), c.state);
        }
    }
}

TEST(RemoteFrames, ThePlainSecondStartsLineIsARequestWhenAccepted) {
    // The last argument makes the reader take this line; without it the table above expects the
    // same bytes to be Invalid.
    FrameReader reader = ReadInPieces(kActivateLine, 1, 100, true);
    ASSERT_EQ(reader.state(), State::Complete);
    EXPECT_EQ(reader.frame().word, "activate");
    EXPECT_EQ(reader.frame().payload, "");
    EXPECT_EQ(ReadInPieces("activate\nmore", 0, 100, true).state(), State::Invalid);
    EXPECT_EQ(ReadInPieces("activatex\n", 0, 100, true).state(), State::Invalid);
}

TEST(RemoteFrames, AReaderStaysInvalidWhateverComesNext) {
    // Invalid is final: a well-formed message fed afterwards must not revive the reader.
    FrameReader reader(kRequestKind, 100);
    const std::string garbage = "garbage\n";
    ASSERT_EQ(reader.Feed(garbage.data(), garbage.size()), State::Invalid);
    const std::string message = EncodeFrame(kRequestKind, {"show", ""});
    EXPECT_EQ(reader.Feed(message.data(), message.size()), State::Invalid);
}

}  // namespace
}  // namespace tessaro
