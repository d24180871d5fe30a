/*
 * Reads RTF in one pass, token by token, and fills a QTextDocument through RtfDocumentBuilder. A
 * stack of group states carries formatting and the current destination, which decides whether
 * input becomes body text, a font or colour entry, a field instruction, or nothing. Font and
 * colour entries are gathered in the parser and committed to tables that the builder consults when
 * it inserts text. Problems are recorded without stopping the read, so the document keeps what
 * could be understood.
 */
#include "rtf/RtfReader.h"

#include <QTextCursor>
#include <algorithm>
#include <vector>

#include "rtf/CodePages.h"
#include "rtf/RtfDocumentBuilder.h"
#include "rtf/RtfKeywords.h"
#include "rtf/RtfState.h"
#include "rtf/RtfTokenizer.h"

namespace tessaro {
namespace {

constexpr int kLargestHalfPoints = 3276;  // 1638 pt, Word's largest size
// Used for \fs with no value or one of zero or less; it equals the 12 pt that RtfCharacterState
// starts with.
constexpr int kDefaultHalfPoints = 24;
constexpr int kLargestIndent = 31680;  // 22 inches, the widest page Word sets
// Counts undecoded bytes plus decoded UTF-16 units of one field instruction; HandleByte adds no
// more bytes once it is reached.
constexpr std::size_t kLongestInstruction = 8192;

enum class Destination { Body, FontTable, ColourTable, FieldInstruction, Skip };

// Everything that ends with a closing brace. An opening brace copies the whole state, so a nested
// group starts with the formatting and destination of its parent, and popping the copy undoes all
// changes made inside.
struct GroupState {
    RtfCharacterState chars;
    RtfParagraphState paragraph;
    int unicodeSkip = 1;
    Destination destination = Destination::Body;
};

// The font table entry being read.
struct FontEntry {
    bool open = false;
    int number = 0;
    // -1 means no \fcharset was seen, since 0 is a charset number of its own. For codePage below,
    // 0 means not given.
    int charset = -1;
    int codePage = 0;
    std::string nameBytes;
    QString name;
};

// The colour table entry being read.
struct ColourEntry {
    // Tells an explicit black from an entry without components, which stands for the automatic
    // colour.
    bool given = false;
    int red = 0;
    int green = 0;
    int blue = 0;
};

bool LooksLikeRtf(const std::string& rtf) {
    // White space before the opening brace is accepted. Empty or blank input gives npos and counts
    // as not RTF.
    const std::size_t start = rtf.find_first_not_of(" \t\r\n");
    return start != std::string::npos && rtf.compare(start, 5, "{\\rtf") == 0;
}

// The address of a HYPERLINK field instruction: HYPERLINK "address" (with switches such as
// \o "tip" after it); empty for other fields. Field codes write a backslash as two.
QString LinkOfInstruction(const QString& instruction) {
    const QString text = instruction.trimmed();
    static const QLatin1String kHyperlink("HYPERLINK");
    if (!text.startsWith(kHyperlink, Qt::CaseInsensitive)) return {};
    QString rest = text.mid(kHyperlink.size()).trimmed();
    QString address;
    if (rest.startsWith(QLatin1Char('"'))) {
        const qsizetype close = rest.indexOf(QLatin1Char('"'), 1);
        // For HYPERLINK "page.htm" \o "tip" the closing quote is at 9, so 8 characters from
        // position 1 give page.htm. Without a closing quote, everything after the opening one is
        // taken.
        address = rest.mid(1, close < 0 ? -1 : close - 1);
    } else if (!rest.startsWith(QLatin1Char('\\'))) {
        // An unquoted address ends at the first space. An instruction that starts with a switch
        // skips this branch and leaves the address empty, so no link results.
        address = rest.section(QLatin1Char(' '), 0, 0);
    }
    return address.replace(QLatin1String("\\\\"), QLatin1String("\\")).trimmed();
}

// \b and \b1 switch a property on, \b0 switches it off.
bool Toggle(const RtfToken& token) {
    return !token.hasParameter || token.parameter != 0;
}

// Holds the state of a single read: Run is called once on a new object, since neither the
// tokenizer nor the stack is reset.
class RtfParser {
  public:
    RtfParser(const std::string& rtf, QTextDocument& document)
        : tokenizer_(rtf), builder_(document, tables_) {
        // Only records the problem; Run still reads the input, and this message is kept over later
        // ones.
        if (!LooksLikeRtf(rtf)) Fail("The text is not RTF.");
    }

