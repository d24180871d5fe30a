#pragma once

#include <string>

#include "store/ClipRecords.h"

namespace tessaro {

// What the capture pipeline knows about the notification under way and the ones before it.
struct CaptureState {
    std::string captureSource;
    std::string capturedText;
    std::string captureTitle;
    std::string captureKind;  // "T" text, "I" picture
    // capturedRtf / rtfCaptured live in the rich text record the repository reads.
    CapturedRichText& richText;
    std::string lastSeenText;
    long long lastSeenTick = 0;
    int repeatCount = 0;
    std::string loopKey;
    int loopCount = 0;
    std::string combinedText;
    int replaceInProgress = 0;
    int duplicateCheckOff = 0;
    int replaceRow = 0;
    std::string replacedSource;

    explicit CaptureState(CapturedRichText& rich) : richText(rich) {}
};

}  // namespace tessaro
