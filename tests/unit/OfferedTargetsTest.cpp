/*
 * Checks that OfferedTargets turns clipboard content into the right target names and bytes, and
 * that MimeClipboard reads the same content back. The first tests look at Names and Bytes directly
 * and at the Latin-1 conversion behind two of the text targets. The last test closes the circle
 * through OfferAsOwner, which lets the reader see an offer as if another program owned the
 * clipboard. An offer has to outlive the owner wrapped around it, and the owner the clipboard that
 * reads it.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/mime/HtmlFormat.h"
#include "platform/mime/MimeClipboard.h"
#include "platform/mime/OfferedTargets.h"
#include "platform/mime/TextDecoding.h"

namespace tessaro {
namespace {

using Status = ClipboardReadStatus;

// The order counts, because the lists are compared with Names as they stand. The last two names
// carry Latin-1, the first three UTF-8.
const std::vector<std::string> kTextTargets = {"text/plain;charset=utf-8", "UTF8_STRING",
                                               "text/plain", "STRING", "TEXT"};
const std::vector<std::string> kRtfTargets = {"text/rtf", "application/rtf", "text/richtext"};

// The largest values are 36 * 7 = 252 and 22 * 11 = 242, so no channel wraps and no two pixels are
// alike. A shifted or mirrored picture therefore cannot compare equal.
QImage Sample() {
    QImage picture(37, 23, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb(x * 7, y * 11, 90));
    return picture;
}

// Our offer as another program on the desktop sees it: the names listed, the bytes handed over.
class OfferAsOwner : public MimeSource {
  public:
    explicit OfferAsOwner(const OfferedTargets& offer) : offer_(offer) {}
    Status Targets(ReadDeadline, std::vector<std::string>& targets) override {
        targets = offer_.Names();
        return Status::Got;
    }
    // The size limit is ignored, so a read through this owner never ends in TooLarge. A name that
    // the offer does not know gives a null pointer, which becomes a refusal.
    Status Data(const std::string& target, ReadDeadline, std::size_t, TargetData& data) override {
        const std::string* served = offer_.Bytes(target);
        if (!served) return Status::Refused;
        data.bytes = *served;
        return Status::Got;
    }
    WindowId Owner() override { return 0x3c00001; }
    bool OwnedByThisProgram() override { return true; }

  private:
    const OfferedTargets& offer_;
};

TEST(OfferedTargets, EachPartOfTheContentIsOfferedUnderItsNamesAndNothingElse) {
    struct Case {
        const char* what;
        ClipboardContent content;
        std::vector<std::string> names;
    };
    std::vector<std::string> textAndRtf = kTextTargets;
    textAndRtf.insert(textAndRtf.end(), kRtfTargets.begin(), kRtfTargets.end());
    // The four parts are text, rich text, picture and HTML, in that order. A text that is set but
    // empty is still offered, unlike one left out. A null picture cannot be encoded, so no name is
    // listed for it and no request for it can fail later.
    const Case cases[] = {
        {"text", {std::string("Grüße"), {}, {}, {}}, kTextTargets},
        {"empty text", {std::string(), {}, {}, {}}, kTextTargets},
        {"rich text", {{}, std::string("{\\rtf1 x}"), {}, {}}, kRtfTargets},
        {"text and rich text", {std::string("x"), std::string("{\\rtf1 x}"), {}, {}}, textAndRtf},
        {"rich text as HTML", {{}, {}, {}, std::string("<b>x</b>")}, {"text/html"}},
        {"picture", {{}, {}, Sample(), {}}, {"image/png"}},
        {"picture that cannot be encoded", {{}, {}, QImage(), {}}, {}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const OfferedTargets offer(c.content);
        EXPECT_EQ(offer.Names(), c.names);
        for (const std::string& name : c.names) EXPECT_NE(offer.Bytes(name), nullptr) << name;
        // Names not in the list must have no bytes either. The lower-case utf8_string shows that
        // names are matched by exact case; text/html is skipped in the one case that does offer
        // it.
        for (const char* other : {"TARGETS", "image/bmp", "text/html", "utf8_string"}) {
            if (std::find(c.names.begin(), c.names.end(), other) == c.names.end()) {
                EXPECT_EQ(offer.Bytes(other), nullptr) << other;
            }
        }
    }
}

TEST(OfferedTargets, TextIsUtf8ExceptForTheLatin1Targets) {
    ClipboardContent content;
    content.text = "Grüße € 1";
    content.rtf = "{\\rtf1\\ansi Gr\\'fc\\'dfe}";
    const OfferedTargets offer(content);
    for (const char* utf8 : {"text/plain;charset=utf-8", "UTF8_STRING", "text/plain"})
        EXPECT_EQ(*offer.Bytes(utf8), "Grüße € 1") << utf8;
    // The euro sign has no place in Latin-1 and becomes one question mark, while ü and ß become
    // the single bytes FC and DF.
    for (const char* latin1 : {"STRING", "TEXT"})
        EXPECT_EQ(*offer.Bytes(latin1),
                  "Gr\xFC\xDF"
                  "e ? 1")
            << latin1;
    // Rich text goes out byte for byte, its own escapes for ü and ß included.
    for (const std::string& rtf : kRtfTargets) EXPECT_EQ(*offer.Bytes(rtf), *content.rtf) << rtf;
}

TEST(OfferedTargets, Latin1HasOneQuestionMarkForEachCharacterItLacks) {
    struct Case {
        std::string utf8;
        std::string latin1;
    };
    // A0 and FF are the two ends of the upper Latin-1 range. The emoji takes four bytes in UTF-8
    // but yields one question mark. Broken input is counted by the byte instead: FF and FE give
    // two marks, and so do the two bytes of the unfinished character at the end. A zero byte is an
    // ordinary character and does not end the text.
    const Case cases[] = {
        {"plain ASCII\n\t~", "plain ASCII\n\t~"},
        {"\xC2\xA0¡ÿ", "\xA0\xA1\xFF"},
        {"€uro", "?uro"},
        {"a😀b", "a?b"},  // beyond the 16-bit range: still one character
        {std::string("a\0b", 3), std::string("a\0b", 3)},
        {"", ""},
        // Bytes that are no UTF-8 (the last two a character cut short) do not pass through.
        {"a\xFF\xFE"
         "b\xE2\x82",
         "a??b??"},
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8ToLatin1(c.utf8), c.latin1) << c.utf8;
}

TEST(OfferedTargets, OurOwnReaderGetsBackWhatWasOffered) {
    ClipboardContent text;
    text.text = "Zeile 1\nGrüße €";
    text.rtf = "{\\rtf1\\ansi{\\b Fett}}";
    const OfferedTargets textOffer(text);
    OfferAsOwner textOwner(textOffer);
    MimeClipboard textClipboard(textOwner);
    const auto formats = textClipboard.Formats(100);
    ASSERT_TRUE(formats.Got());
    EXPECT_EQ(formats.value.formats,
              (std::vector<ClipboardFormat>{ClipboardFormat::Text, ClipboardFormat::RichText}));
    // The reader must know all the names we offer; one it did not know would be reported here as a
    // foreign format.
    EXPECT_FALSE(formats.value.othersOffered);
    EXPECT_EQ(textClipboard.Text(100).value, *text.text);
    EXPECT_EQ(textClipboard.RichText(100).value, *text.rtf);
    EXPECT_EQ(textClipboard.Html(100).status, Status::NotOffered);

    // A browser asks for text/html, and a fetch of it counts as one of the rich text.
    text.html =
        "<p>Gr\xC3\xBC\xC3\x9F"
        "e <b>fett</b></p>";
    // The HTML was added after the first offer was built, so it needs an offer of its own.
    const OfferedTargets htmlOffer(text);
    EXPECT_EQ(*htmlOffer.Bytes("text/html"), *text.html);
    EXPECT_EQ(OfferedTargets::KindOf("text/html"), FetchedTarget::RichText);
    OfferAsOwner htmlOwner(htmlOffer);
    MimeClipboard htmlClipboard(htmlOwner);
    ASSERT_TRUE(htmlClipboard.Formats(100).value.Has(ClipboardFormat::Html));
    // Html returns the Windows format with its header and markers, so only the fragment inside can
    // equal what was offered.
    EXPECT_EQ(HtmlFragment(htmlClipboard.Html(100).value), *text.html);
    EXPECT_EQ(textClipboard.Picture(100).status, Status::NotOffered);

    ClipboardContent picture;
    picture.picture = Sample();
    const OfferedTargets pictureOffer(picture);
    OfferAsOwner pictureOwner(pictureOffer);
    MimeClipboard pictureClipboard(pictureOwner);
    EXPECT_EQ(pictureClipboard.Formats(100).value.formats,
              std::vector<ClipboardFormat>{ClipboardFormat::Picture});
    const auto read = pictureClipboard.Picture(100);
    ASSERT_TRUE(read.Got());
    // QImage also compares the pixel format, and the decoded picture may come in another one than
    // the sample. PNG loses nothing, so after the conversion the pixels must match exactly.
    EXPECT_EQ(read.value.convertToFormat(QImage::Format_RGB32), *picture.picture);
    EXPECT_EQ(pictureClipboard.Text(100).status, Status::NotOffered);
}

}  // namespace
}  // namespace tessaro