    RtfReadResult Run() {
        // The bottom entry lies outside the document group and is never popped, so State() is
        // valid throughout. A stack size of 2 therefore means that just the document group is
        // open.
        stack_.emplace_back();
        while (!finished_) {
            const RtfToken token = tokenizer_.Next();
            if (token.kind == RtfTokenKind::End) break;
            HandleToken(token);
        }
        if (tokenizer_.Truncated()) Fail("The RTF ends in the middle of a control word.");
        // When the document group closed normally, CloseGroup has already called Finish with that
        // group's paragraph format. This branch does it for input that stopped early.
        if (!finished_) {
            if (stack_.size() > 1 || skippedDepth_ > 0) Fail("The RTF lacks closing braces.");
            builder_.Finish(State().paragraph);
        }
        return result_;
    }

  private:
    GroupState& State() { return stack_.back(); }

    void Fail(const std::string& problem) {
        // Keeps the first problem, as later ones are often consequences of it.
        if (!result_.complete) return;
        result_.complete = false;
        result_.problem = problem;
    }

    void HandleToken(const RtfToken& token) {
        // Beyond the depth limit only braces are counted and the stack stays as it is. For {a{b}c}
        // the depth goes 1, 2, 1, 0, after which reading goes on in the enclosing group.
        if (skippedDepth_ > 0) {
            if (token.kind == RtfTokenKind::GroupStart) ++skippedDepth_;
            if (token.kind == RtfTokenKind::GroupEnd) --skippedDepth_;
            return;
        }
        if (token.kind == RtfTokenKind::GroupStart || token.kind == RtfTokenKind::GroupEnd) {
            // A group boundary ends a \uN fallback early and an unused \* with it.
            fallbackLeft_ = 0;
            ignorablePending_ = false;
            if (token.kind == RtfTokenKind::GroupStart)
                OpenGroup();
            else
                CloseGroup();
            return;
        }
        if (fallbackLeft_ > 0) {
            --fallbackLeft_;
            return;
        }
        // Placed after the brace handling, so that the end of the skipped group is still seen and
        // brings back the outer destination.
        if (State().destination == Destination::Skip) return;
        // The \* mark applies to the very next token only, so it is cleared before that token is
        // handled.
        const bool ignorable = ignorablePending_;
        ignorablePending_ = false;
        switch (token.kind) {
            case RtfTokenKind::ControlWord:
                // {\*\word ...}: an optional destination; only a field's instruction is read.
                if (ignorable && LookUpKeyword(token.word).keyword != RtfKeyword::FieldInstruction)
                    State().destination = Destination::Skip;
                else
                    HandleControlWord(token);
                break;
            case RtfTokenKind::ControlSymbol:
                if (token.byte == '*')
                    ignorablePending_ = true;
                else
                    HandleSymbol(token.byte);
                break;
            case RtfTokenKind::HexByte:
                HandleByte(token.byte, /*escaped=*/true);
                break;
            case RtfTokenKind::Text:
                HandleByte(token.byte, /*escaped=*/false);
                break;
            default:
                break;
        }
    }

    void OpenGroup() {
        // The size includes the bottom entry: with 100 groups open it is 101, and the next group
        // is the first to be skipped.
        if (stack_.size() > static_cast<std::size_t>(RtfReader::kMaxGroupDepth)) {
            Fail("The RTF nests groups too deeply.");
            skippedDepth_ = 1;
            return;
        }
        stack_.push_back(stack_.back());
    }

