#pragma once

#include <chrono>

#include "platform/mime/MimeSource.h"

namespace tessaro {

// Reads what a program writes into the pipe `fd` until it closes its end, and closes `fd`. The
// deadline is for a program that does not answer: each piece that arrives gives the next one
// `pieceWait` from then, so a large content still flowing is read whole. NoAnswer when nothing
// more came in time; TooLarge, read no further, beyond `limit` bytes (`offeredBytes` then says
// how much came at least).
ClipboardReadStatus ReadPipe(int fd, ReadDeadline deadline, std::size_t limit, TargetData& data,
                             std::chrono::milliseconds pieceWait = std::chrono::seconds(1));

}  // namespace tessaro
