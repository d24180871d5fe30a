#pragma once

#include <string>

namespace tessaro {

class App;

// Hands a web address (http, https, ftp, mailto) to the desktop; anything else is refused. true
// when it was handed over.
bool OpenWebAddress(App& app, const std::string& address);

// Opens the web source of the list's current line (its second column, which `currentIndex`
// takes over). A column that does not start with "http", or is no web address, shows `refusal`
// in a box instead.
void OpenSourceOfCurrentLine(App& app, const std::string& refusal);

// The refusals of the menu item and of the note box's "Open URL" button.
inline constexpr const char* kNotAUrl = "Sorry, that source is not a valid URL";
inline constexpr const char* kNotAUrlFromNote =
    "Sorry, but that source does not appear to be a valid URL";

}  // namespace tessaro
