#include "capture/RepeatAndLoop.h"

#include "base/TextCut.h"
#include "library/ClipRecords.h"

namespace tessaro {

int CheckRepeat(CaptureState& state, bool supressDuplicates, long long nowTick,
                const std::function<void()>& enterHijackState) {
    if (state.capturedText == state.lastSeenText) {
        ++state.repeatCount;
        // The count is raised first, so the callback runs at repeats 30, 60 and so on, not at the
        // first.
        if (state.repeatCount % 30 == 0 && supressDuplicates && enterHijackState)
            enterHijackState();
        return 1;
    }
    state.lastSeenText = state.capturedText;
    state.lastSeenTick = nowTick;
    state.repeatCount = 0;
    return 0;
}

int NextLoopCount(CaptureState& state, const std::string& timestampText, bool supressDuplicates) {
    std::string key;
    if (state.captureKind == "I") {
        key = state.captureTitle + timestampText.substr(0, 20) + state.captureSource;
    } else {
        key = FirstCharacters(state.capturedText, kListTextLimit);
        // Ten-second steps: the stamp without the last digit of the seconds.
        if (!supressDuplicates) key += timestampText.substr(0, 19) + state.captureSource;
    }
    if (key == state.loopKey) {
        ++state.loopCount;
    } else {
        state.loopKey = std::move(key);
        state.loopCount = 0;
    }
    return state.loopCount;
}

}  // namespace tessaro
