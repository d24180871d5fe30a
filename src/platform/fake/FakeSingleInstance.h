#pragma once

#include <functional>
#include <string>

#include "platform/SingleInstance.h"

namespace tessaro {

class FakeSingleInstance : public SingleInstance {
  public:
    bool TryBecomeFirst() override { return first && problem.empty(); }
    std::string Problem() const override { return problem; }
    void AskFirstToActivate() override { ++activationRequests; }
    void SetActivationHandler(std::function<void()> handler) override {
        handler_ = std::move(handler);
    }
    void SetRequestHandler(RequestHandler handler) override {
        requestHandler_ = std::move(handler);
    }
    void Release() override { released = true; }
    // Simulates a command-line call; the refusal a copy without a handler gives otherwise.
    RemoteFrame SimulateRequest(const RemoteFrame& request) {
        return requestHandler_ ? requestHandler_(request) : RemoteFrame{kReplyRefused, "none"};
    }
    // Simulates a later copy asking for the window.
    void SimulateLaterCopy() {
        if (handler_) handler_();
    }

    bool first = true;
    std::string problem;  // set: the guard's folder is refused
    int activationRequests = 0;
    bool released = false;

  private:
    std::function<void()> handler_;
    RequestHandler requestHandler_;
};

}  // namespace tessaro
