#pragma once

#include <string>

namespace tessaro {

// The Windows "HTML Format" text around a piece of HTML (UTF-8): the header with the byte
// offsets of the document and the fragment, then "<html><body>" and the fragment. With a
// `sourceUrl` the header ends with "SourceURL:<address>" + CR LF, right before "<html><body>",
// which is where readers of the format look for the page address.
std::string WindowsHtmlFormat(const std::string& fragment, const std::string& sourceUrl);

// The piece of HTML inside a Windows "HTML Format" text: what lies between the header's
// StartFragment and EndFragment offsets, and inside that piece's own header when it has one.
// HTML without such a header (or with offsets that do not fit it) is returned whole.
std::string HtmlFragment(const std::string& windowsHtml);

// The page address written into HTML itself: a comment such as <!--SourceURL: https://...-->,
// or a "SourceURL:" header line of HTML that came from a Windows clipboard. Empty when none.
std::string SourceUrlInHtml(const std::string& html);

}  // namespace tessaro
