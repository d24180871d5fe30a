#include "capture/ClipboardTakeover.h"

#include "capture/ClipboardSession.h"

namespace tessaro {

void ClipboardTakeover::OnOwnerGone(unsigned long goneTime) {
    if (state_.collecting != 1 || !capture_.storedContent) return;
    // Someone took the clipboard after the owner went and before we heard of it: no content of
    // ours is worth making ready. (Whoever copies from here on is still safe: the take-over
    // itself claims only a clipboard nobody has owned since `goneTime`.)
    if (clipboard_.OwnerWindow() != 0) return;
    StoredContent content = std::move(*capture_.storedContent);
    capture_.storedContent.reset();
    // Through the session, as every write of ours: the loop detector compares the next capture
    // with the text, and the notice of the new owner shows our own content, which is passed on
    // uncaptured (no clip, no sound, the list as it is).
    ClipboardSession session(writer_, capture_);
    session.TakeOverAfter(goneTime);
    if (content.picture) {
        session.PutPicture(*content.picture);
        return;
    }
    session.Open();
    if (content.rtf) session.PutRtf(*content.rtf);
    if (content.text) session.PutText(*content.text);
    session.Close();
}

}  // namespace tessaro
