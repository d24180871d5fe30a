#pragma once

#include <QFont>

namespace tessaro {

// The fonts of the main window, loaded once at start-up. "Arial" resolves to a metric-compatible
// face (Liberation Sans) where Arial itself is not installed.
struct AppFonts {
    QFont tipTitle;  // Arial 10 bold: tooltip titles, and the caption-width test
    QFont small;     // Arial 8 bold: status line, tab titles, collecting indicator
    QFont button;    // Arial 10: button captions
    QFont list;      // Arial 10 with font smoothing: the clip list and the text editor
};

void LoadFonts(AppFonts& fonts);

}  // namespace tessaro
