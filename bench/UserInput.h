#pragma once

#include <string>

// The X types, without Xlib.h: its macros (Bool, Status) must not reach Qt headers included
// after this one.
struct _XDisplay;

namespace tessaro::bench {

// A place in one of the program's windows, in the window's own coordinates (its top left corner
// is 0, 0).
struct Place {
    int x;
    int y;
};

// What a person does at the program's windows, through xdotool on the display DISPLAY names.
// Each call returns once xdotool has sent the events.

// Moves the pointer to the place; returns once it is there.
bool PointAt(_XDisplay* display, unsigned long window, Place place);
// Clicks the left button where the pointer is.
bool Click();
// Moves the pointer to the place and clicks the left button there.
bool ClickAt(_XDisplay* display, unsigned long window, Place place);
// Presses keys on whatever has the keyboard focus: xdotool's names, "ctrl+a", "Return".
bool PressKeys(const std::string& keys);
// Types the text on whatever has the keyboard focus.
bool TypeText(const std::string& text);

// The window that has the keyboard focus.
unsigned long FocusedWindow(_XDisplay* display);
// The colour (0xRRGGBB) of a place of the window as it is drawn now.
unsigned long PixelAt(_XDisplay* display, unsigned long window, Place place);
// Whether two colours differ by at most `tolerance` in each channel.
bool ColourNear(unsigned long colour, unsigned long wanted, int tolerance = 8);

}  // namespace tessaro::bench