    void CloseGroup() {
        if (stack_.size() <= 1) {
            Fail("The RTF has a closing brace too many.");
            return;
        }
        // Commits an entry that was not ended by a semicolon. This has to come before the pop,
        // while State() still describes the closing group.
        if (State().destination == Destination::FontTable) CommitFont();
        // The given test keeps a closing brace right after the last semicolon from adding an extra
        // automatic colour.
        if (State().destination == Destination::ColourTable && colour_.given) CommitColour();
        if (stack_.size() == 2) {
            // The document group ends here; whatever follows it is not part of the document.
            builder_.Finish(State().paragraph);
            finished_ = true;
        }
        stack_.pop_back();
    }

    void HandleControlWord(const RtfToken& token) {
        const RtfKeywordInfo info = LookUpKeyword(token.word);
        GroupState& state = State();
        // The words in this switch act in every destination that reaches this method; the rest are
        // passed on by destination. Inside a field instruction those others do nothing, so
        // formatting there does not leak into the address.
        switch (info.keyword) {
            case RtfKeyword::FontTable:
                state.destination = Destination::FontTable;
                font_ = FontEntry();
                return;
            case RtfKeyword::ColourTable:
                state.destination = Destination::ColourTable;
                colour_ = ColourEntry();
                return;
            case RtfKeyword::SkippedDestination:
                state.destination = Destination::Skip;
                return;
            case RtfKeyword::FieldInstruction:
                state.destination = Destination::FieldInstruction;
                // The instruction belongs to the parser, not to the group, because the result is a
                // sibling group and reads it after the instruction's group has closed. Clearing it
                // keeps an earlier field's address out of this one.
                instruction_.clear();
                instructionBytes_.clear();
                return;
            case RtfKeyword::FieldResult:
                // Nothing decodes the last bytes when the instruction's group closes, so it is
                // done here. The link is stored in the result group's state and thus ends with its
                // brace.
                FlushInstructionBytes();
                state.chars.link = LinkOfInstruction(instruction_);
                return;
            case RtfKeyword::UnicodeSkip:
                state.unicodeSkip = token.hasParameter ? std::max(0, token.parameter) : 1;
                return;
            case RtfKeyword::Unicode:
                HandleUnicode(token);
                return;
            default:
                break;
        }
        if (state.destination == Destination::FontTable)
            HandleFontTableWord(info.keyword, token);
        else if (state.destination == Destination::ColourTable)
            HandleColourTableWord(info.keyword, token);
        else if (state.destination == Destination::Body)
            HandleBodyWord(info, token);
    }

    void HandleFontTableWord(RtfKeyword keyword, const RtfToken& token) {
        const int value = token.hasParameter ? token.parameter : 0;
        if (keyword == RtfKeyword::Font) {
            // A new \fN ends the entry before it, which covers tables that list fonts without a
            // group for each. It does nothing if that entry is already committed.
            CommitFont();
            font_ = FontEntry();
            font_.open = true;
            font_.number = value;
        } else if (keyword == RtfKeyword::FontCharset) {
            font_.charset = value;
        } else if (keyword == RtfKeyword::FontCodePage) {
            font_.codePage = value;
        }
    }

    void HandleColourTableWord(RtfKeyword keyword, const RtfToken& token) {
        // Keeps components within 0 to 255, the range QColor accepts; a value outside it would
        // make the colour invalid and so read as automatic.
        const int value = std::clamp(token.hasParameter ? token.parameter : 0, 0, 255);
        if (keyword == RtfKeyword::Red) colour_.red = value;
        if (keyword == RtfKeyword::Green) colour_.green = value;
        if (keyword == RtfKeyword::Blue) colour_.blue = value;
        if (keyword == RtfKeyword::Red || keyword == RtfKeyword::Green ||
            keyword == RtfKeyword::Blue)
            colour_.given = true;
    }

