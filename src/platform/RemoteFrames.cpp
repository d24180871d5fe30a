/*
 * Builds and parses the messages of the single-instance socket. FrameReader takes the bytes
 * however they are split: Feed gathers header_ up to the line break, ReadHeader checks it and sets
 * the word and length, then Feed fills the payload until missing() is 0. Invalid is final, while
 * Complete still turns Invalid when more bytes come.
 */
#include "platform/RemoteFrames.h"

#include <algorithm>
#include <cstring>

namespace tessaro {
namespace {

// A header line is short; a peer that sends more without a line break is not one of ours.
constexpr std::size_t kLongestHeader = 64;
constexpr std::size_t kLongestWord = 24;

bool IsWord(const std::string& word) {
    return !word.empty() && word.size() <= kLongestWord &&
           std::all_of(word.begin(), word.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || c == '-'; });
}

// Ten digits stay far below the range of unsigned long long, so stoull in ReadHeader can neither
// overflow nor throw.
bool IsNumber(const std::string& digits) {
    return !digits.empty() && digits.size() <= 10 &&
           std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string EncodeFrame(const char* kind, const RemoteFrame& frame) {
    std::string message =
        std::string(kind) + ' ' + frame.word + ' ' + std::to_string(frame.payload.size()) + '\n';
    message.reserve(message.size() + frame.payload.size());
    message += frame.payload;
    return message;
}

FrameReader::FrameReader(const char* kind, std::size_t largestPayload, bool acceptActivateLine)
    : kind_(kind), largest_(largestPayload), acceptActivateLine_(acceptActivateLine) {}

FrameReader::State FrameReader::ReadHeader(const std::string& line) {
    if (acceptActivateLine_ && line + '\n' == kActivateLine) {
        frame_.word = "activate";
        headerRead_ = true;
        return State::Complete;
    }
    const std::size_t first = line.find(' ');
    const std::size_t second = first == std::string::npos ? first : line.find(' ', first + 1);
    if (second == std::string::npos || line.compare(0, first, kind_) != 0 || first != kind_.size())
        return State::Invalid;
    // In "tessaro-reply ok 5" the blanks are at 13 and 16, so the word is the 2 characters from 14
    // and the digits start at 17.
    frame_.word = line.substr(first + 1, second - first - 1);
    const std::string digits = line.substr(second + 1);
    if (!IsWord(frame_.word) || !IsNumber(digits)) return State::Invalid;
    const unsigned long long length = std::stoull(digits);
    // Must come before the reserve below, or a peer could make this process allocate whatever
    // length it claims.
    if (length > largest_) return State::Invalid;
    length_ = static_cast<std::size_t>(length);
    headerRead_ = true;
    frame_.payload.reserve(length_);
    return length_ == 0 ? State::Complete : State::NeedMore;
}

FrameReader::State FrameReader::Feed(const char* bytes, std::size_t count) {
    while (count > 0 && state_ == State::NeedMore) {
        if (!headerRead_) {
            const char* end = static_cast<const char*>(std::memchr(bytes, '\n', count));
            const std::size_t taken =
                end == nullptr ? count : static_cast<std::size_t>(end - bytes);
            // The line break is not counted: 64 bytes before it pass, and a 65th fails at once,
            // even if no break has come yet.
            if (header_.size() + taken > kLongestHeader) return state_ = State::Invalid;
            header_.append(bytes, taken);
            if (end == nullptr) return state_;
            bytes += taken + 1;
            count -= taken + 1;
            state_ = ReadHeader(header_);
            continue;
        }
        // Takes no more than the payload lacks, so surplus bytes stay in count and reach the test
        // after the loop.
        const std::size_t taken = std::min(count, missing());
        frame_.payload.append(bytes, taken);
        bytes += taken;
        count -= taken;
        if (missing() == 0) state_ = State::Complete;
    }
    // One message per connection: whatever follows it is garbage.
    if (count > 0 && state_ == State::Complete) state_ = State::Invalid;
    return state_;
}

}  // namespace tessaro
