#pragma once

#include <string>

namespace tessaro {

// The text of a combined clip with `piece` joined on, the one rule of Combine Captures and
// Combine Selected: one line break between two pieces, and none added when the text so far
// already ends in one (LF or CR LF), so a piece's own closing break is never doubled. An empty
// piece adds nothing.
std::string JoinPiece(const std::string& combined, const std::string& piece);

}  // namespace tessaro
