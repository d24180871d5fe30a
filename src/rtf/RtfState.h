#pragma once

#include <QColor>
#include <QString>
#include <Qt>
#include <map>
#include <vector>

namespace tessaro {

// Character formatting that RTF scopes to groups.
struct RtfCharacterState {
    int font = -1;  // font number; -1 is the document's default font
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;
    int vertical = 0;    // 1 superscript, -1 subscript
    int foreground = 0;  // colour table index
    int background = 0;  // colour table index; 0 is none
    QString link;        // the address of the HYPERLINK field whose result this is

    bool operator==(const RtfCharacterState& other) const {
        return font == other.font && halfPoints == other.halfPoints && bold == other.bold &&
               italic == other.italic && underline == other.underline && strike == other.strike &&
               hidden == other.hidden && vertical == other.vertical &&
               foreground == other.foreground && background == other.background &&
               link == other.link;
    }
    bool operator!=(const RtfCharacterState& other) const { return !(*this == other); }
};

// Paragraph formatting, reset by \pard.
struct RtfParagraphState {
    Qt::Alignment alignment = Qt::AlignLeft;
    int leftIndent = 0;       // twips
    int firstLineIndent = 0;  // twips, from the left indent (negative: hanging)
};

struct RtfFont {
    QString name;
    int codePage = 0;
};

// What the header declares: fonts, colours, the default font and the default code page.
struct RtfTables {
    std::map<int, RtfFont> fonts;
    std::vector<QColor> colours;  // an invalid QColor is the automatic colour
    int defaultFont = 0;
    int codePage = 1252;

    const RtfFont* FontFor(const RtfCharacterState& state) const {
        auto found = fonts.find(state.font < 0 ? defaultFont : state.font);
        return found == fonts.end() ? nullptr : &found->second;
    }
    int CodePageFor(const RtfCharacterState& state) const {
        const RtfFont* font = FontFor(state);
        return font != nullptr && font->codePage != 0 ? font->codePage : codePage;
    }
    QColor Colour(int index) const {
        return index >= 0 && static_cast<std::size_t>(index) < colours.size() ? colours[index]
                                                                              : QColor();
    }
};

}  // namespace tessaro
