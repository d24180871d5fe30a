#include "rtf/RtfWriter.h"

#include <QHash>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextFragment>
#include <QTextList>
#include <algorithm>
#include <vector>

#include "rtf/CodePages.h"

namespace tessaro {
namespace {

// Used when neither the text nor the document names a font.
const char kFallbackFamily[] = "Arial";

// The character formatting of one run, in the terms RTF writes it.
struct RunState {
    int font = 0;
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int foreground = 0;
    int background = 0;
};

// Font and colour tables in order of first use. Font 0 is the document's default font and
// colour 0 the automatic colour.
class Tables {
  public:
    explicit Tables(const QString& defaultFamily) { FontIndex(defaultFamily); }

    int FontIndex(const QString& family) { return IndexOf(fonts_, fontIndexes_, family); }
    int ColourIndex(const QColor& colour) {
        return IndexOf(colours_, colourIndexes_, colour.rgb() & 0xFFFFFF) + 1;
    }
    const std::vector<QString>& Fonts() const { return fonts_; }
    const std::vector<QRgb>& Colours() const { return colours_; }

  private:
    template <typename T>
    static int IndexOf(std::vector<T>& list, QHash<T, int>& indexes, const T& value) {
        auto found = indexes.constFind(value);
        if (found != indexes.constEnd()) return found.value();
        list.push_back(value);
        indexes.insert(value, static_cast<int>(list.size()) - 1);
        return static_cast<int>(list.size()) - 1;
    }

    std::vector<QString> fonts_;
    QHash<QString, int> fontIndexes_;
    std::vector<QRgb> colours_;
    QHash<QRgb, int> colourIndexes_;
};

QString FamilyOf(const QTextCharFormat& format) {
    if (format.hasProperty(QTextFormat::FontFamilies)) {
        const QStringList families = format.property(QTextFormat::FontFamilies).toStringList();
        if (!families.isEmpty() && !families.first().isEmpty()) return families.first();
    }
    if (format.hasProperty(QTextFormat::FontFamily))
        return format.stringProperty(QTextFormat::FontFamily);
    return QString();
}

// The factor Qt's HTML reader gives the steps of <font size>, <big>, <small> and <h1>..<h6>.
double AdjustmentScale(int steps) {
    static const double kScales[] = {0.7, 0.8, 1.0, 1.2, 1.5, 2.0, 2.4};
    return kScales[std::clamp(steps, -2, 4) + 2];
}

// RTF measures indentation in twips; Qt's margins are pixels of a 96 dpi screen.
constexpr int kTwipsPerPixel = 15;
// One step of list nesting, and the hanging indent that keeps a list mark left of its text.
constexpr int kIndentStepTwips = 360;

// The mark of a list item, written as text: RTF's own list tables are read by few programs.
QString ListMark(const QTextBlock& block) {
    const QTextList* list = block.textList();
    if (list == nullptr) return {};
    switch (list->format().style()) {
        case QTextListFormat::ListCircle:
            return QString(QChar(0x25E6));
        case QTextListFormat::ListSquare:
            return QString(QChar(0x25AA));
        case QTextListFormat::ListDisc:
            return QString(QChar(0x2022));
        default:
            break;
    }
    const QString numbered = list->itemText(block);
    return numbered.isEmpty() ? QString(QChar(0x2022)) : numbered;
}

// \li and \fi of a block: its nesting as a list item or its indentation, and its left margin.
std::string IndentWords(const QTextBlock& block) {
    const QTextList* list = block.textList();
    const int steps = list != nullptr ? list->format().indent() : block.blockFormat().indent();
    const int twips = steps * kIndentStepTwips +
                      static_cast<int>(block.blockFormat().leftMargin() * kTwipsPerPixel);
    std::string words;
    if (list != nullptr) words += "\\fi-" + std::to_string(kIndentStepTwips);
    if (twips > 0) words += "\\li" + std::to_string(twips);
    return words;
}

int HalfPoints(double points) {
    return std::clamp(static_cast<int>(points * 2 + 0.5), 1, 3276);
}

// Appends one character as RTF: escaped when RTF gives it a meaning, \'hh when Windows-1252
// has it, otherwise \uN with a '?' for readers without Unicode (the header sets \uc1).
void AppendCharacter(std::string& out, char16_t unit) {
    switch (unit) {
        case u'\\':
            out += "\\\\";
            return;
        case u'{':
            out += "\\{";
            return;
        case u'}':
            out += "\\}";
            return;
        case u'\t':
            out += "\\tab ";
            return;
        case QChar::LineSeparator:
            out += "\\line ";
            return;
        case QChar::Nbsp:
            out += "\\~";
            return;
        case QChar::SoftHyphen:
            out += "\\-";
            return;
        case 0x2011:
            out += "\\_";
            return;
        case QChar::ObjectReplacementCharacter:
        case 0xFDD0:  // frame markers
        case 0xFDD1:
            return;
        default:
            break;
    }
    if (unit < 0x20) return;
    if (unit < 0x80) {
        out += static_cast<char>(unit);
        return;
    }
    static const char kHex[] = "0123456789abcdef";
    const int byte = Windows1252Byte(unit);
    if (byte >= 0) {
        out += "\\'";
        out += kHex[byte >> 4];
        out += kHex[byte & 0xF];
        return;
    }
    // Parameters are signed 16-bit numbers.
    out += "\\u" + std::to_string(unit > 32767 ? unit - 65536 : unit) + "?";
}

void AppendText(std::string& out, const QString& text) {
    for (QChar c : text) AppendCharacter(out, c.unicode());
}

void AppendWord(std::string& out, const char* word, int value) {
    out += word;
    out += std::to_string(value);
}

class DocumentWriter {
  public:
    explicit DocumentWriter(const QTextDocument& document)
        : document_(document), defaultFont_(document.defaultFont()), tables_(DefaultFamily()) {}