    void HandleBodyWord(const RtfKeywordInfo& info, const RtfToken& token) {
        GroupState& state = State();
        RtfCharacterState& chars = state.chars;
        const int value = token.hasParameter ? token.parameter : 0;
        switch (info.keyword) {
            // These words set the code page for bytes whose font names none. The last one read
            // wins: \ansi\ansicpg1251 sets 1252 first and then 1251.
            case RtfKeyword::CharsetAnsi:
                tables_.codePage = kWindows1252;
                break;
            case RtfKeyword::CharsetMac:
                tables_.codePage = 10000;
                break;
            case RtfKeyword::CharsetPc:
                tables_.codePage = 437;
                break;
            case RtfKeyword::CharsetPca:
                tables_.codePage = 850;
                break;
            case RtfKeyword::AnsiCodePage:
                // A zero or missing number leaves the code page chosen by the earlier charset
                // word.
                if (value > 0) tables_.codePage = value;
                break;
            case RtfKeyword::DefaultFont:
                tables_.defaultFont = value;
                break;
            case RtfKeyword::Plain: {
                // \plain resets the formatting, not the field the text belongs to.
                const QString link = chars.link;
                chars = RtfCharacterState();
                chars.link = link;
                break;
            }
            case RtfKeyword::Font:
                chars.font = value;
                break;
            case RtfKeyword::FontSize:
                // Half points: \fs21 is 10.5 pt. Values above the limit are reduced to it.
                chars.halfPoints =
                    value > 0 ? std::min(value, kLargestHalfPoints) : kDefaultHalfPoints;
                break;
            case RtfKeyword::Bold:
                chars.bold = Toggle(token);
                break;
            case RtfKeyword::Italic:
                chars.italic = Toggle(token);
                break;
            case RtfKeyword::Underline:
                chars.underline = Toggle(token);
                break;
            case RtfKeyword::UnderlineNone:
                chars.underline = false;
                break;
            case RtfKeyword::Strike:
                chars.strike = Toggle(token);
                break;
            case RtfKeyword::Hidden:
                chars.hidden = Toggle(token);
                break;
            case RtfKeyword::Foreground:
                chars.foreground = value;
                break;
            case RtfKeyword::Background:
                chars.background = value;
                break;
            case RtfKeyword::Superscript:
                chars.vertical = 1;
                break;
            case RtfKeyword::Subscript:
                chars.vertical = -1;
                break;
            case RtfKeyword::NoSuperSub:
                chars.vertical = 0;
                break;
            case RtfKeyword::ParagraphDefaults:
                state.paragraph = RtfParagraphState();
                break;
            case RtfKeyword::AlignLeft:
                state.paragraph.alignment = Qt::AlignLeft;
                break;
            case RtfKeyword::AlignCentre:
                state.paragraph.alignment = Qt::AlignHCenter;
                break;
            case RtfKeyword::AlignRight:
                state.paragraph.alignment = Qt::AlignRight;
                break;
            case RtfKeyword::AlignJustify:
                state.paragraph.alignment = Qt::AlignJustify;
                break;
            case RtfKeyword::LeftIndent:
                // The sign is kept here; the builder later treats a negative left indent as 0.
                state.paragraph.leftIndent = std::clamp(value, -kLargestIndent, kLargestIndent);
                break;
            case RtfKeyword::FirstLineIndent:
                state.paragraph.firstLineIndent =
                    std::clamp(value, -kLargestIndent, kLargestIndent);
                break;
            case RtfKeyword::Paragraph:
                // The format in force at \par applies to the whole paragraph, even if it was set
                // after the paragraph's text began.
                builder_.EndParagraph(state.paragraph);
                break;
            case RtfKeyword::Line:
                // A line separator breaks the line inside the block, so the paragraph and its
                // format continue.
                Emit(QChar(QChar::LineSeparator));
                break;
            case RtfKeyword::Tab:
                Emit(QChar(u'\t'));
                break;
            case RtfKeyword::Character:
                Emit(QChar(info.character));
                break;
            default:
                break;
        }
    }

