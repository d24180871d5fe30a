/*
 * Fills the caller's font set with Arial in two sizes; only the list font asks for antialiasing.
 */
#include "context/AppFonts.h"

namespace tessaro {

void LoadFonts(AppFonts& fonts) {
    fonts.tipTitle = QFont(QStringLiteral("Arial"), 10, QFont::Bold);
    fonts.small = QFont(QStringLiteral("Arial"), 8, QFont::Bold);
    fonts.button = QFont(QStringLiteral("Arial"), 10);
    fonts.list = QFont(QStringLiteral("Arial"), 10);
    fonts.list.setStyleStrategy(QFont::PreferAntialias);
}

}  // namespace tessaro