    std::string Write() {
        std::string body;
        for (QTextBlock block = document_.begin(); block.isValid(); block = block.next()) {
            body += "\\pard";
            body += AlignmentWord(block.blockFormat().alignment());
            body += IndentWords(block);
            body += ' ';
            const QString mark = ListMark(block);
            if (!mark.isEmpty()) {
                // The mark looks like the item's first run.
                AppendChanges(body,
                              RunOf(block.begin().atEnd() ? block.charFormat()
                                                          : block.begin().fragment().charFormat()));
                AppendText(body, mark);
                body += "\\tab ";
            }
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (!fragment.isValid() || fragment.charFormat().isImageFormat()) continue;
                const QTextCharFormat format = fragment.charFormat();
                const QString link = format.isAnchor() ? format.anchorHref() : QString();
                if (link != openLink_) {
                    CloseLink(body);
                    if (!link.isEmpty()) OpenLink(body, link);
                }
                AppendChanges(body, RunOf(format));
                AppendText(body, fragment.text());
            }
            CloseLink(body);
            body += "\\par\n";
        }
        return Header() + body + "}\n";
    }

  private:
    void AppendChanges(std::string& body, const RunState& run) {
        const std::string changes = Changes(run);
        body += changes;
        body += changes.empty() ? "" : " ";
    }

    // A link is a HYPERLINK field whose result is the linked text. The formatting set inside
    // the result group ends with it, so what was written before the field holds again after it.
    void OpenLink(std::string& body, const QString& address) {
        body += "{\\field{\\*\\fldinst HYPERLINK \"";
        // A quote would end the address early.
        AppendText(body, QString(address).replace(QLatin1Char('"'), QLatin1String("%22")));
        body += "\"}{\\fldrslt ";
        beforeLink_ = written_;
        openLink_ = address;
    }

    void CloseLink(std::string& body) {
        if (openLink_.isEmpty()) return;
        body += "}}";
        written_ = beforeLink_;
        openLink_.clear();
    }

    QString DefaultFamily() const {
        const QString family = defaultFont_.family();
        return family.isEmpty() ? QString::fromLatin1(kFallbackFamily) : family;
    }

    double DefaultPoints() const {
        return defaultFont_.pointSizeF() > 0 ? defaultFont_.pointSizeF() : 12.0;
    }

