#pragma once

#include <string>

namespace tessaro {

class App;

// The web view of the "Online Help" tab shows local pages written into one temporary page in
// the data folder.

// The temporary page holds "<body></body>" and the web view shows it.
void ShowEmptyWebPage(App& app);
// Writes `page` and a line feed into the temporary page and shows it.
void WriteWebPage(App& app, const std::string& page);
// The about page: the logo is written beside the temporary page, then the page itself.
void ShowAboutPage(App& app);
// The help page shipped with the program, with the vendor's site as its link for more.
void ShowHelpPage(App& app);
// A web address clicked in the text panel or the web view opens in the user's program for it
// (http, https, ftp and mailto only; "www." stands for http). An address longer than 2048
// characters is refused with a message.
void OpenClickedLink(App& app, const std::string& link);
// The about page's HTML (one line).
std::string AboutPageHtml();

}  // namespace tessaro
