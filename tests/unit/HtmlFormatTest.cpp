/*
 * Covers the way from HTML and loosely encoded clipboard bytes to UTF-8 text, and back out to the
 * Windows HTML format. WindowsHtmlFormat puts a header of byte offsets and an optional source
 * address before the document; HtmlFragment and SourceUrlInHtml read such a header again, or cope
 * with HTML that has none. The helpers read the format independently of those readers, so a
 * mistake shared by writer and reader still shows. The last tests turn UTF-16, UTF-8 and Latin-1
 * bytes into UTF-8.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/mime/HtmlFormat.h"
#include "platform/mime/TextDecoding.h"

namespace tessaro {
namespace {

// The number starts after the line break, the key and the colon, hence key.size() + 3: for
// "StartHTML" that is 12 bytes past the match. It is a fixed field of ten digits with leading
// zeros.
std::size_t HeaderOffset(const std::string& format, const std::string& key) {
    const std::size_t at = format.find("\r\n" + key + ":");
    EXPECT_NE(at, std::string::npos) << key;
    return std::stoul(format.substr(at + key.size() + 3, 10));
}

// What a reader of the Windows format takes as the page address: everything from after
// "SourceURL:" up to "<html><body>".
std::string AddressAsReadOnWindows(const std::string& format) {
    // The 10 is the length of "SourceURL:". The line break before the document stays in the
    // result, which lets a test see exactly what stands between the address and <html>.
    const std::size_t key = format.find("SourceURL:");
    if (key == std::string::npos) return {};
    const std::size_t begin = key + 10;
    const std::size_t end = format.find("<html><body>", begin);
    return end == std::string::npos ? std::string() : format.substr(begin, end - begin);
}

// Offsets count bytes, not characters, so the fragment with umlauts and a euro sign would expose a
// writer that counts letters. For the empty fragment StartFragment and EndFragment are equal.
TEST(WindowsHtmlFormat, OffsetsPointAtTheDocumentAndTheFragment) {
    for (const std::string fragment : {"<b>Grüße</b> €", "", "<p>a</p>\r\n<p>b</p>"}) {
        for (const std::string address : {"https://example.org/page?q=1", ""}) {
            SCOPED_TRACE(fragment + " | " + address);
            const std::string format = WindowsHtmlFormat(fragment, address);
            EXPECT_EQ(format.rfind("Version:0.9\r\n", 0), 0u);
            EXPECT_EQ(format.compare(HeaderOffset(format, "StartHTML"), 12, "<html><body>"), 0);
            const std::size_t start = HeaderOffset(format, "StartFragment");
            EXPECT_EQ(format.substr(start, HeaderOffset(format, "EndFragment") - start), fragment);
            EXPECT_EQ(HeaderOffset(format, "EndHTML"), format.size());
            EXPECT_EQ(format.compare(format.size() - 7, 7, "</html>"), 0);
        }
    }
}

// Outer blanks and line breaks are dropped while the blank inside "a b" stays. An address with
// nothing left after that, such as " \r\n", gets no SourceURL line at all.
TEST(WindowsHtmlFormat, TheAddressLineEndsRightBeforeTheDocument) {
    EXPECT_EQ(AddressAsReadOnWindows(WindowsHtmlFormat("<p>x</p>", "https://example.org/a b")),
              "https://example.org/a b\r\n");
    // A line break inside the address would end the header line early.
    EXPECT_EQ(AddressAsReadOnWindows(WindowsHtmlFormat("x", " https://a.example/\r\nq=1 ")),
              "https://a.example/q=1\r\n");
    EXPECT_EQ(WindowsHtmlFormat("<p>x</p>", "").find("SourceURL:"), std::string::npos);
    EXPECT_EQ(WindowsHtmlFormat("<p>x</p>", " \r\n").find("SourceURL:"), std::string::npos);
}

// Unwrapping goes on while the piece found has a header of its own, so HTML wrapped twice comes
// back as plain "<b>x</b>".
TEST(HtmlFragment, TakesThePieceTheHeaderPointsAtOrTheWholeHtml) {
    for (const std::string fragment : {"<b>Grüße</b> <a href=\"x\">€</a>", "", "<p>a</p>\r\n"})
        for (const std::string address : {"https://example.org/page", ""})
            EXPECT_EQ(HtmlFragment(WindowsHtmlFormat(fragment, address)), fragment) << fragment;
    // HTML a Windows clipboard passed on with its header, inside our own.
    EXPECT_EQ(HtmlFragment(WindowsHtmlFormat(WindowsHtmlFormat("<b>x</b>", "https://w.example/"),
                                             "https://w.example/")),
              "<b>x</b>");
    struct Case {
        std::string html;
        std::string fragment;
    };
    // Offsets count from the first byte of the text, header included. In the case with 2 and 5
    // they point into the word "StartFragment" itself, and bytes 2 to 4 of it are "art". Where
    // they cannot be used, the input comes back unchanged; the 23-digit number must be rejected
    // and not wrap round to a small offset.
    const Case cases[] = {
        // What browsers on Linux put under text/html has no header.
        {"<meta charset='utf-8'><b>bold</b>", "<meta charset='utf-8'><b>bold</b>"},
        {"", ""},
        {"StartFragment:0000000002\r\nEndFragment:0000000005\r\n", "art"},
        // Offsets that do not fit the text, or one of them missing: the whole text.
        {"StartFragment:0000000040\r\nEndFragment:0000009999\r\n<b>x</b>",
         "StartFragment:0000000040\r\nEndFragment:0000009999\r\n<b>x</b>"},
        {"StartFragment:0000000009\r\nEndFragment:0000000003\r\n<b>x</b>",
         "StartFragment:0000000009\r\nEndFragment:0000000003\r\n<b>x</b>"},
        {"StartFragment:0000000002\r\n<b>x</b>", "StartFragment:0000000002\r\n<b>x</b>"},
        {"StartFragment:\r\nEndFragment:0000000003\r\n<b>",
         "StartFragment:\r\nEndFragment:0000000003\r\n<b>"},
        // Only the header counts, never the page's own text.
        {"<p>\nStartFragment:0000000001\nEndFragment:0000000002\n</p>",
         "<p>\nStartFragment:0000000001\nEndFragment:0000000002\n</p>"},
        {"StartFragment:99999999999999999999999\nEndFragment:1\n<b>",
         "StartFragment:99999999999999999999999\nEndFragment:1\n<b>"},
    };
    for (const Case& c : cases) EXPECT_EQ(HtmlFragment(c.html), c.fragment) << c.html;
}

// The key is matched without regard to case and blanks around the address are dropped. A comment
// that is never closed gives no address.
TEST(SourceUrlInHtml, FindsTheAddressInACommentOrAWindowsHeader) {
    struct Case {
        std::string html;
        std::string address;
    };
    const Case cases[] = {
        {"<!--SourceURL: https://a.example/x-->", "https://a.example/x"},
        {"<meta charset='utf-8'><!-- sourceurl:https://b.example/ -->\n<p>hi</p>",
         "https://b.example/"},
        {"<!--StartFragment--><p>x</p><!--SourceURL:https://c.example/ü-->", "https://c.example/ü"},
        {"Version:0.9\r\nStartHTML:0000000105\r\nSourceURL:https://d.example/p\r\n<html><body>x",
         "https://d.example/p"},
        // Only markup says where the HTML came from, never the text of the page.
        {"<p>\nSourceURL:https://e.example/</p>", ""},
        {"<!--SourceURL: https://f.example/", ""},
        {"<p>plain</p>", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(SourceUrlInHtml(c.html), c.address) << c.html;
}

// Writes the low byte of each unit first whatever the byte order of the machine. The length given
// for the mark and the push_back calls keep zero bytes, which make up half of any ASCII text in
// UTF-16.
std::string Utf16Le(const std::u16string& text, bool withMark) {
    std::string bytes = withMark ? std::string("\xFF\xFE", 2) : std::string();
    for (const char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

TEST(BrowserText, DecodesUtf16AndKeepsUtf8) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    // UTF-16 must be recognised with and without a byte order mark, and the mark FE FF switches to
    // high byte first. Zero bytes at the end are dropped in both encodings. Literals with zeros
    // inside need an explicit length, or they would end at the first one.
    const Case cases[] = {
        {Utf16Le(u"https://moz.example/ü\nTitle", false), "https://moz.example/ü\nTitle"},
        {Utf16Le(u"https://moz.example/€", true), "https://moz.example/€"},
        {std::string("\xFE\xFF\x00h\x00i", 6), "hi"},
        {Utf16Le(u"x", false) + std::string(2, '\0'), "x"},
        {"https://chrome.example/ü", "https://chrome.example/ü"},
        {std::string("abc\0\0", 5), "abc"},
    };
    for (const Case& c : cases) EXPECT_EQ(BrowserTextToUtf8(c.bytes), c.text) << c.text;
    EXPECT_EQ(FirstLine(BrowserTextToUtf8(Utf16Le(u" https://m.example/ \r\nTitle", false))),
              "https://m.example/");
}

TEST(LooseText, KeepsUtf8AndReadsEverythingElseAsLatin1) {
    // The literal is split because "e" is a hex digit and would otherwise be read as part of the
    // \xDF escape.
    EXPECT_EQ(LooseTextToUtf8("Gr\xFC\xDF"
                              "e"),
              "Grüße");
    EXPECT_EQ(LooseTextToUtf8("Grüße €"), "Grüße €");
    // Not UTF-8: an overlong form, a surrogate, a cut sequence, a stray continuation byte.
    for (const std::string bad : {"\xC0\xAF", "\xED\xA0\x80", "a\xE2\x82", "\x80x"})
        EXPECT_FALSE(IsValidUtf8(bad)) << bad;
    EXPECT_TRUE(IsValidUtf8("\xF0\x9F\x98\x80 \xEF\xBF\xBF"));
    // Invalid input is converted byte by byte, never in part: ED, A0 and 80 each become the
    // two-byte UTF-8 form of the Latin-1 character with that number.
    EXPECT_EQ(LooseTextToUtf8("\xED\xA0\x80"), "\xC3\xAD\xC2\xA0\xC2\x80");
}

}  // namespace
}  // namespace tessaro
