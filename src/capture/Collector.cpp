#include "capture/Collector.h"

namespace tessaro {

Collector::Collector(const CaptureServices& services, ClipboardWriter& writer)
    : monitor_(CaptureContext{services, events_}),
      pipeline_(CaptureContext{services, events_}, monitor_),
      takeover_(services.state, services.capture, services.clipboard, writer) {
    monitor_.SetPipeline(&pipeline_);
}

}  // namespace tessaro