    void HandleSymbol(unsigned char symbol) {
        QChar character;
        switch (symbol) {
            case '\\':
            case '{':
            case '}':
                character = QChar(symbol);
                break;
            case '~':
                character = QChar(QChar::Nbsp);
                break;
            case '-':
                character = QChar(QChar::SoftHyphen);
                break;
            case '_':
                character = QChar(0x2011);  // non-breaking hyphen
                break;
            default:
                // Other symbols have no meaning for this reader and add no text.
                return;
        }
        if (State().destination == Destination::Body) Emit(character);
        // An instruction gets the symbol itself, not the converted character. Four backslashes in
        // the RTF arrive as two here, and LinkOfInstruction reduces them to one.
        if (State().destination == Destination::FieldInstruction && symbol < 0x80)
            instructionBytes_.push_back(static_cast<char>(symbol));
        if (State().destination == Destination::FontTable && symbol < 0x80)
            font_.nameBytes.push_back(static_cast<char>(symbol));
    }

    void HandleUnicode(const RtfToken& token) {
        GroupState& state = State();
        // Set before the checks below, so that the fallback is skipped even when the character is
        // hidden or has no number.
        fallbackLeft_ = state.unicodeSkip;
        if (!token.hasParameter) return;
        // Parameters are signed 16-bit: characters above 32767 are written negative.
        const int codePoint = token.parameter < 0 ? token.parameter + 65536 : token.parameter;
        if (state.destination == Destination::Body && !state.chars.hidden)
            builder_.AppendUnicode(codePoint, state.chars);
        if (state.destination == Destination::FieldInstruction && codePoint > 0 &&
            codePoint <= 0xFFFF) {
            // Bytes read earlier must be decoded first, or they would end up after this character.
            // The same holds for font names below.
            FlushInstructionBytes();
            instruction_.append(QChar(static_cast<char16_t>(codePoint)));
        }
        if (state.destination == Destination::FontTable && font_.open && codePoint > 0 &&
            codePoint <= 0xFFFF) {
            FlushFontNameBytes();
            font_.name.append(QChar(static_cast<char16_t>(codePoint)));
        }
    }

    void HandleByte(unsigned char byte, bool escaped) {
        GroupState& state = State();
        if (state.destination == Destination::FontTable) {
            // Only a plain semicolon ends the entry; one written as \'3b becomes part of the name.
            if (!escaped && byte == ';')
                CommitFont();
            else if (font_.open)
                font_.nameBytes.push_back(static_cast<char>(byte));
            return;
        }
        if (state.destination == Destination::ColourTable) {
            // Text other than the separator is ignored in a colour table.
            if (!escaped && byte == ';') CommitColour();
            return;
        }
        if (state.destination == Destination::FieldInstruction) {
            // Only the address is wanted: an instruction longer than any address is cut.
            if (instructionBytes_.size() + static_cast<std::size_t>(instruction_.size()) <
                kLongestInstruction)
                instructionBytes_.push_back(static_cast<char>(byte));
            return;
        }
        if (state.chars.hidden) return;
        // A trail byte can be written as plain text: in code page 932, \'83 followed by A (0x41)
        // is one character. Passing A on as ASCII would break the pair.
        const bool trail = !escaped && builder_.ExpectsTrailByte();
        // Escaped bytes go through the decoder even below 0x80, because they too can be the second
        // half of a character.
        if (escaped || trail || byte >= 0x80) {
            // Plain ASCII needs no decoding and skips the byte buffer. Other control bytes are
            // dropped, among them the line ends of the RTF source, which are not text.
            builder_.AppendByte(byte, tables_.CodePageFor(state.chars), state.chars);
        } else if (byte == '\t' || byte >= 0x20) {
            builder_.AppendCharacter(QChar(byte), state.chars);
        }
    }

