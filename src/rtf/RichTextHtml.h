#pragma once

#include <QTextDocument>
#include <string>

namespace tessaro {

// Rich text between HTML (what browsers copy and paste) and RTF (what clips keep).

// The RTF that RtfWriter writes for the document Qt reads from `html` (UTF-8): links, bold,
// italic, underline, colours, sizes, list marks with their indentation, paragraphs. Nothing the
// HTML refers to is loaded: no picture, style sheet or file, from disk or network. Empty when
// the HTML shows no text.
std::string RtfFromHtml(const std::string& html);

// An HTML document (UTF-8) showing what RtfReader reads from `rtf`.
std::string HtmlFromRtf(const std::string& rtf);

// `document` as an HTML document (UTF-8).
std::string HtmlFromDocument(const QTextDocument& document);

}  // namespace tessaro
