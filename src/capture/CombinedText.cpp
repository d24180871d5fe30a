#include "capture/CombinedText.h"

namespace tessaro {

std::string JoinPiece(const std::string& combined, const std::string& piece) {
    if (piece.empty()) return combined;
    if (combined.empty()) return piece;
    // A CR LF ends in LF as well: either way the pieces are already on lines of their own.
    const bool endsInBreak = combined.back() == '\n';
    // LF, as the desktop's programs write line breaks.
    return combined + (endsInBreak ? "" : "\n") + piece;
}

}  // namespace tessaro