    void Emit(QChar character) {
        if (!State().chars.hidden) builder_.AppendCharacter(character, State().chars);
    }

    // \cpg takes precedence over \fcharset. A result of 0 means the font declares neither, and
    // RtfTables::CodePageFor then uses the document's code page.
    int FontEntryCodePage() const {
        if (font_.codePage > 0) return font_.codePage;
        if (font_.charset >= 0) return CodePageForCharset(font_.charset, tables_.codePage);
        return 0;
    }

    void FlushFontNameBytes() {
        if (font_.nameBytes.empty()) return;
        const int codePage = FontEntryCodePage();
        font_.name.append(
            nameDecoder_.Decode(font_.nameBytes, codePage > 0 ? codePage : tables_.codePage));
        font_.nameBytes.clear();
    }

    void FlushInstructionBytes() {
        if (instructionBytes_.empty()) return;
        // Instructions are decoded with the document's code page, whatever font is in force.
        instruction_.append(nameDecoder_.Decode(instructionBytes_, tables_.codePage));
        instructionBytes_.clear();
    }

    void CommitFont() {
        // Both the semicolon and the closing brace lead here, so the second call for the same
        // entry must do nothing.
        if (!font_.open) return;
        FlushFontNameBytes();
        // A repeated font number replaces the earlier font.
        RtfFont& font = tables_.fonts[font_.number];
        font.name = font_.name.trimmed();
        font.codePage = FontEntryCodePage();
        font_ = FontEntry();
    }

    void CommitColour() {
        // An empty entry still takes a place, as \cf and \highlight refer to colours by position.
        // ;\red255\green0\blue0; gives the automatic colour at index 0 and red at index 1.
        tables_.colours.push_back(colour_.given ? QColor(colour_.red, colour_.green, colour_.blue)
                                                : QColor());
        colour_ = ColourEntry();
    }

    RtfTokenizer tokenizer_;
    // Declared before builder_, which keeps a reference to it, so the tables are destroyed after
    // the builder.
    RtfTables tables_;
    RtfDocumentBuilder builder_;
    CodePageDecoder nameDecoder_;
    std::vector<GroupState> stack_;
    FontEntry font_;
    ColourEntry colour_;
    // The instruction of the field being read; its result is linked when it is a HYPERLINK.
    QString instruction_;
    std::string instructionBytes_;
    RtfReadResult result_;
    int skippedDepth_ = 0;  // groups open beyond the depth limit
    int fallbackLeft_ = 0;  // characters of a \uN fallback still to skip
    bool ignorablePending_ = false;
    bool finished_ = false;
};

}  // namespace

RtfReadResult RtfReader::Read(const std::string& rtf, QTextDocument& document) const {
    const bool undoWasEnabled = document.isUndoRedoEnabled();
    // Turning undo off keeps the import out of the undo history, and Qt discards the steps
    // recorded before. The earlier setting returns at the end.
    document.setUndoRedoEnabled(false);
    document.clear();
    // Inside one edit block the cursors do not lay out the paragraph after every insertion,
    // which would make long paragraphs with many formatting changes take quadratic time.
    QTextCursor editing(&document);
    editing.beginEditBlock();
    // The parser is a temporary, so its own cursor is gone before the edit block ends and layout
    // takes place.
    RtfReadResult result = RtfParser(rtf, document).Run();
    editing.endEditBlock();
    document.setUndoRedoEnabled(undoWasEnabled);
    return result;
}

QString RtfToPlainText(const std::string& rtf) {
    QTextDocument document;
    // The result is ignored on purpose of the signature: damaged input yields whatever text could
    // be read.
    RtfReader().Read(rtf, document);
    return document.toPlainText();
}

}  // namespace tessaro
