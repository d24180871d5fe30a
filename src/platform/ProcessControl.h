#pragma once

namespace tessaro {

// Ends the process. The real one never returns; the test double records the call and returns,
// so callers write `EndProcess(...); return ...;`.
class ProcessControl {
  public:
    virtual ~ProcessControl() = default;
    virtual void EndProcess(int exitCode) = 0;
};

}  // namespace tessaro
