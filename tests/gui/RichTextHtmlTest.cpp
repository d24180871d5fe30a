#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <functional>
#include <string>
#include <vector>

#include "rtf/RichTextHtml.h"
#include "rtf/RtfReader.h"

namespace tessaro {
namespace {

// What a clip shows of copied HTML: the HTML kept as RTF, read back as the viewer reads it.
struct Shown {
    std::string rtf;
    QTextDocument document;
    RtfReadResult read;

    // Does the whole round trip at once, so a test can look at any stage afterwards. The RTF is
    // made in the initialiser because the body reads it into the document; the reader's verdict is
    // kept for the test to check, not judged here.
    explicit Shown(const std::string& html) : rtf(RtfFromHtml(html)) {
        read = RtfReader().Read(rtf, document);
    }

    // Paragraphs joined by "\n".
    std::string Text() const {
        // A line break within a paragraph stays in the block's text as U+2028, so "<br>" and a new
        // paragraph can be told apart in the expected texts.
        QStringList blocks;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            blocks << block.text();
        return blocks.join(QLatin1Char('\n')).toStdString();
    }

    // The formatting of the run holding `piece`; an empty format when no run holds it.
    QTextCharFormat FormatOf(const QString& piece) const {
        // The first run that contains the whole piece wins. A run ends where the formatting
        // changes, so a piece that crosses such a border is not found, and a piece that occurs
        // twice gives the earlier place. Tests therefore pick short pieces that lie within one
        // format, such as " rest" with its leading space.
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                if (it.fragment().text().contains(piece)) return it.fragment().charFormat();
        // Marks the test as failed without ending it; the empty format returned next lets the
        // remaining checks of the case run.
        ADD_FAILURE() << "no run holds " << piece.toStdString();
        return {};
    }

