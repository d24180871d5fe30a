#pragma once

#include "platform/mime/MimeSource.h"

class QMimeData;

namespace tessaro {

// The clipboard content this program put on the clipboard itself, read straight from Qt's
// QMimeData: asking our own window through the X server would wait for our own GUI thread.
class MimeDataSource : public MimeSource {
  public:
    MimeDataSource(const QMimeData* data, WindowId owner) : data_(data), owner_(owner) {}

    ClipboardReadStatus Targets(ReadDeadline deadline, std::vector<std::string>& targets) override;
    ClipboardReadStatus Data(const std::string& target, ReadDeadline deadline, std::size_t limit,
                             TargetData& data) override;
    WindowId Owner() override { return owner_; }
    bool OwnedByThisProgram() override { return true; }

  private:
    const QMimeData* data_;
    WindowId owner_;
};

}  // namespace tessaro