    // The size a run shows in: given in points, in CSS pixels (96 per inch) or as steps above
    // or below the document's size, as HTML gives it.
    double PointsOf(const QTextCharFormat& format) const {
        if (format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() > 0)
            return format.fontPointSize();
        const int pixels = format.intProperty(QTextFormat::FontPixelSize);
        if (pixels > 0) return pixels * 0.75;
        return DefaultPoints() *
               AdjustmentScale(format.intProperty(QTextFormat::FontSizeAdjustment));
    }

    RunState RunOf(const QTextCharFormat& format) {
        RunState run;
        const QString family = FamilyOf(format);
        run.font = family.isEmpty() ? 0 : tables_.FontIndex(family);
        run.halfPoints = HalfPoints(PointsOf(format));
        run.bold = format.hasProperty(QTextFormat::FontWeight) ? format.fontWeight() > QFont::Medium
                                                               : defaultFont_.bold();
        run.italic = format.hasProperty(QTextFormat::FontItalic) ? format.fontItalic()
                                                                 : defaultFont_.italic();
        run.underline = format.hasProperty(QTextFormat::TextUnderlineStyle) ||
                                format.hasProperty(QTextFormat::FontUnderline)
                            ? format.fontUnderline()
                            : defaultFont_.underline();
        run.strike = format.hasProperty(QTextFormat::FontStrikeOut) ? format.fontStrikeOut()
                                                                    : defaultFont_.strikeOut();
        if (format.foreground().style() != Qt::NoBrush)
            run.foreground = tables_.ColourIndex(format.foreground().color());
        if (format.background().style() != Qt::NoBrush)
            run.background = tables_.ColourIndex(format.background().color());
        return run;
    }

    // The control words that turn the formatting written so far into `run`.
    std::string Changes(const RunState& run) {
        std::string out;
        if (run.font != written_.font) AppendWord(out, "\\f", run.font);
        if (run.halfPoints != written_.halfPoints) AppendWord(out, "\\fs", run.halfPoints);
        if (run.bold != written_.bold) out += run.bold ? "\\b" : "\\b0";
        if (run.italic != written_.italic) out += run.italic ? "\\i" : "\\i0";
        if (run.underline != written_.underline) out += run.underline ? "\\ul" : "\\ulnone";
        if (run.strike != written_.strike) out += run.strike ? "\\strike" : "\\strike0";
        if (run.foreground != written_.foreground) AppendWord(out, "\\cf", run.foreground);
        if (run.background != written_.background) AppendWord(out, "\\highlight", run.background);
        written_ = run;
        return out;
    }

    static const char* AlignmentWord(Qt::Alignment alignment) {
        const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
        if (horizontal & Qt::AlignHCenter) return "\\qc";
        if (horizontal & Qt::AlignJustify) return "\\qj";
        if (horizontal & (Qt::AlignRight | Qt::AlignTrailing)) return "\\qr";
        return "\\ql";
    }

    std::string Header() const {
        std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
        for (std::size_t i = 0; i < tables_.Fonts().size(); ++i) {
            AppendWord(out, "{\\f", static_cast<int>(i));
            out += "\\fnil\\fcharset0 ";
            QString name = tables_.Fonts()[i];
            AppendText(out, name.remove(QLatin1Char(';')));
            out += ";}";
        }
        out += "}\n{\\colortbl ;";
        for (QRgb colour : tables_.Colours()) {
            AppendWord(out, "\\red", qRed(colour));
            AppendWord(out, "\\green", qGreen(colour));
            AppendWord(out, "\\blue", qBlue(colour));
            out += ";";
        }
        out += "}\n\\viewkind4\n";
        return out;
    }

    const QTextDocument& document_;
    const QFont defaultFont_;
    Tables tables_;
    RunState written_;  // what the reader's state is at this point of the output
    QString openLink_;  // the address of the link being written; empty outside links
    RunState beforeLink_;
};

}  // namespace

std::string RtfWriter::Write(const QTextDocument& document) const {
    return DocumentWriter(document).Write();
}

}  // namespace tessaro
