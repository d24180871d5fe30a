#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/mime/MimeSource.h"
#include "platform/x11/X11ClipboardOwner.h"
#include "platform/x11/X11Connection.h"

class QClipboard;

namespace tessaro {

// The CLIPBOARD selection of the X server as a MimeSource. Each request goes through a fresh
// small window of our own connection: the answer is awaited with poll() on the connection until
// the deadline, large data arrives in increments (INCR), and an owner that answers after we
// gave up writes to a window that no longer exists, so no late answer is ever mistaken for a
// later one. When this program owns the clipboard (through `ownContent`, or through Qt), its
// data is read in-process: Qt answers from the GUI thread, which would be busy waiting, and
// our own content is at hand without a round trip.
class X11Selection : public MimeSource {
  public:
    // Where the selection is read from. Qt's clipboard belongs to the GUI thread: a selection
    // read on another thread leaves content Qt owns unread (refused) for the GUI thread.
    enum class Thread { Gui, Other };

    X11Selection(X11Connection& connection, const X11ClipboardOwner& ownContent,
                 Thread thread = Thread::Gui);
    ~X11Selection() override;
    X11Selection(const X11Selection&) = delete;
    X11Selection& operator=(const X11Selection&) = delete;

    ClipboardReadStatus Targets(ReadDeadline deadline, std::vector<std::string>& targets) override;
    ClipboardReadStatus Data(const std::string& target, ReadDeadline deadline, std::size_t limit,
                             TargetData& data) override;
    WindowId Owner() override;
    bool OwnedByThisProgram() override;
    // True when `owner` is a window of Qt's connection in this process.
    bool IsQtWindow(WindowId owner) const;

  private:
    // Asks the owner to convert the selection to `target`; the property as handed over, up to
    // `limit` bytes (TooLarge beyond, with the size offered in `offeredBytes`).
    ClipboardReadStatus Convert(unsigned long target, ReadDeadline deadline, std::size_t limit,
                                X11Connection::Property& result, std::uint64_t& offeredBytes);
    ClipboardReadStatus ReadIncrements(unsigned long window, unsigned long property,
                                       ReadDeadline deadline, std::size_t limit,
                                       X11Connection::Property& result,
                                       std::uint64_t& offeredBytes);

    // What we serve ourselves when `owner` is our window; null otherwise.
    std::shared_ptr<const OfferedTargets> OwnOffer(WindowId owner) const;

    // Qt's clipboard when `owner` is Qt's window and this selection may read it; null otherwise.
    QClipboard* ReadableQtClipboard(WindowId owner) const;

    X11Connection& connection_;
    const X11ClipboardOwner& ownContent_;
    const Thread thread_;
    // The ids of Qt's windows: its connection's resource base under its mask (0, 0: no Qt).
    unsigned long qtResourceBase_ = 0;
    unsigned long qtResourceMask_ = 0;
    unsigned long clipboard_;
    unsigned long parent_ = 0;
};

}  // namespace tessaro
