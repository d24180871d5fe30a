#pragma once

#include <functional>
#include <string>

#include "capture/CaptureState.h"

namespace tessaro {

// The repeat test: 1 when the captured text equals the text seen last (it is dropped), else 0.
// Every 30th repeat in a row, with duplicates suppressed, means another program keeps rewriting
// the clipboard: `enterHijackState` is called.
int CheckRepeat(CaptureState& state, bool supressDuplicates, long long nowTick,
                const std::function<void()>& enterHijackState);

// The loop detector: how many captures in a row had the same key. With duplicates suppressed the
// key is the text's first 1000 characters; otherwise the same text counts only from the same
// source within the same ten seconds. Pictures are keyed by title, second and source.
int NextLoopCount(CaptureState& state, const std::string& timestampText, bool supressDuplicates);

}  // namespace tessaro
