#pragma once

#include "capture/CaptureContext.h"
#include "capture/CaptureEvents.h"
#include "capture/CapturePipeline.h"
#include "capture/ClipboardTakeover.h"
#include "capture/CollectingMonitor.h"
#include "platform/ClipboardWriter.h"

namespace tessaro {

// The collecting machinery as one piece: the monitor that keeps the program in the clipboard
// viewer chain and lets notifications through, the pipeline that turns one into a clip, the
// takeover of a gone owner's content, and the events all of them announce what they did on.
class Collector {
  public:
    Collector(const CaptureServices& services, ClipboardWriter& writer);
    Collector(const Collector&) = delete;
    Collector& operator=(const Collector&) = delete;

    // The layer that wires the program connects the window's steps to these.
    CaptureEvents& Events() { return events_; }
    CollectingMonitor& Monitor() { return monitor_; }
    CapturePipeline& Pipeline() { return pipeline_; }
    ClipboardTakeover& Takeover() { return takeover_; }

  private:
    // Made first and gone last: the others announce on it as long as they live.
    CaptureEvents events_;
    CollectingMonitor monitor_;
    CapturePipeline pipeline_;
    ClipboardTakeover takeover_;
};

}  // namespace tessaro
