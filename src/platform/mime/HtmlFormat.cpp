/*
 * Converts between plain HTML and the clipboard text that carries it behind a header of byte
 * offsets. WindowsHtmlFormat writes header and document around a fragment, HtmlFragment cuts the
 * fragment back out by those offsets, and SourceUrlInHtml looks for a page address in the text.
 * The functions keep no state, and offsets count bytes, so the text must already be in its final
 * encoding when it is wrapped.
 */
#include "platform/mime/HtmlFormat.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string_view>

#include "platform/mime/TextDecoding.h"

namespace tessaro {
namespace {

// Kept as arrays, not pointers, so that sizeof minus the closing zero gives the length used in the
// offset sums.
constexpr char kDocumentStart[] = "<html><body>\r\n<!--StartFragment-->";
constexpr char kDocumentEnd[] = "<!--EndFragment-->\r\n</body>\r\n</html>";
// Lower case because it is compared with lowered text.
constexpr char kSourceKey[] = "sourceurl:";

std::string Offset(std::size_t value) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%010zu", value);
    return digits;
}

// Works byte by byte and keeps the length, so a position found in the lowered copy is valid in the
// original too.
std::string Lowered(const std::string& text) {
    std::string lowered = text;
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

// An address has no line breaks (it would end the header line) and no blanks around it.
std::string CleanAddress(const std::string& address) {
    std::string clean;
    for (const char c : address)
        if (c != '\r' && c != '\n') clean.push_back(c);
    return FirstLine(clean);
}

// The number of a header line "key:0000000123" before the first tag; npos when there is none.
std::size_t HeaderNumber(std::string_view text, std::string_view key) {
    const std::size_t headerEnd = std::min(text.find('<'), text.size());
    for (std::size_t line = 0; line < headerEnd;) {
        // Keys count only at the start of a line, and their case must match.
        if (text.compare(line, key.size(), key) == 0) {
            std::size_t value = 0;
            std::size_t at = line + key.size();
            // Reading stops after twelve digits, which keeps the value below 10^12 and clear of
            // overflow in a 64-bit size_t.
            const std::size_t digitsEnd = std::min(at + 12, headerEnd);
            for (; at < digitsEnd && std::isdigit(static_cast<unsigned char>(text[at])); ++at)
                value = value * 10 + static_cast<std::size_t>(text[at] - '0');
            // A key without a digit right behind it counts as missing, so "StartFragment:-1" gives
            // npos.
            return at == line + key.size() ? std::string::npos : value;
        }
        const std::size_t end = text.find('\n', line);
        if (end == std::string::npos) break;
        line = end + 1;
    }
    return std::string::npos;
}

}  // namespace

std::string HtmlFragment(const std::string& windowsHtml) {
    std::string_view html = windowsHtml;
    // HTML passed on from a Windows clipboard carries a header of its own inside ours.
    for (;;) {
        const std::size_t start = HeaderNumber(html, "StartFragment:");
        const std::size_t end = HeaderNumber(html, "EndFragment:");
        // The order matters: start > end is ruled out before the subtraction could wrap. A range
        // covering the whole text also stops the loop, as it would yield the same view for ever;
        // any other range makes the view shorter.
        if (start == std::string::npos || end == std::string::npos || start > end ||
            end > html.size() || end - start == html.size())
            break;
        // Offsets of an inner header count from the start of the inner piece, which is where the
        // narrowed view now begins.
        html = html.substr(start, end - start);
    }
    return std::string(html);
}

std::string WindowsHtmlFormat(const std::string& fragment, const std::string& sourceUrl) {
    const std::string address = CleanAddress(sourceUrl);
    const std::string sourceLine = address.empty() ? "" : "SourceURL:" + address + "\r\n";
    // Every offset has ten digits, so the header's length is known before the offsets are.
    const std::string zero = Offset(0);
    const std::size_t headerLength =
        ("Version:0.9\r\nStartHTML:" + zero + "\r\nEndHTML:" + zero + "\r\nStartFragment:" + zero +
         "\r\nEndFragment:" + zero + "\r\n" + sourceLine)
            .size();
    // For the fragment "<b>x</b>" without an address the header takes 105 bytes: StartHTML is 105,
    // StartFragment 105 + 34 = 139, EndFragment 147 and EndHTML 147 + 36 = 183.
    const std::size_t startHtml = headerLength;
    const std::size_t startFragment = startHtml + sizeof kDocumentStart - 1;
    const std::size_t endFragment = startFragment + fragment.size();
    const std::size_t endHtml = endFragment + sizeof kDocumentEnd - 1;
    return "Version:0.9\r\nStartHTML:" + Offset(startHtml) + "\r\nEndHTML:" + Offset(endHtml) +
           "\r\nStartFragment:" + Offset(startFragment) + "\r\nEndFragment:" + Offset(endFragment) +
           "\r\n" + sourceLine + kDocumentStart + fragment + kDocumentEnd;
}

std::string SourceUrlInHtml(const std::string& html) {
    const std::string lowered = Lowered(html);
    // A comment: <!-- SourceURL: address -->
    for (std::size_t open = lowered.find("<!--"); open != std::string::npos;
         open = lowered.find("<!--", open + 4)) {
        const std::size_t close = lowered.find("-->", open + 4);
        if (close == std::string::npos) break;
        const std::size_t key = lowered.find_first_not_of(" \t\r\n", open + 4);
        // An empty or unfinished comment fails key < close, also when key is npos. The key text
        // holds no "-->", so a match ends at or before close and the length below cannot wrap.
        if (key < close && lowered.compare(key, sizeof kSourceKey - 1, kSourceKey) == 0) {
            const std::size_t begin = key + sizeof kSourceKey - 1;
            // The first comment with the key decides, even if its address is empty.
            return CleanAddress(html.substr(begin, close - begin));
        }
    }
    // A line of a Windows format header, which comes before the first tag: SourceURL:address
    for (std::size_t line = 0; line < lowered.size() && lowered[line] != '<';) {
        if (lowered.compare(line, sizeof kSourceKey - 1, kSourceKey) == 0) {
            const std::size_t begin = line + sizeof kSourceKey - 1;
            return FirstLine(html.substr(begin));
        }
        const std::size_t end = lowered.find('\n', line);
        if (end == std::string::npos) break;
        line = end + 1;
    }
    return {};
}

}  // namespace tessaro
