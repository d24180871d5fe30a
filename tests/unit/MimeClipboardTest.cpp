/*
 * Checks how MimeClipboard chooses among the targets a clipboard owner offers, decodes their bytes
 * and reports failure, with a scripted owner in place of a real one. A test fills the owner's
 * offers and switches, calls Formats, Text, RichText, Html or Picture, and compares status and
 * value, in places also the requests the owner recorded. The clipboard reads the owner through a
 * reference, so the owner must outlive it and a change to the script takes effect at the next
 * read. The last part builds PNG files by hand, as a picture near the size limits would be too big
 * to make for real.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/mime/MimeClipboard.h"
#include "support/TestHome.h"

namespace tessaro {
namespace {

using Status = ClipboardReadStatus;

// An owner that offers targets in a given order, refuses some and can stay silent.
class ScriptedOwner : public MimeSource {
  public:
    // Silence is tested before refusal because the two mean different things to the reader: after
    // NoAnswer it gives up, after Refused it may still try known names through Data.
    Status Targets(ReadDeadline, std::vector<std::string>& targets) override {
        targets.clear();
        if (silent) return Status::NoAnswer;
        if (!listsTargets) return Status::Refused;
        for (const auto& offer : offers) targets.push_back(offer.first);
        return Status::Got;
    }
    // The request is recorded before anything is decided, so asked also holds the targets that
    // were refused or left unanswered. A target that is not among the offers is refused just like
    // one in the refused set.
    Status Data(const std::string& target, ReadDeadline, std::size_t limit,
                TargetData& data) override {
        asked.push_back(target);
        limits.push_back(limit);
        if (silent || silentData) return Status::NoAnswer;
        if (refused.count(target)) return Status::Refused;
        for (const auto& offer : offers) {
            if (offer.first != target) continue;
            // Only the size is reported and the bytes are left out, so a caller can name the size
            // of what it did not get. A size equal to the limit still passes.
            if (offer.second.size() > limit) {
                data.offeredBytes = offer.second.size();
                return Status::TooLarge;
            }
            data.bytes = offer.second;
            return Status::Got;
        }
        return Status::Refused;
    }
    WindowId Owner() override { return 0x2a00007; }
    bool OwnedByThisProgram() override { return false; }

    // Targets lists the names in this order, so a test can put a less wanted target first and see
    // that the reader does not simply take the first one.
    std::vector<std::pair<std::string, std::string>> offers;
    std::set<std::string> refused;
    // When false, only the listing is refused; Data still serves the offers.
    bool listsTargets = true;
    bool silent = false;      // answers nothing at all
    bool silentData = false;  // lists its targets, then hands over nothing
    // Grows over all reads made through one owner and is never cleared.
    std::vector<std::string> asked;
    std::vector<std::size_t> limits;  // the limit each Data request gave
};

std::string Encoded(const QImage& picture, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer must be open for writing before save. If saving fails, the test is marked failed
    // and the bytes returned are of no use to the cases built on them.
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(picture.save(&buffer, format));
    return bytes.toStdString();
}

QImage Sample(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    // One red corner on an even ground shows a picture that was decoded upside down or with red
    // and blue swapped; the size alone would not.
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    return picture;
}

// The address a reader of the Windows format finds: from "SourceURL:" to "<html><body>".
std::string SourceUrlOf(const std::string& format) {
    const std::size_t key = format.find("SourceURL:");
    if (key == std::string::npos) return {};
    const std::size_t end = format.find("<html><body>", key);
    // 10 is the length of the key itself. The line end before the html tag stays in the result: in
    // "SourceURL:a\r\n" the tag begins at 13, so 13 - 10 = 3 characters come back, "a\r\n". The
    // expected addresses below end in \r\n for this reason.
    return format.substr(key + 10, end - key - 10);
}

std::string FragmentOf(const std::string& format) {
    // 20 is the length of the start marker, which has to be present. The end marker is searched
    // from the back, so HTML that itself contains such a marker is still returned whole.
    const std::size_t begin = format.find("<!--StartFragment-->") + 20;
    return format.substr(begin, format.rfind("<!--EndFragment-->") - begin);
}

TEST(MimeClipboard, FormatsNameWhatTheTargetsHold) {
    struct Case {
        std::vector<std::string> targets;
        std::vector<ClipboardFormat> formats;
        bool othersOffered;
        int priorityOfText;  // what GetPriorityClipboardFormat({CF_TEXT}) says
    };
    using F = ClipboardFormat;
    // TARGETS and TIMESTAMP describe the clipboard and count neither as a format nor as something
    // else on offer. Several names for one kind give one format, as in the first case, where four
    // text targets become a single Text. The priority is 1, the value of CF_TEXT, when text is
    // there, -1 when only other things are, and 0 when the clipboard is empty.
    const Case cases[] = {
        {{"TARGETS", "TIMESTAMP", "UTF8_STRING", "STRING", "TEXT", "COMPOUND_TEXT"},
         {F::Text},
         false,
         1},
        {{"text/html", "text/x-moz-url-priv", "text/plain;charset=utf-8"},
         {F::Html, F::Text},
         true,
         1},
        {{"TARGETS", "application/rtf", "text/richtext"}, {F::RichText}, false, -1},
        {{"image/png", "image/bmp", "TARGETS"}, {F::Picture}, false, -1},
        {{"TARGETS", "x-special/gnome-copied-files"}, {}, true, -1},
        {{"image/x-unknown-picture"}, {}, true, -1},
        {{}, {}, false, 0},
    };
    for (const Case& c : cases) {
        ScriptedOwner owner;
        for (const std::string& target : c.targets) owner.offers.push_back({target, "x"});
        MimeClipboard clipboard(owner);
        const auto read = clipboard.Formats(100);
        ASSERT_TRUE(read.Got());
        EXPECT_EQ(read.value.formats, c.formats) << c.targets.size();
        EXPECT_EQ(read.value.othersOffered, c.othersOffered) << c.targets.size();
        EXPECT_EQ(PriorityClipboardFormat(read.value, {F::Text}), c.priorityOfText);
    }
}

TEST(MimeClipboard, APasswordManagersHintMarksTheCopySecret) {
    struct Case {
        const char* what;
        std::string hint;  // empty: no hint offered
        bool refused;
        bool secret;
    };
    // A hint that is offered but refused still marks the copy secret, because the doubt is settled
    // in favour of secrecy. A hint that can be read counts only when it says secret, so "public"
    // leaves the copy unmarked.
    const Case cases[] = {
        {"no hint", "", false, false},
        {"the hint says secret", "secret", false, true},
        {"another hint", "public", false, false},
        {"a hint the owner will not hand over", "secret", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedOwner owner;
        owner.offers = {{"TARGETS", ""}, {"UTF8_STRING", "hunter2"}};
        if (!c.hint.empty()) owner.offers.push_back({"x-kde-passwordManagerHint", c.hint});
        if (c.refused) owner.refused.insert("x-kde-passwordManagerHint");
        MimeClipboard clipboard(owner);
        const auto read = clipboard.Formats(100);
        ASSERT_TRUE(read.Got());
        EXPECT_EQ(read.value.markedSecret, c.secret);
        // The hint is known to the reader and must not be reported as a foreign format.
        EXPECT_FALSE(read.value.othersOffered);
    }
}

TEST(MimeClipboard, TextPrefersUtf8AndDecodesTheOtherTargets) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> offers;
        std::string text;
        std::string targetAsked;
    };
    // In the first case STRING is listed first, yet UTF8_STRING wins, as Latin-1 has no euro sign.
    // FC and DF are the Latin-1 bytes of ü and ß; the literal is split after them because a
    // following e would be read as another hex digit. Bare text/plain is decoded as UTF-8 here. An
    // empty text is a successful read with an empty value, not a missing one.
    const Case cases[] = {
        {{{"STRING",
           "Gr\xFC\xDF"
           "e"},
          {"UTF8_STRING", "Grüße €"}},
         "Grüße €",
         "UTF8_STRING"},
        {{{"text/plain", "plain"}, {"text/plain;charset=UTF-8", "Grüße"}},
         "Grüße",
         "text/plain;charset=UTF-8"},
        {{{"STRING",
           "Gr\xFC\xDF"
           "e"}},
         "Grüße",
         "STRING"},
        {{{"text/plain", "Grüße"}}, "Grüße", "text/plain"},
        // A Windows text ends at its first zero byte.
        {{{"UTF8_STRING", std::string("abc\0def", 7)}}, "abc", "UTF8_STRING"},
        {{{"UTF8_STRING", ""}}, "", "UTF8_STRING"},
    };
    for (const Case& c : cases) {
        ScriptedOwner owner;
        owner.offers = c.offers;
        MimeClipboard clipboard(owner);
        const auto read = clipboard.Text(100);
        ASSERT_TRUE(read.Got()) << c.text;
        EXPECT_EQ(read.value, c.text);
        // Exactly one request is made, under the owner's own spelling of the name: the choice
        // comes from the list and not from trying targets in turn.
        EXPECT_EQ(owner.asked, std::vector<std::string>{c.targetAsked});
    }
}

TEST(MimeClipboard, ARefusedTargetGivesWayToTheNextOne) {
    ScriptedOwner owner;
    owner.offers = {{"UTF8_STRING", "utf8"}, {"STRING", "latin"}};
    owner.refused = {"UTF8_STRING"};
    MimeClipboard clipboard(owner);
    // A refusal moves the read on to the next text target, unlike silence, which ends it.
    EXPECT_EQ(clipboard.Text(100).value, "latin");

    owner.refused = {"UTF8_STRING", "STRING"};
    // Text was listed but could not be had, so the status is Refused. Rich text was never listed
    // and is NotOffered, which lets a caller tell a failed read from an absent format.
    EXPECT_EQ(clipboard.Text(100).status, Status::Refused);
    EXPECT_EQ(clipboard.RichText(100).status, Status::NotOffered);
}

TEST(MimeClipboard, AnOwnerThatDoesNotListItsTargetsIsAskedForEach) {
    ScriptedOwner owner;
    owner.listsTargets = false;
    owner.offers = {{"text/plain", "found"}};
    MimeClipboard clipboard(owner);
    // Without a list the reader tries the names it knows, and text/plain is the one that answers.
    // When none of them does, as for rich text, the result is NotOffered. Formats has nothing to
    // try, so the refusal of the list becomes its own status.
    EXPECT_EQ(clipboard.Text(100).value, "found");
    EXPECT_EQ(clipboard.RichText(100).status, Status::NotOffered);
    EXPECT_EQ(clipboard.Formats(100).status, Status::Refused);
}

TEST(MimeClipboard, ASilentOwnerEndsEveryReadWithNoAnswer) {
    for (const bool listsThenFallsSilent : {false, true}) {
        ScriptedOwner owner;
        owner.offers = {{"UTF8_STRING", "t"},
                        {"STRING", "t"},
                        {"text/rtf", "r"},
                        {"text/html", "<p>"},
                        {"text/x-moz-url-priv", "u"},
                        {"image/png", "p"},
                        {"image/bmp", "b"}};
        // Two kinds of silence: in the first round the request for the list gets no answer, in the
        // second the list arrives and the data does not.
        owner.silent = !listsThenFallsSilent;
        owner.silentData = listsThenFallsSilent;
        MimeClipboard clipboard(owner);
        SCOPED_TRACE(listsThenFallsSilent);
        EXPECT_EQ(clipboard.Text(100).status, Status::NoAnswer);
        EXPECT_EQ(clipboard.RichText(100).status, Status::NoAnswer);
        EXPECT_EQ(clipboard.Html(100).status, Status::NoAnswer);
        EXPECT_EQ(clipboard.Picture(100).status, Status::NoAnswer);
        // Once an owner has not answered, the read does not ask it for anything else.
        EXPECT_EQ(owner.asked.size(), listsThenFallsSilent ? 4u : 0u);
    }
}

TEST(MimeClipboard, HtmlCarriesThePageAddressTheBrowserGave) {
    struct Case {
        const char* browser;
        std::vector<std::pair<std::string, std::string>> offers;
        std::set<std::string> refused;
        std::string fragment;
        std::string sourceUrl;  // as read from the Windows format
    };
    const std::string html = "<meta charset=\"utf-8\"><b>Grüße</b>";
    // Firefox sends the address as UTF-16 with the page title on a second line, and only the first
    // line may reach the result. When the owner refuses the address target, the comment inside the
    // HTML is used instead, and that comment stays in the fragment. In the last case the bytes FF
    // FE mark the HTML as little-endian UTF-16; they are dropped and the rest becomes UTF-8.
    const Case cases[] = {
        {"Firefox",
         {{"text/html", html},
          {"text/x-moz-url-priv", test::Utf16Le(u"https://moz.example/seite?ä=1\nTitle")}},
         {},
         html,
         "https://moz.example/seite?ä=1\r\n"},
        {"Chromium",
         {{"text/html", html}, {"chromium/x-source-url", "https://chrome.example/p"}},
         {},
         html,
         "https://chrome.example/p\r\n"},
        {"a comment in the HTML",
         {{"text/html", "<!--SourceURL:https://c.example/--><i>x</i>"}},
         {},
         "<!--SourceURL:https://c.example/--><i>x</i>",
         "https://c.example/\r\n"},
        {"a refused address, then the comment",
         {{"text/html", "<!--SourceURL:https://c.example/--><i>x</i>"},
          {"text/x-moz-url-priv", "https://moz.example/"}},
         {"text/x-moz-url-priv"},
         "<!--SourceURL:https://c.example/--><i>x</i>",
         "https://c.example/\r\n"},
        {"no address", {{"text/html", "<p>x</p>"}}, {}, "<p>x</p>", ""},
        {"UTF-16 HTML",
         {{"text/html", "\xFF\xFE" + test::Utf16Le(u"<p>€</p>")}},
         {},
         "<p>€</p>",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.browser);
        ScriptedOwner owner;
        owner.offers = c.offers;
        owner.refused = c.refused;
        MimeClipboard clipboard(owner);
        const auto read = clipboard.Html(100);
        ASSERT_TRUE(read.Got());
        EXPECT_EQ(FragmentOf(read.value), c.fragment);
        EXPECT_EQ(SourceUrlOf(read.value), c.sourceUrl);
    }
}

TEST(MimeClipboard, RichTextComesFromAnyRtfTargetUpToItsFirstZeroByte) {
    ScriptedOwner owner;
    // The explicit length 16 keeps the zero byte in the string: 11 characters of RTF, the zero and
    // 4 of junk. Without it the string would end at the zero and the cut would not be tested.
    owner.offers = {{"application/rtf", std::string("{\\rtf1 app}\0junk", 16)}};
    MimeClipboard clipboard(owner);
    EXPECT_EQ(clipboard.RichText(100).value, "{\\rtf1 app}");

    // Added last, yet text/rtf is preferred to application/rtf.
    owner.offers.push_back({"text/rtf", "{\\rtf1 text}"});
    EXPECT_EQ(clipboard.RichText(100).value, "{\\rtf1 text}");
    // Rich text alone is not turned into plain text.
    EXPECT_EQ(clipboard.Text(100).status, Status::NotOffered);
}

TEST(MimeClipboard, PictureIsDecodedFromTheFirstTargetThatHoldsOne) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> offers;
        Status status;
    };
    // A target that does not decode gives way to the next, so the BMP rescues the damaged PNG. The
    // decoder goes by the bytes and not by the name, so a PNG offered as image/jpeg still loads.
    // If nothing decodes, the status is Refused, since a picture was offered.
    const Case cases[] = {
        {"PNG", {{"image/png", Encoded(Sample(7, 5), "PNG")}}, Status::Got},
        {"BMP", {{"image/bmp", Encoded(Sample(7, 5), "BMP")}}, Status::Got},
        {"a damaged PNG beside a BMP",
         {{"image/png", "\x89PNG broken"}, {"image/bmp", Encoded(Sample(7, 5), "BMP")}},
         Status::Got},
        {"a PNG labelled JPEG", {{"image/jpeg", Encoded(Sample(7, 5), "PNG")}}, Status::Got},
        {"only a damaged picture", {{"image/png", "\x89PNG broken"}}, Status::Refused},
        {"no picture", {{"UTF8_STRING", "text"}}, Status::NotOffered},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedOwner owner;
        owner.offers = c.offers;
        MimeClipboard clipboard(owner);
        const auto read = clipboard.Picture(100);
        EXPECT_EQ(read.status, c.status);
        // The other cases have no picture whose size and corner could be compared.
        if (c.status != Status::Got) continue;
        EXPECT_EQ(read.value.size(), QSize(7, 5));
        EXPECT_EQ(read.value.pixel(0, 0), qRgb(255, 0, 0));
    }
}

// The CRC of a PNG chunk: over its type and data.
std::uint32_t PngCrc(const std::string& typeAndData) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : typeAndData) {
        crc ^= byte;
        // 0 - (crc & 1) is all ones when the lowest bit is set and zero otherwise, so the
        // polynomial is mixed in only for a set bit, without a branch.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

// PNG stores numbers with the highest byte first: 10000 is 0x2710 and gives 00 00 27 10.
std::string BigEndian(std::uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
            static_cast<char>(value >> 8), static_cast<char>(value)};
}

// The first bytes of a PNG of that size: a sound header, then pixel data cut short. Only a
// reader that looks at the header first can tell its size without failing on the pixels.
std::string PngHeader(std::uint32_t width, std::uint32_t height, char bitDepth, char colourType) {
    // The header data is 4 bytes of width, 4 of height, one each for depth and colour type, and
    // three zeros for compression, filter and no interlacing. That makes the 13 written as its
    // length below.
    const std::string ihdr = std::string("IHDR") + BigEndian(width) + BigEndian(height) + bitDepth +
                             colourType + std::string(3, '\0');
    const std::string idat = "IDAT" + std::string(16, '\x55');
    // A chunk's length counts its data only, while its checksum covers the type as well. The
    // checksums have to be right, or a reader would reject the header for damage before it looked
    // at the size.
    return std::string("\x89PNG\r\n\x1a\n", 8) + BigEndian(13) + ihdr + BigEndian(PngCrc(ihdr)) +
           BigEndian(16) + idat + BigEndian(PngCrc(idat));
}

// Pictures beyond 100 megapixels or 400 MB decoded are refused as soon as their header tells
// their size, so their pixels are never allocated; at the limit they are decoded (and here fail
// on their cut pixel data).
TEST(MimeClipboard, APictureBeyondTheLimitsIsRefusedFromItsHeaderBeforeDecoding) {
    struct Case {
        const char* what;
        std::string target;
        std::string bytes;
        Status status;
    };
    // Status tells the two outcomes apart: TooLarge means the size was refused, Refused means it
    // was accepted and decoding then failed. 10001 * 10000 is 10000 pixels over the limit. 8000 *
    // 8000 pixels take 8 bytes each at 16 bits per channel, 512 million in all, but only 4 each at
    // 8 bits, 256 million, so the same dimensions fall on both sides of the byte limit.
    const std::vector<Case> cases = {
        {"PNG of exactly 100 megapixels", "image/png", PngHeader(10000, 10000, 8, 2),
         Status::Refused},
        {"PNG one column wider", "image/png", PngHeader(10001, 10000, 8, 2), Status::TooLarge},
        {"16-bit RGBA PNG of 64 megapixels, 512 MB decoded", "image/png",
         PngHeader(8000, 8000, 16, 6), Status::TooLarge},
        {"8-bit RGBA PNG of 64 megapixels, 256 MB decoded", "image/png",
         PngHeader(8000, 8000, 8, 6), Status::Refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedOwner owner;
        owner.offers = {{c.target, c.bytes}};
        MimeClipboard clipboard(owner);
        const auto read = clipboard.Picture(100);
        EXPECT_EQ(read.status, c.status);
        EXPECT_TRUE(read.value.isNull());
    }
}

}  // namespace
}  // namespace tessaro