    // Searches the text of whole paragraphs, so unlike in FormatOf the piece may cross a change of
    // formatting.
    QTextBlock BlockOf(const QString& piece) const {
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            if (block.text().contains(piece)) return block;
        ADD_FAILURE() << "no paragraph holds " << piece.toStdString();
        return {};
    }
};

using Check = std::function<void(const Shown&)>;

struct HtmlCase {
    const char* what;
    std::string html;
    std::string text;
    // May be left empty when comparing the text is enough; the loop over the cases tests for that
    // before calling it.
    Check check;
};

// Weights above bold count as bold too.
bool IsBold(const QTextCharFormat& format) {
    return format.fontWeight() >= QFont::Bold;
}

TEST(RtfFromHtml, KeepsWhatBrowsersCopyAsTheViewerShowsIt) {
    const std::vector<HtmlCase> cases = {
        {"link", R"(see <a href="https://example.org/a?b=1&amp;c=2">the site</a> now)",
         "see the site now",
         [](const Shown& s) {
             const QTextCharFormat link = s.FormatOf(QStringLiteral("the site"));
             EXPECT_TRUE(link.isAnchor());
             EXPECT_EQ(link.anchorHref().toStdString(), "https://example.org/a?b=1&c=2");
             // The address stands in the field with a plain "&": the entity of the HTML is decoded
             // once and not written back.
             EXPECT_NE(
                 s.rtf.find(
                     R"({\field{\*\fldinst HYPERLINK "https://example.org/a?b=1&c=2"}{\fldrslt )"),
                 std::string::npos);
             // The words on both sides of the link are checked because an anchor that is not
             // closed would run on into " now".
             EXPECT_FALSE(s.FormatOf(QStringLiteral(" now")).isAnchor());
             EXPECT_FALSE(s.FormatOf(QStringLiteral("see")).isAnchor());
         }},
        {"a link over bold and plain text is one link",
         R"(<a href="https://x.example/"><b>bold</b> rest</a> after)", "bold rest after",
         [](const Shown& s) {
             EXPECT_EQ(s.FormatOf(QStringLiteral("bold")).anchorHref(), "https://x.example/");
             EXPECT_TRUE(IsBold(s.FormatOf(QStringLiteral("bold"))));
             EXPECT_EQ(s.FormatOf(QStringLiteral(" rest")).anchorHref(), "https://x.example/");
             EXPECT_FALSE(IsBold(s.FormatOf(QStringLiteral(" rest"))));
             // The bold set inside the link ends with it.
             EXPECT_FALSE(IsBold(s.FormatOf(QStringLiteral(" after"))));
             EXPECT_FALSE(s.FormatOf(QStringLiteral(" after")).isAnchor());
             // The first and the last occurrence are the same place, so the change from bold to
             // plain did not split the link into two fields.
             EXPECT_EQ(s.rtf.find("HYPERLINK"), s.rtf.rfind("HYPERLINK"));
         }},
        {"addresses with quotes, backslashes, braces and letters beyond ASCII",
         R"(<a href='https://x.example/?q="a"&p=\{b}'>q</a> <a href="https://ü.example/東">u</a>)",
         "q u",
         [](const Shown& s) {
             // Quotes enclose the address in the field's instruction, so those inside it come back
             // as %22. The backslash and the braces, which have a meaning of their own in RTF,
             // return unchanged.
             EXPECT_EQ(s.FormatOf(QStringLiteral("q")).anchorHref().toStdString(),
                       "https://x.example/?q=%22a%22&p=\\{b}");
             EXPECT_EQ(s.FormatOf(QStringLiteral("u")).anchorHref().toStdString(),
                       "https://ü.example/東");
         }},
        {"bold, italic, underline", "<b>fett</b> <i>schräg</i> <u>unter</u> <strong>stark</strong>",
         "fett schräg unter stark",
         [](const Shown& s) {
             EXPECT_TRUE(IsBold(s.FormatOf(QStringLiteral("fett"))));
             EXPECT_TRUE(IsBold(s.FormatOf(QStringLiteral("stark"))));
             EXPECT_FALSE(s.FormatOf(QStringLiteral("fett")).fontItalic());
             EXPECT_TRUE(s.FormatOf(QStringLiteral("schräg")).fontItalic());
             EXPECT_FALSE(IsBold(s.FormatOf(QStringLiteral("schräg"))));
             EXPECT_TRUE(s.FormatOf(QStringLiteral("unter")).fontUnderline());
             // The bold has to be in the RTF as the control word \b, for other programs that read
             // it.
             EXPECT_NE(s.rtf.find("\\b "), std::string::npos);
         }},
        {"colours",
         R"(<span style="color:#c00000">rot</span> <font color="#0000ff">blau</font> <span style="background-color:yellow">gelb</span>)",
         "rot blau gelb",
         [](const Shown& s) {
             EXPECT_EQ(s.FormatOf(QStringLiteral("rot")).foreground().color(), QColor(0xc0, 0, 0));
             EXPECT_EQ(s.FormatOf(QStringLiteral("blau")).foreground().color(), QColor(0, 0, 0xff));
             EXPECT_EQ(s.FormatOf(QStringLiteral("gelb")).background().color(), QColor(Qt::yellow));
         }},
        {"sizes in pixels, points and steps",
         R"(<span style="font-size:24px">px</span> <span style="font-size:20pt">pt</span> <font size="5">step</font> plain)",
         "px pt step plain",
         [](const Shown& s) {
             // A pixel is 1/96 inch and a point 1/72, so 24px is 24 * 72 / 96 = 18 points. Step 5
             // also comes out as 18, and text without a size as 12.
             EXPECT_EQ(s.FormatOf(QStringLiteral("px")).fontPointSize(), 18.0);
             EXPECT_EQ(s.FormatOf(QStringLiteral("pt")).fontPointSize(), 20.0);
             EXPECT_EQ(s.FormatOf(QStringLiteral("step")).fontPointSize(), 18.0);
             EXPECT_EQ(s.FormatOf(QStringLiteral("plain")).fontPointSize(), 12.0);
         }},
        {"nested spans", R"(<b>a<i>b<span style="color:#008000">c</span></i>d</b>e)", "abcde",
         [](const Shown& s) {
             // The innermost run carries what all three enclosing tags set. After it the formats
             // end one by one: "d" has lost italic but is still bold, "e" is plain again.
             const QTextCharFormat c = s.FormatOf(QStringLiteral("c"));
             EXPECT_TRUE(IsBold(c));
             EXPECT_TRUE(c.fontItalic());
             EXPECT_EQ(c.foreground().color(), QColor(0, 0x80, 0));
             EXPECT_TRUE(IsBold(s.FormatOf(QStringLiteral("d"))));
             EXPECT_FALSE(s.FormatOf(QStringLiteral("d")).fontItalic());
             EXPECT_FALSE(IsBold(s.FormatOf(QStringLiteral("e"))));
         }},
        {"lists as marks with indentation",
         "<ul><li>one</li><li>two<ul><li>inner</li></ul></li></ul><ol><li>first</li><li>second</"
         "li></ol>",
         "•\tone\n•\ttwo\n•\tinner\n1.\tfirst\n2.\tsecond",
         [](const Shown& s) {
             // Bullets and numbers are ordinary text followed by a tab, as the expected text
             // shows, so the nesting of a list can be seen from the paragraph margins alone.
             const double outer = s.BlockOf(QStringLiteral("one")).blockFormat().leftMargin();
             EXPECT_GT(outer, 0);
             EXPECT_GT(s.BlockOf(QStringLiteral("inner")).blockFormat().leftMargin(), outer);
             // The mark hangs left of the item's text.
             EXPECT_LT(s.BlockOf(QStringLiteral("first")).blockFormat().textIndent(), 0);
         }},
        {"code and preformatted text", "<p>use <code>ls -l</code></p><pre>int x = 1;\n  y();</pre>",
         "use ls -l\nint x = 1;\n  y();",
         [](const Shown& s) {
             // The expected text also holds the line end and the two leading spaces of the
             // preformatted part, which HTML would otherwise fold into one space.
             EXPECT_EQ(s.FormatOf(QStringLiteral("ls -l")).fontFamilies().toStringList(),
                       QStringList{QStringLiteral("monospace")});
             EXPECT_EQ(s.FormatOf(QStringLiteral("y()")).fontFamilies().toStringList(),
                       QStringList{QStringLiteral("monospace")});
         }},
        {"paragraphs and line breaks",
         "<p>first</p><p>second<br>line</p><div>third</div>",
         "first\nsecond\u2028line\nthird",
         {}},
        {"entities", "&lt;tag&gt; &amp; &eacute; &#8364; &#x41;&quot;", "<tag> & é € A\"", {}},
        {"text beyond Windows-1252", "<p>Grüße — 東京 😀</p>", "Grüße — 東京 😀",
         [](const Shown& s) {
             // Seven-bit RTF: 東 and 京 as \uN, the rest of the Windows code page as \'hh.
             EXPECT_NE(s.rtf.find("\\u26481?\\u20140?"), std::string::npos);
             EXPECT_NE(s.rtf.find("Gr\\'fc\\'dfe \\'97"), std::string::npos);
             // The cast matters where char is signed: a byte such as 0xFC would be negative there
             // and pass as less than 0x80.
             for (const char c : s.rtf) ASSERT_LT(static_cast<unsigned char>(c), 0x80);
         }},
        {"unclosed and stray tags", "<b><i>unclosed</div></td>", "unclosed",
         [](const Shown& s) {
             // Tags that are never closed hold to the end of the text, and closing tags without an
             // opening one leave no trace in it.
             EXPECT_TRUE(IsBold(s.FormatOf(QStringLiteral("unclosed"))));
             EXPECT_TRUE(s.FormatOf(QStringLiteral("unclosed")).fontItalic());
         }},
        {"a browser's copy with its meta and comments",
         "<meta charset='utf-8'><!--StartFragment--><span style=\"color: rgb(32, 33, 36); "
         "font-family: Arial; font-size: 14px; font-weight: "
         "700;\">Heading</span><!--EndFragment-->",
         "Heading",
         [](const Shown& s) {
             const QTextCharFormat heading = s.FormatOf(QStringLiteral("Heading"));
             EXPECT_TRUE(IsBold(heading));
             // 14px is 14 * 72 / 96 = 10.5 points. RTF counts font sizes in half points, so this
             // is kept exactly, as 21.
             EXPECT_EQ(heading.fontPointSize(), 10.5);
             EXPECT_EQ(heading.foreground().color(), QColor(32, 33, 36));
         }},
    };
    for (const HtmlCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Shown shown(c.html);
        EXPECT_EQ(shown.rtf.rfind("{\\rtf1", 0), 0u);
        EXPECT_TRUE(shown.read.complete) << shown.read.problem;
        EXPECT_EQ(shown.Text(), c.text);
        // Calling an empty std::function would throw, and the cases that compare only text have
        // none.
        if (c.check) c.check(shown);
    }
}

// The result is an empty string and not an RTF document without text. Pictures, scripts and style
// rules do not count as text, nor do tags and blanks.
TEST(RtfFromHtml, HtmlWithoutTextGivesNoRichText) {
    for (const std::string& html :
         {std::string(), std::string("<p></p>"), std::string("<html><body> \n </body></html>"),
          std::string("<img src=\"https://example.org/a.png\">"), std::string("</b></div>"),
          std::string("<script>alert('x')</script><style>p{}</style>")})
        EXPECT_EQ(RtfFromHtml(html), "") << html;
}

TEST(RtfFromHtml, GarbageNeverBreaksTheReader) {
    std::string bytes;
    // 131 is odd, so i * 131 + 7 runs through all 256 byte values, NUL included, before it
    // repeats: 7, 138, 13 and so on. 4096 bytes hold that cycle 16 times.
    for (int i = 0; i < 4096; ++i) bytes.push_back(static_cast<char>((i * 131 + 7) % 256));
    for (const std::string& html :
         {bytes, std::string("<<<>>><a href=\"x>y<b"), std::string("<table><tr><td>a<td>b</table>"),
          std::string(200, '<') + "x", std::string("<ol start=\"-5\"><li>n</li></ol>"),
          std::string(5000, 'a').insert(0, "<ul><ul><ul><ul><ul><ul><ul><ul><li>")}) {
        const std::string rtf = RtfFromHtml(html);
        // Garbage may turn out to hold no text, and then there is nothing to read. What does come
        // out must be RTF that the reader gets through to its end.
        if (rtf.empty()) continue;
        QTextDocument document;
        EXPECT_TRUE(RtfReader().Read(rtf, document).complete) << html.substr(0, 40);
    }
}

TEST(RtfFromHtml, LoadsNothingTheHtmlRefersTo) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile sheet(folder.filePath(QStringLiteral("style.css")));
    ASSERT_TRUE(sheet.open(QIODevice::WriteOnly));
    sheet.write("b { color: #00ff00; font-size: 40pt }");
    // Closing writes the buffered rules to the disk; the plain document below reads the sheet by
    // its address and would otherwise find it empty.
    sheet.close();
    const std::string address = QUrl::fromLocalFile(sheet.fileName()).toString().toStdString();
    // A plain document reads the sheet: the case below would show its colour without the seal.
    QTextDocument plain;
    const QString page =
        QString::fromStdString("<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"" +
                               address + "\"></head><body><b>x</b></body></html>");
    plain.setHtml(page);
    // If this fails, the sheet was not found or not understood, and its missing colour further
    // down would prove nothing.
    ASSERT_EQ(plain.begin().begin().fragment().charFormat().foreground().color(),
              QColor(0, 255, 0));

    const Shown shown(page.toStdString());
    EXPECT_EQ(shown.Text(), "x");
    EXPECT_NE(shown.FormatOf(QStringLiteral("x")).foreground().color(), QColor(0, 255, 0));
    // The sheet asks for 40pt; 12 is the size text has without any rule, so neither of its two
    // settings got through.
    EXPECT_EQ(shown.FormatOf(QStringLiteral("x")).fontPointSize(), 12.0);
    EXPECT_EQ(shown.rtf.find("\\green255"), std::string::npos);
}

TEST(HtmlFromRtf, BrowsersGetTheFormattingOfTheRichText) {
    const std::string rtf =
        R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0 Arial;}}{\colortbl ;\red200\green0\blue0;})"
        R"(\fs24 plain {\b fett} {\cf1 rot} {\i\fs40 gro\'df} )"
        R"({\field{\*\fldinst HYPERLINK "https://example.org/?a=1&b=2"}{\fldrslt {\ul Link}}})"
        R"( \u26481?\u20140?\par})";
    const QString html = QString::fromStdString(HtmlFromRtf(rtf));
    // What a browser reads from it.
    QTextDocument pasted;
    pasted.setHtml(html);
    EXPECT_EQ(pasted.toPlainText().toStdString(), "plain fett rot groß Link 東京");
    // Both spellings of the charset are accepted, with and without quotes; one has to be there
    // because the text goes beyond ASCII.
    EXPECT_TRUE(html.contains(QStringLiteral("charset=\"utf-8\"")) ||
                html.contains(QStringLiteral("charset=utf-8")));
    EXPECT_TRUE(html.contains(QStringLiteral("font-weight:700")));
    EXPECT_TRUE(html.contains(QStringLiteral("color:#c80000")));
    EXPECT_TRUE(html.contains(QStringLiteral("font-style:italic")));
    EXPECT_TRUE(html.contains(QStringLiteral("font-size:20pt")));
    // Within the attribute "&" has to be written as "&amp;", the reverse of the decoding checked
    // in the link case above.
    EXPECT_TRUE(html.contains(QStringLiteral("<a href=\"https://example.org/?a=1&amp;b=2\">")));
    EXPECT_TRUE(html.contains(QStringLiteral("東京")));
}

TEST(HtmlFromRtf, DamagedOrEmptyRtfGivesAnHtmlDocumentOfWhatCouldBeRead) {
    QTextDocument pasted;
    // The input stops inside a word with two groups still open, and the text up to there is kept.
    // setHtml replaces the former content, so one document serves all three inputs.
    pasted.setHtml(QString::fromStdString(HtmlFromRtf("{\\rtf1 cut {\\b sho")));
    EXPECT_EQ(pasted.toPlainText().toStdString(), "cut sho");
    // The reader takes what is no RTF as its text, as the viewer shows it.
    pasted.setHtml(QString::fromStdString(HtmlFromRtf("not <rtf> at all")));
    // The angle brackets come back as text, which shows that they were escaped; unescaped, "<rtf>"
    // would be taken for a tag and vanish.
    EXPECT_EQ(pasted.toPlainText().toStdString(), "not <rtf> at all");
    pasted.setHtml(QString::fromStdString(HtmlFromRtf("")));
    EXPECT_EQ(pasted.toPlainText().toStdString(), "");
}

}  // namespace
}  // namespace tessaro
