/*
 * Checks RtfReader by reading RTF into a QTextDocument and RtfWriter by sending a document out and
 * back in. The helpers reduce a document to three comparable things: its text, the alignment of
 * its paragraphs, and the Look of a piece of text. The reader tests go from fixture files through
 * small tables of snippets to damaged and truncated input, where the result's complete flag and
 * problem text matter as well. The writer tests share RichDocument and compare both the copy that
 * is read back and the raw RTF.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "rtf/RtfReader.h"
#include "rtf/RtfWriter.h"

namespace tessaro {
namespace {

// ---- helpers ----------------------------------------------------------------------------------

std::unique_ptr<QTextDocument> Read(const std::string& rtf, RtfReadResult* result = nullptr) {
    // The caller owns the document. It is returned whatever the outcome, so tests of damaged input
    // can look at the text that was saved.
    auto document = std::make_unique<QTextDocument>();
    RtfReadResult outcome = RtfReader().Read(rtf, *document);
    if (result != nullptr) *result = outcome;
    return document;
}

// The document's text with paragraphs joined by "\n" and line breaks shown as "<br>", so the
// two can be told apart.
std::string Text(const QTextDocument& document) {
    // Qt keeps a line break inside a paragraph as U+2028 in the block's text, while a paragraph is
    // a block of its own. Text that holds a literal "<br>" could not be told from a break, so test
    // inputs avoid it.
    QStringList blocks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        blocks << block.text().replace(QChar(QChar::LineSeparator), QStringLiteral("<br>"));
    return blocks.join(QLatin1Char('\n')).toStdString();
}

// The mask drops the vertical alignment bits, so the values compare equal to the plain horizontal
// constants below. A block without a set alignment reads as left.
std::vector<Qt::Alignment> Alignments(const QTextDocument& document) {
    std::vector<Qt::Alignment> alignments;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        alignments.push_back(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask);
    return alignments;
}

std::string Fixture(const char* name) {
    // The fixtures are compiled in as Qt resources, so the tests don't depend on the working
    // directory. A wrong name is reported here and the test goes on with an empty string.
    QFile file(QStringLiteral(":/rtf/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll().toStdString();
}

// Formatting as a reader of the document sees it, with unset properties filled in from the
// document's default font.
struct Look {
    std::string family;
    // Sizes are compared exactly. That works because RTF counts in half points, and values such as
    // 9.5 have an exact double.
    double points = 12;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    std::string foreground;  // "#rrggbb", empty for the default colour
    std::string background;  // "#rrggbb", empty for none

    // EXPECT_EQ needs this operator; a property added to Look must be added here too, or
    // differences in it go unnoticed.
    bool operator==(const Look& o) const {
        return family == o.family && points == o.points && bold == o.bold && italic == o.italic &&
               underline == o.underline && strike == o.strike && foreground == o.foreground &&
               background == o.background;
    }
};

// GoogleTest uses this to print a Look when a comparison fails; without it the message would show
// raw bytes.
std::ostream& operator<<(std::ostream& out, const Look& look) {
    return out << "{family '" << look.family << "' " << look.points << "pt"
               << (look.bold ? " bold" : "") << (look.italic ? " italic" : "")
               << (look.underline ? " underline" : "") << (look.strike ? " strike" : "") << " fg '"
               << look.foreground << "' bg '" << look.background << "'}";
}

// Turns a character format into a Look. Family, size and weight fall back to the default font when
// the format leaves them unset, so a document that states its font in each run and one that relies
// on its default give the same Look. The other flags count as off when unset.
Look LookOf(const QTextCharFormat& format, const QFont& defaultFont) {
    Look look;
    const QStringList families = format.fontFamilies().toStringList();
    look.family = (families.isEmpty() ? defaultFont.family() : families.first()).toStdString();
    // An unset size would read as 0, so the property has to be tested for before its value is
    // used.
    look.points = format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize()
                                                                 : defaultFont.pointSizeF();
    // Whatever is heavier than Medium counts as bold, so semi-bold does too.
    look.bold = format.hasProperty(QTextFormat::FontWeight) ? format.fontWeight() > QFont::Medium
                                                            : defaultFont.bold();
    look.italic = format.fontItalic();
    look.underline = format.fontUnderline();
    look.strike = format.fontStrikeOut();
    // An unset brush has the style NoBrush, yet its colour still reads as black. Testing the style
    // keeps "no colour given" apart from explicit black.
    if (format.foreground().style() != Qt::NoBrush)
        look.foreground = format.foreground().color().name().toStdString();
    if (format.background().style() != Qt::NoBrush)
        look.background = format.background().color().name().toStdString();
    return look;
}

// The look of `piece`, which must occur in the document and be formatted the same throughout.
Look LookOfPiece(const QTextDocument& document, const QString& piece) {
    // The search finds the first occurrence only. A piece in a table must therefore not turn up
    // earlier in the text with another look.
    const QTextCursor found = document.find(piece, 0, QTextDocument::FindCaseSensitively);
    if (found.isNull()) {
        ADD_FAILURE() << "no '" << piece.toStdString() << "' in '" << Text(document) << "'";
        // The failure is already recorded; the blank Look lets the caller's loop carry on with its
        // other pieces.
        return Look();
    }
    // QTextCursor only takes a non-const document. The cast changes nothing, as this cursor is
    // just moved and read.
    QTextCursor cursor(const_cast<QTextDocument*>(&document));
    // charFormat() describes the character before the cursor, hence the +1. In "Plain bold", the
    // piece "bold" is selected from 6 to 10, so the cursor visits 7, 8, 9 and 10, one stop after
    // each letter.
    cursor.setPosition(found.selectionStart() + 1);
    const Look first = LookOf(cursor.charFormat(), document.defaultFont());
    for (int position = found.selectionStart() + 2; position <= found.selectionEnd(); ++position) {
        cursor.setPosition(position);
        EXPECT_EQ(LookOf(cursor.charFormat(), document.defaultFont()), first)
            << "'" << piece.toStdString() << "' changes formatting at " << position;
    }
    return first;
}

struct PieceLook {
    const char* piece;  // UTF-8
    Look look;
};

Look Plain(const std::string& family, double points) {
    Look look;
    look.family = family;
    look.points = points;
    return look;
}

// Takes the look by value and switches on one flag chosen by a member pointer. Calls can be nested
// to combine flags, as in With(With(calibri, &Look::bold), &Look::italic).
Look With(Look look, bool Look::*flag) {
    look.*flag = true;
    return look;
}

// Sets both colours, so a second call around the first would wipe what the inner one set. Pass an
// empty foreground to give a background alone.
Look Coloured(Look look, const std::string& foreground, const std::string& background = "") {
    look.foreground = foreground;
    look.background = background;
    return look;
}

constexpr Qt::Alignment kLeft = Qt::AlignLeft;
constexpr Qt::Alignment kCentre = Qt::AlignHCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight;
constexpr Qt::Alignment kJustify = Qt::AlignJustify;

// ---- documents written by other programs ------------------------------------------------------

struct FixtureCase {
    const char* file;
    // In the notation of Text(): "\n" between paragraphs and "<br>" for a line break.
    std::string text;
    std::vector<Qt::Alignment> alignments;
    // Spot checks only; text not listed here has its wording compared but not its look.
    std::vector<PieceLook> looks;
};

TEST(RtfReaderTest, ReadsDocumentsOfOtherWordProcessors) {
    // The base looks are the body fonts that the fixtures name. Each expected piece is built from
    // one of them, so a property leaking from a neighbouring run shows up as a difference.
    const Look serif = Plain("Liberation Serif", 12);
    const Look calibri = Plain("Calibri", 11);
    const std::vector<FixtureCase> cases = {
        // soffice --headless --convert-to rtf of a small flat ODT document
        {"libreoffice_formatting.rtf",
         "Plain bold italic underlined struck.\n"
         "Red and highlighted in the middle\n"
         "Big on the right\n"
         "Café costs 5 €\tafter a tab<br>second line in mono",
         {kLeft, kCentre, kRight, kLeft},
         {{"Plain", serif},
          {"bold", With(serif, &Look::bold)},
          {"italic", With(serif, &Look::italic)},
          {"underlined", With(serif, &Look::underline)},
          {"struck", With(serif, &Look::strike)},
          {"Red", Coloured(serif, "#c9211e")},
          {"highlighted", Coloured(serif, "", "#ffff00")},
          {"Big", Plain("Liberation Serif", 18)},
          {"on the right", serif},
          {"Café costs 5 €", serif},
          {"mono", Plain("DejaVu Sans Mono", 12)}}},
        // the same, with Greek, Cyrillic, a surrogate pair written as \uc0 \uN\uc1 \uN and a
        // hyperlink field
        {"libreoffice_unicode.rtf",
         "Ελληνικά и русский, Łódź\nSmile 😀 and a link end",
         {kLeft, kJustify},
         {{"Smile 😀 and ", serif}, {"a link", Coloured(With(serif, &Look::underline), "#000080")}}},
        // as WordPad writes it (RichEdit's \nouicompat header, \lang, spacing words, CR LF)
        {"wordpad_formatting.rtf",
         "Plain bold italic underlined struck\n"
         "Red centred and marked\n"
         "Café costs 5 € now\ttabbed<br>next line\n"
         "mono and Привет\n"
         "Justified blue",
         {kLeft, kCentre, kRight, kLeft, kJustify},
         {{"Plain", calibri},
          {"bold", With(calibri, &Look::bold)},
          {"italic", With(calibri, &Look::italic)},
          {"underlined", With(calibri, &Look::underline)},
          {"struck", With(calibri, &Look::strike)},
          {"Red centred", Coloured(Plain("Calibri", 16), "#ff0000")},
          {"marked", Coloured(calibri, "", "#ffff00")},
          {"mono", Plain("Courier New", 10)},
          {"Привет", calibri},
          {"Justified blue",
           Coloured(With(With(calibri, &Look::bold), &Look::italic), "#004dbb")}}},
    };
    for (const FixtureCase& c : cases) {
        SCOPED_TRACE(c.file);
        // The files are intact, so the reader has to report them as complete; the problem text is
        // printed if it doesn't.
        RtfReadResult result;
        auto document = Read(Fixture(c.file), &result);
        EXPECT_TRUE(result.complete) << result.problem;
        // Exact text: nothing of the font table, style sheet, generator or field codes leaks in.
        EXPECT_EQ(Text(*document), c.text);
        EXPECT_EQ(Alignments(*document), c.alignments);
        for (const PieceLook& expected : c.looks)
            EXPECT_EQ(LookOfPiece(*document, QString::fromUtf8(expected.piece)), expected.look)
                << expected.piece;
    }
}

TEST(RtfReaderTest, PlainTextJoinsParagraphsAndLinesWithLineFeeds) {
    // Unlike Text(), the plain text form uses a line feed for both kinds of break: "tabbed" and
    // "next line" are one paragraph in the fixture but are split here just like paragraphs.
    EXPECT_EQ(RtfToPlainText(Fixture("wordpad_formatting.rtf")).toStdString(),
              "Plain bold italic underlined struck\n"
              "Red centred and marked\n"
              "Café costs 5 € now\ttabbed\nnext line\n"
              "mono and Привет\n"
              "Justified blue");
}

// ---- text decoding ----------------------------------------------------------------------------

struct TextCase {
    const char* name;
    std::string rtf;
    // Expected result in the notation of Text(), so a "\n" here demands a new paragraph and not
    // just a line break.
    std::string text;
};

// Each snippet isolates one rule for turning RTF into text. All of them are acceptable input, so
// the reader must report completion even where it skips destinations or replaces characters.
TEST(RtfReaderTest, DecodesTextEscapesAndSkipsWhatIsNotBodyText) {
    const std::vector<TextCase> cases = {
        {"ansicpg sets the code page", R"({\rtf1\ansi\ansicpg1251 \'cf\'f0\'e8\'e2\'e5\'f2})",
         "Привет"},
        {"no ansicpg means Windows-1252", R"({\rtf1\ansi caf\'e9 \'80 \'93q\'94})", "café € “q”"},
        {"font charset overrides ansicpg",
         R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0\fcharset0 Arial;}{\f1\fcharset238 Arial CE;}})"
         R"(\f0 \'b9 \f1 \'b9})",
         "¹ ą"},
        {"font cpg overrides charset",
         R"({\rtf1\ansi{\fonttbl{\f1\fcharset0\cpg1253 Greek;}}\f1 \'e1})", "α"},
        {"double-byte font, escaped and raw trail bytes",
         R"({\rtf1\ansi\ansicpg932{\fonttbl{\f0\fcharset128 MS Mincho;}})"
         R"(\f0 \'82\'a0\'82\'a2\'83A})",
         "あいア"},
        {"Mac character set", R"({\rtf1\mac \'8e})", "é"},
        {"raw 8-bit bytes use the code page", "{\\rtf1\\ansi caf\xe9}", "café"},
        {"\\u with its one-character fallback", R"({\rtf1 \u8364?5})", "€5"},
        {"\\uc0 has no fallback", R"({\rtf1\uc0 \u8364 5})", "€5"},
        {"\\uc2 skips two escapes", R"({\rtf1\uc2 \u12354\'82\'a0 x})", "あ x"},
        {"a control word counts as one fallback character", R"({\rtf1\uc2 \u8364\'80\tab x})",
         "€x"},
        {"the fallback ends with the group", R"({\rtf1\uc3 {\u8364?}xyz})", "€xyz"},
        {"\\uc is scoped to its group", R"({\rtf1 {\uc2 \u8364??}\u8364?x})", "€€x"},
        {"negative \\u above 32767", R"({\rtf1 \u-10916?})", "한"},
        {"surrogate pair", R"({\rtf1 \u-10179?\u-8704?})", "😀"},
        {"unpaired surrogates", R"({\rtf1 a\u-10179?b\u-8704?c})", "a\uFFFDb\uFFFDc"},
        {"escaped braces and backslash", R"({\rtf1 a\\b\{c\}d})", "a\\b{c}d"},
        {"symbols", R"({\rtf1 a\~b\_c\-d\emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote})",
         "a\u00A0b\u2011c\u00ADd—–•‘’“”"},
        {"line feeds are ignored but a backslash before one ends a paragraph",
         "{\\rtf1 one\r\ntwo\\\nthree}", "onetwo\nthree"},
        {"line breaks and tabs", "{\\rtf1 a\\line b\\tab c\td}", "a<br>b\tc\td"},
        {"a final \\par opens no paragraph, a second one does", R"({\rtf1 a\par\par b\par})",
         "a\n\nb"},
        {"table cells and rows",
         R"({\rtf1 \trowd\cellx1000\cellx2000\intbl A\cell B\cell\row after})", "A\tB\t\nafter"},
        {"header tables and skipped destinations",
         R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl;\red1\green2\blue3;}{\stylesheet{\s0 Normal;}})"
         R"({\info{\title T}{\author Me}}{\header head}{\footer foot}{\*\generator Gen})"
         R"({\*\unknownthing x}{\pict\pngblip 89504e47}{\object{\*\objdata 0102}{\result r}}body})",
         "body"},
        {"a field shows its result, not its instruction",
         R"({\rtf1 see {\field{\*\fldinst{HYPERLINK "https://example.org"}})"
         R"({\fldrslt{\ul example}}} now})",
         "see example now"},
        {"binary data may hold braces", "{\\rtf1 a{\\*\\blob\\bin3 }{x}b}", "ab"},
        {"hidden text", R"({\rtf1 shown{\v hidden}\v more\v0 shown})", "shownshown"},
        {"list fallback text is kept", R"({\rtf1 {\listtext\f1 \'b7\tab}Item})", "·\tItem"},
        {"control word delimiters", R"({\rtf1 \b1bold\b0 -x\i-y})", "bold-x-y"},
        {"unknown control words are ignored", R"({\rtf1\nouicompat\viewkind4\madeup123 text})",
         "text"},
        {"characters that would split paragraphs or fake objects",
         R"({\rtf1 a\'0ab\u8233?c\u-4?d})", "ab<br>c\uFFFDd"},
    };
    for (const TextCase& c : cases) {
        RtfReadResult result;
        auto document = Read(c.rtf, &result);
        // Both checks are non-fatal and carry the case name, so one run lists all failing
        // snippets.
        EXPECT_EQ(Text(*document), c.text) << c.name;
        EXPECT_TRUE(result.complete) << c.name << ": " << result.problem;
    }
}

// ---- formatting -------------------------------------------------------------------------------

struct FormatCase {
    std::string rtf;
    // The looks may leave the family empty, which stands for the document's default font.
    std::vector<PieceLook> looks;
};

TEST(RtfReaderTest, AppliesCharacterFormattingWithGroupScope) {
    // The 12 points are expected where the snippet sets no size, and again after \fs0 and \plain.
    const Look plain = Plain("", 12);
    const Look underlined = With(plain, &Look::underline);
    // \fs counts half points, so 48 gives 24 pt, and 99999 is held at 1638 pt. Colour numbers
    // index the table from 0, where the empty first entry is the automatic colour; \cf1 is thus
    // the first real one, and \cf9, past the end, falls back to the default. \cb, \highlight and
    // \chcbpat all end up as the background. A font number that the table lacks, like \f5, gives
    // the default family, whereas \deff1 picks the font for text that names none.
    const std::vector<FormatCase> cases = {
        {R"({\rtf1 {\b bold}plain \b on\b0 off})",
         {{"bold", With(plain, &Look::bold)},
          {"plain", plain},
          {"on", With(plain, &Look::bold)},
          {"off", plain}}},
        {R"({\rtf1 \ul u\ul0 n\uldb d\ulnone x\ulwave w\ulc2 c})",
         {{"u", underlined},
          {"n", plain},
          {"d", underlined},
          {"x", plain},
          {"w", underlined},
          {"c", underlined}}},
        {R"({\rtf1 \strike s\strike0 t\striked1 d})",
         {{"s", With(plain, &Look::strike)}, {"t", plain}, {"d", With(plain, &Look::strike)}}},
        {R"({\rtf1 \fs48 big\fs0 normal\fs99999 huge})",
         {{"big", Plain("", 24)}, {"normal", plain}, {"huge", Plain("", 1638)}}},
        {R"({\rtf1{\colortbl;\red255\green0\blue0;\red0\green0\blue255;})"
         R"(\cf1 red\cf2\cb1 blue\cf0\cb0 auto\highlight2 marked\highlight0 none)"
         R"(\chcbpat1 shaded\cb0\cf9 outside})",
         {{"red", Coloured(plain, "#ff0000")},
          {"blue", Coloured(plain, "#0000ff", "#ff0000")},
          {"auto", plain},
          {"marked", Coloured(plain, "", "#0000ff")},
          {"none", plain},
          {"shaded", Coloured(plain, "", "#ff0000")},
          {"outside", plain}}},
        {R"({\rtf1{\colortbl;\red255\green0\blue0;}\b\i\ul\strike\fs40\cf1 x\plain y})",
         {{"y", plain}}},
        {R"({\rtf1\ansi{\fonttbl{\f0\fcharset128 \'82\'6c\'82\'72 Gothic;}{\f1 Arial;}})"
         R"(\f0 a\f1 b\f5 c})",
         {{"a", Plain("ＭＳ Gothic", 12)}, {"b", Plain("Arial", 12)}, {"c", plain}}},
        {R"({\rtf1\deff1{\fonttbl\f0\froman Times;\f1\fmodern Courier;}x})",
         {{"x", Plain("Courier", 12)}}},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.rtf);
        auto document = Read(c.rtf);
        for (const PieceLook& expected : c.looks) {
            // Works on a copy because the table is const, and the default family is known only
            // once the document exists.
            Look wanted = expected.look;
            if (wanted.family.empty())
                wanted.family = document->defaultFont().family().toStdString();
            EXPECT_EQ(LookOfPiece(*document, QString::fromUtf8(expected.piece)), wanted)
                << expected.piece;
        }
    }
}

TEST(RtfReaderTest, ParagraphTakesThePropertiesInForceAtItsEnd) {
    // In the second paragraph \qr comes after the "r" but before its \par, and still aligns it.
    // \pard returns to left, and the \qj inside the group ends with the brace, so "after" is left
    // again.
    auto document = Read(R"({\rtf1 \qc c\par r\qr\par \pard l\par {\qj j\par}after})");
    EXPECT_EQ(Text(*document), "c\nr\nl\nj\nafter");
    EXPECT_EQ(Alignments(*document),
              (std::vector<Qt::Alignment>{kCentre, kRight, kLeft, kJustify, kLeft}));
}

// ---- damaged input ----------------------------------------------------------------------------

TEST(RtfReaderTest, DamagedInputKeepsWhatCouldBeRead) {
    // 100000 nested groups lie far beyond the reader's limit. The text inside them is dropped, but
    // the braces must still be counted, or " end" would not be found at the right level.
    const std::string deep = std::string(100000, '{') + "deep" + std::string(100000, '}');
    // Each input breaks off or is malformed, and the text that came before the damage must
    // survive. A \bin length larger than what remains uses up the rest, so " after" is lost. Input
    // without an RTF header is shown as it stands.
    const std::vector<TextCase> cases = {
        {"missing closing braces", R"({\rtf1 Hello {\b world)", "Hello world"},
        {"ends inside a control word", R"({\rtf1 Hello\par wor\)", "Hello\nwor"},
        {"ends inside an escape", R"({\rtf1 caf\')", "caf"},
        {"ends inside a font table", R"({\rtf1{\fonttbl{\f0 Ari)", ""},
        {"binary data longer than the input", R"({\rtf1 before\bin999999999 after})", "before"},
        {"nesting deeper than the limit", "{\\rtf1 start" + deep + " end}", "start end"},
        {"a closing brace too many before the document", "}}{\\rtf1 text}", "text"},
        {"not RTF at all", "just words", "just words"},
        {"empty input", "", ""},
    };
    for (const TextCase& c : cases) {
        RtfReadResult result;
        auto document = Read(c.rtf, &result);
        EXPECT_EQ(Text(*document), c.text) << c.name;
        // Recovered text alone isn't enough: the caller must also be told that something is
        // missing, with a reason to show.
        EXPECT_FALSE(result.complete) << c.name;
        EXPECT_FALSE(result.problem.empty()) << c.name;
    }
}

TEST(RtfReaderTest, OddButReadableInputNeverCrashes) {
    const std::vector<TextCase> cases = {
        {"huge parameters", R"({\rtf1 \fs99999999999999999999 big\u99999999999?x\cf2147483648 y})",
         "big\uFFFDxy"},
        {"negative parameters",
         R"({\rtf1{\colortbl;\red-5\green300\blue0;}\cf-1\fs-20\uc-3 a\u-99999?b})", "a\uFFFD?b"},
        {"long control word", "{\\rtf1 \\" + std::string(5000, 'x') + " text}", "text"},
        {"invalid hex escape", R"({\rtf1 a\'zzb})", "azzb"},
        {"zero bytes", std::string("{\\rtf1 a\0b}", 11), "ab"},
        {"text after the document", "{\\rtf1 in}out", "in"},
    };
    // Only the text is checked; whether such input counts as complete is left open here.
    for (const TextCase& c : cases) EXPECT_EQ(Text(*Read(c.rtf)), c.text) << c.name;
}

TEST(RtfReaderTest, TruncatedDocumentShowsTheTextBeforeTheCut) {
    for (const char* name : {"wordpad_formatting.rtf", "libreoffice_unicode.rtf"}) {
        const std::string rtf = Fixture(name);
        // QString is used for the comparison because chopped() below must remove UTF-16 units, not
        // UTF-8 bytes.
        const QString full = QString::fromStdString(Text(*Read(rtf)));
        // Every cut before the document's closing brace.
        for (std::size_t length = 0; length < rtf.rfind('}'); ++length) {
            RtfReadResult result;
            const QString partial =
                QString::fromStdString(Text(*Read(rtf.substr(0, length), &result)));
            ASSERT_FALSE(result.complete) << name << " cut at " << length;
            // Only the end may differ: a cut \uN reads as another character, and a cut between
            // the halves of a surrogate pair leaves a U+FFFD before it.
            ASSERT_TRUE(full.startsWith(partial.chopped(std::min<qsizetype>(2, partial.size()))))
                << name << " cut at " << length << ": '" << partial.toStdString() << "'";
        }
    }
}

// ---- writer -----------------------------------------------------------------------------------

// A document with every kind of formatting the writer keeps.
std::unique_ptr<QTextDocument> RichDocument() {
    auto document = std::make_unique<QTextDocument>();
    // The writer test expects this family as \f0, so the two have to be changed together.
    document->setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 11));
    QTextCursor cursor(document.get());
    // Each run starts from a fresh format, so nothing carries over from the run before. The
    // setters are applied from left to right.
    auto run = [&cursor](const QString& text, auto&&... setters) {
        QTextCharFormat format;
        (setters(format), ...);
        cursor.insertText(text, format);
    };
    // insertBlock() ends the current paragraph and gives the alignment to the new one, so call
    // this before the runs that belong to the paragraph.
    auto block = [&cursor](Qt::Alignment alignment) {
        QTextBlockFormat format;
        format.setAlignment(alignment);
        cursor.insertBlock(format);
    };
    auto bold = [](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); };
    auto italic = [](QTextCharFormat& f) { f.setFontItalic(true); };
    auto underline = [](QTextCharFormat& f) { f.setFontUnderline(true); };
    auto strike = [](QTextCharFormat& f) { f.setFontStrikeOut(true); };

    // A new document already has one block. Its format is set in place, because inserting one
    // would leave an empty paragraph at the top.
    QTextBlockFormat first;
    first.setAlignment(Qt::AlignHCenter);
    cursor.setBlockFormat(first);
    run(QStringLiteral("Plain "));
    run(QStringLiteral("bold"), bold);
    run(QStringLiteral(" "));
    run(QStringLiteral("italic"), italic);
    run(QStringLiteral(" under"), underline);
    run(QStringLiteral("struck"), strike);

    block(Qt::AlignRight);
    run(QStringLiteral("Red big"), [](QTextCharFormat& f) {
        f.setForeground(QColor(200, 10, 20));
        f.setFontPointSize(18);
    });
    run(QStringLiteral(" mono on yellow"), [](QTextCharFormat& f) {
        f.setBackground(QColor(255, 255, 0));
        f.setFontFamilies({QStringLiteral("Courier New")});
    });

    block(Qt::AlignJustify);
    // This paragraph gathers what the writer has to escape or encode: tab, line break,
    // Windows-1252 characters, one outside that code page, a surrogate pair, RTF's own special
    // characters and a no-break space.
    run(QString::fromUtf8("Tabs\tand") + QChar(QChar::LineSeparator) +
        QString::fromUtf8("lines: café € “quotes” Ω 😀 {braces} back\\slash no\u00A0break"));

    block(Qt::AlignLeft);  // an empty paragraph

    block(Qt::AlignLeft);
    // The colour 0x12, 0x34, 0x56 appears in the RTF as red 18, green 52, blue 86, and 9.5 pt as
    // \fs19. The odd half-point value shows that sizes are not cut to whole points.
    run(QStringLiteral("last"), bold, italic, underline, strike, [](QTextCharFormat& f) {
        f.setForeground(QColor(0, 0, 255));
        f.setBackground(QColor(0x12, 0x34, 0x56));
        f.setFontPointSize(9.5);
    });
    // The reader opens no paragraph for a final \par, so a trailing empty one survives only if the
    // writer allows for that.
    block(Qt::AlignLeft);  // the document ends with an empty paragraph
    return document;
}

TEST(RtfWriterTest, ReaderGetsBackTextFormattingAndParagraphs) {
    auto original = RichDocument();
    const std::string rtf = RtfWriter().Write(*original);
    RtfReadResult result;
    auto copy = Read(rtf, &result);
    EXPECT_TRUE(result.complete) << result.problem;
    EXPECT_EQ(Text(*copy), Text(*original));
    EXPECT_EQ(Alignments(*copy), Alignments(*original));
    // Fatal on purpose: with different lengths the positions compared below would no longer belong
    // together.
    ASSERT_EQ(copy->characterCount(), original->characterCount());
    QTextCursor before(original.get());
    QTextCursor after(copy.get());
    // characterCount() includes the final paragraph separator, so the last valid cursor position
    // is one less than the count.
    for (int position = 1; position < original->characterCount(); ++position) {
        before.setPosition(position);
        after.setPosition(position);
        if (before.atBlockStart()) continue;  // no character before the cursor in this block
        // Each side is resolved against its own default font. The copy may thus state the font
        // explicitly where the original relied on its default.
        EXPECT_EQ(LookOf(after.charFormat(), copy->defaultFont()),
                  LookOf(before.charFormat(), original->defaultFont()))
            << "at " << position << " in " << rtf;
    }
}

TEST(RtfWriterTest, WritesSevenBitRtfThatWindowsProgramsRead) {
    const std::string rtf = RtfWriter().Write(*RichDocument());
    // rfind() with position 0 can match only at the start, which makes this a "starts with" test.
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1252\\deff0", 0), 0u) << rtf;
    // The loop variable is unsigned so that bytes from 0x80 up don't turn negative and slip
    // through the comparison.
    for (unsigned char c : rtf) ASSERT_LT(c, 0x80) << rtf;
    // These fragments tie in with RichDocument: 18 pt gives \fs36, and its colours appear in the
    // table by their decimal parts. Changing the document means updating this list.
    for (const char* expected :
         {"{\\f0\\fnil\\fcharset0 DejaVu Sans;}", "\\fcharset0 Courier New;}", "{\\colortbl ;",
          "\\red200\\green10\\blue20;", "\\red18\\green52\\blue86;", "\\fs36", "\\fs19",
          "\\highlight", "\\qc", "\\qr", "\\qj",
          "caf\\'e9 \\'80 \\'93quotes\\'94",  // Windows-1252 characters
          "\\u937?",                          // outside Windows-1252
          "\\u-10179?\\u-8704?",              // outside the BMP: a surrogate pair
          "\\{braces\\} back\\\\slash no\\~break", "Tabs\\tab and\\line lines"})
        EXPECT_NE(rtf.find(expected), std::string::npos) << expected << "\n" << rtf;
}

TEST(RtfWriterTest, EmptyDocumentStaysOneEmptyParagraph) {
    QTextDocument empty;
    RtfReadResult result;
    // The end of the only paragraph must not be read as the start of a second one, hence the block
    // count.
    auto copy = Read(RtfWriter().Write(empty), &result);
    EXPECT_TRUE(result.complete) << result.problem;
    EXPECT_EQ(copy->blockCount(), 1);
    EXPECT_TRUE(copy->isEmpty());
}

}  // namespace
}  // namespace tessaro
