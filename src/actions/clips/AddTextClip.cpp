#include "actions/clips/AddTextClip.h"

#include "capture/CapturePipeline.h"
#include "context/App.h"

namespace tessaro {

std::string AddTextClip(App& app, std::string text, const std::string& source) {
    AppState& state = app.state;
    CaptureState& capture = app.capture;
    // Like any command, this ends Combine Captures: the text is a clip of its own.
    state.combineMode = 0;
    capture.capturedText = std::move(text);
    capture.captureSource = source;
    // No rich text came with it; the last capture's must not be stored beside it.
    capture.richText.rtfCaptured = 0;
    capture.keepViewer = 0;
    const int suppressed = state.captureSuppressed;
    const std::string keyBefore = app.clips.lastInsertKey;
    state.captureSuppressed = 0;
    // The caller is told the new clip's key, so the row is written first.
    const int stored = app.collector.Pipeline().CaptureTextNow();
    // List paste keeps the capture suppressed while it runs; the store must not end that.
    state.captureSuppressed = suppressed;
    capture.capturedText.clear();
    if (stored == 0 || app.clips.lastInsertKey == keyBefore) return {};
    return app.clips.lastInsertKey;
}

}  // namespace tessaro
