/*
 * Lists and reads the selection the session holds, taking the bytes in-process when it is ours.
 * For another program's content, Data() makes a pipe, hands its write end to the session, flushes,
 * and leaves the read end to ReadPipe().
 */
#include "platform/wayland/WaylandOfferSource.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/wayland/DataControlSession.h"
#include "platform/wayland/PipeRead.h"
#include "platform/wayland/WaylandClipboardOwner.h"

namespace tessaro {

ClipboardReadStatus OwnContentData(const WaylandClipboardOwner& ownContent,
                                   const std::string& target, std::size_t limit, TargetData& data) {
    // Taken first: the owner thread may let go of the content at any moment.
    const auto offered = ownContent.Offered();
    if (!offered) {
        data = TargetData{};
        return ClipboardReadStatus::Refused;
    }
    return offered->Read(target, limit, data);
}

ClipboardReadStatus WaylandOfferSource::Targets(ReadDeadline, std::vector<std::string>& targets) {
    targets.clear();
    const DataOffer* offer = session_.Selection();
    if (!offer) return ClipboardReadStatus::Got;
    for (const std::string& type : offer->types)
        if (type != WaylandClipboardOwner::kOwnType) targets.push_back(type);
    return ClipboardReadStatus::Got;
}

ClipboardReadStatus WaylandOfferSource::Data(const std::string& target, ReadDeadline deadline,
                                             std::size_t limit, TargetData& data) {
    data = TargetData{};
    const DataOffer* offer = session_.Selection();
    // No selection at all is NotOffered; a selection that lacks this type is Refused.
    if (!offer) return ClipboardReadStatus::NotOffered;
    if (OwnedByThisProgram()) return OwnContentData(ownContent_, target, limit, data);
    if (!offer->Offers(target)) return ClipboardReadStatus::Refused;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return ClipboardReadStatus::Refused;
    session_.Receive(*offer, target, ends[1]);
    // Without the flush the request could still sit in the connection's buffer while ReadPipe()
    // waits for an answer to it.
    const bool sent = session_.Flush();
    // The request carried a copy of the write end: ours goes, so the pipe ends when the
    // program closes its copy.
    close(ends[1]);
    if (!sent) {
        close(ends[0]);
        return ClipboardReadStatus::NoAnswer;
    }
    return ReadPipe(ends[0], deadline, limit, data);
}

bool WaylandOfferSource::OwnedByThisProgram() {
    const DataOffer* offer = session_.Selection();
    // Both tests are needed: another running copy of this program offers the same marker type, and
    // Owns() can already be true before this connection has heard of the new selection.
    return offer && offer->Offers(WaylandClipboardOwner::kOwnType) && ownContent_.Owns();
}

}  // namespace tessaro
