#include "ui/manual/RtfReader.h"

#include "toolbox/SafeRead.h"

#include <QColor>
#include <QHash>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Windows code page 1252 from 0x80 to 0x9F; 0 marks the five unassigned bytes. The bytes from
// 0xA0 on are the same as in Latin-1.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char16_t FromCp1252(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0) return Cp1252High[byte - 0x80];
    return byte;
}

// The value of a hexadecimal digit, or -1.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Twips (1/20 of a point) to the document's pixels at 96 dots per inch.
qreal TwipsToPixels(int twips) {
    return twips / 15.0;
}

// The character formatting a group carries.
struct CharStyle {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int halfPoints = 0; // 0: the document's default size
    int colorIndex = 0; // 0: the default colour
    int fontNumber = -1;
    bool operator==(const CharStyle&) const = default;
};

// The paragraph formatting in effect, in twips.
struct ParaStyle {
    Qt::Alignment alignment = Qt::AlignLeft;
    int leftIndent = 0;
    int rightIndent = 0;
    int firstLineIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    // Tab stops (\txN), in twips from the left margin.
    std::array<int, 16> tabs{};
    int tabCount = 0;
};

// Where the text of a group goes.
enum class Destination { Body, FontTable, ColorTable, Skipped };

struct GroupState {
    CharStyle chars;
    ParaStyle para;
    Destination destination = Destination::Body;
    int unicodeSkip = 1; // \ucN: fallback characters that follow each \uN
};

// Destinations whose contents are never shown.
// clang-format off
constexpr const char* SkippedDestinations[] = {
    "author", "bkmkend", "bkmkstart", "buptim", "colorschememapping", "comment", "creatim",
    "datastore", "docvar", "doccomm", "fldinst", "filetbl", "footer", "footerf", "footerl",
    "footerr", "footnote", "generator", "header", "headerf", "headerl", "headerr", "info",
    "keywords", "latentstyles", "listoverridetable", "listtable", "nonshppict", "object",
    "objdata", "operator", "pict", "pn", "pnseclvl", "printim", "private", "revtbl", "revtim",
    "rsidtbl", "shp", "shpinst", "stylesheet", "subject", "template", "themedata", "title",
    "userprops", "xe", "tc", "xmlnstbl",
};
// clang-format on

bool IsSkippedDestination(const char* word) {
    for (const char* name : SkippedDestinations)
        if (std::strcmp(word, name) == 0) return true;
    return false;
}

// Characters the text of a document may hold: control characters, the markers the text
// document keeps for its own structure and the Unicode non-characters are left out.
bool IsShowable(char16_t c) {
    if (c < 0x20) return c == u'\t';
    if (c == 0x2028 || c == 0x2029 || c == 0xFFFC) return false;
    if (c >= 0xFDD0 && c <= 0xFDEF) return false;
    return c != 0xFFFE && c != 0xFFFF;
}

// The number a control word carries, and what it means as a switch ("\b" or "\b1" on,
// "\b0" off).
struct WordValue {
    int param;
    bool on;
    // A length in twips, held to 22 inches either way.
    int Twips() const { return std::clamp(param, -31680, 31680); }
};

// Control words that stand for one character.
struct SymbolWord {
    const char* word;
    char16_t character;
};
constexpr SymbolWord SymbolWords[] = {
    {"tab", u'\t'},        {"cell", u'\t'},       {"lquote", 0x2018}, {"rquote", 0x2019},
    {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"bullet", 0x2022}, {"endash", 0x2013},
    {"emdash", 0x2014},    {"enspace", u' '},     {"emspace", u' '},  {"qmspace", u' '},
};

// Control words that change the character or paragraph formatting of the group.
using FormatAction = void (*)(CharStyle&, ParaStyle&, WordValue);
struct FormatWord {
    const char* word;
    FormatAction apply;
};

void Underline(CharStyle& chars, ParaStyle&, WordValue value) {
    chars.underline = value.on;
}

constexpr FormatWord FormatWords[] = {
    {"b", [](CharStyle& chars, ParaStyle&, WordValue value) { chars.bold = value.on; }},
    {"i", [](CharStyle& chars, ParaStyle&, WordValue value) { chars.italic = value.on; }},
    {"ul", Underline},
    {"ulw", Underline},
    {"uld", Underline},
    {"uldb", Underline},
    {"ulth", Underline},
    {"uldash", Underline},
    {"ulnone", [](CharStyle& chars, ParaStyle&, WordValue) { chars.underline = false; }},
    {"strike", [](CharStyle& chars, ParaStyle&, WordValue value) { chars.strike = value.on; }},
    {"fs",
     [](CharStyle& chars, ParaStyle&, WordValue value) {
         chars.halfPoints = value.param > 0 && value.param <= 400 ? value.param : 0;
     }},
    {"cf", [](CharStyle& chars, ParaStyle&,
              WordValue value) { chars.colorIndex = std::max(value.param, 0); }},
    {"plain", [](CharStyle& chars, ParaStyle&, WordValue) { chars = CharStyle(); }},
    {"pard", [](CharStyle&, ParaStyle& para, WordValue) { para = ParaStyle(); }},
    {"ql", [](CharStyle&, ParaStyle& para, WordValue) { para.alignment = Qt::AlignLeft; }},
    {"qc", [](CharStyle&, ParaStyle& para, WordValue) { para.alignment = Qt::AlignHCenter; }},
    {"qr", [](CharStyle&, ParaStyle& para, WordValue) { para.alignment = Qt::AlignRight; }},
    {"qj", [](CharStyle&, ParaStyle& para, WordValue) { para.alignment = Qt::AlignJustify; }},
    {"li", [](CharStyle&, ParaStyle& para,
              WordValue value) { para.leftIndent = std::max(value.Twips(), 0); }},
    {"ri", [](CharStyle&, ParaStyle& para,
              WordValue value) { para.rightIndent = std::max(value.Twips(), 0); }},
    {"fi",
     [](CharStyle&, ParaStyle& para, WordValue value) { para.firstLineIndent = value.Twips(); }},
    {"sb", [](CharStyle&, ParaStyle& para,
              WordValue value) { para.spaceBefore = std::max(value.Twips(), 0); }},
    {"sa", [](CharStyle&, ParaStyle& para,
              WordValue value) { para.spaceAfter = std::max(value.Twips(), 0); }},
    {"tx",
     [](CharStyle&, ParaStyle& para, WordValue value) {
         if (value.Twips() > 0 && para.tabCount < static_cast<int>(para.tabs.size()))
             para.tabs[para.tabCount++] = value.Twips();
     }},
};

// The entry of a word table for the control word, or null.
template <typename Entry, std::size_t N>
const Entry* FindWord(const Entry (&table)[N], const char* word) {
    for (const Entry& entry : table)
        if (std::strcmp(word, entry.word) == 0) return &entry;
    return nullptr;
}

// Control symbols (a backslash and one character that is not a letter) that stand for one
// character.
struct CharacterSymbol {
    char symbol;
    char16_t character;
};
constexpr CharacterSymbol CharacterSymbols[] = {
    {'\\', u'\\'}, {'{', u'{'}, {'}', u'}'}, {'~', 0x00A0}, {'_', 0x2011},
};

class RtfParser {
public:
    RtfParser(const QByteArray& data, QTextDocument* document)
        : pos_(data.constData()),
          end_(data.constData() + std::min(data.size(), rtf::MaxInputBytes)),
          truncatedInput_(data.size() > rtf::MaxInputBytes), cursor_(document) {}

    rtf::ReadStatus Run();

private:
    enum class Step { Continue, Finished, LimitReached };

    rtf::ReadStatus Parse();
    Step OpenGroup();
    Step CloseGroup();
    Step ControlSequence();
    Step ReadControlWord();
    Step ControlSymbol(char c);
    void HexCharacter();
    Step ControlWord(const char* word, bool hasParam, int param);
    bool DestinationWord(const char* word);
    void ColorTableWord(const char* word, int param);
    Step BodyWord(const char* word, WordValue value);
    void PlainCharacter(char16_t c);
    void DestinationCharacter(char16_t c);
    void EmitCharacter(char16_t c);
    void EmitUnicode(int value);
    void AppendToRun(const QChar* chars, int count);
    Step EndParagraph();
    Step EmitLineBreak();
    Step FlushRun();
    void ApplyParagraphFormat();
    QTextCharFormat CharFormatOf(const CharStyle& style);
    // The font family and size a run may use: those already used, or new ones while fewer than
    // the limits are; empty or 0 for the document's default.
    QString UsableFamily(const QString& family);
    int UsableHalfPoints(int halfPoints);
    GroupState& State() { return stack_.back(); }

    const char* pos_;
    const char* end_;
    bool truncatedInput_;
    QTextCursor cursor_;
    std::vector<GroupState> stack_;

    QString run_;
    CharStyle runStyle_;
    int pendingSkip_ = 0; // fallback characters still to drop after a \uN
    char16_t pendingHighSurrogate_ = 0;
    bool limitReached_ = false;
    qsizetype characters_ = 0;
    qsizetype paragraphs_ = 1;
    qsizetype paragraphCharacters_ = 0;
    qsizetype runs_ = 0;
    qsizetype paragraphRuns_ = 0;
    int marksInARow_ = 0; // combining marks since the last other character
    QList<QString> familiesUsed_;
    QList<int> sizesUsed_;

    // Colour table: entry 0 is usually the "auto" colour (invalid QColor).
    std::vector<QColor> colors_;
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colorHasValue_ = false;
    // Font table: font number -> family.
    QHash<int, QString> fonts_;
    int tableFontNumber_ = -1;
    QString fontName_;
};

rtf::ReadStatus RtfParser::Run() {
    // One edit block for the whole reading: the document reports its change once, at the end,
    // instead of after every run of text (which made long mixed-format paragraphs quadratic).
    cursor_.beginEditBlock();
    const rtf::ReadStatus status = Parse();
    cursor_.endEditBlock();
    return status;
}

rtf::ReadStatus RtfParser::Parse() {
    while (pos_ < end_ && (*pos_ == ' ' || *pos_ == '\t' || *pos_ == '\r' || *pos_ == '\n'))
        ++pos_;
    if (end_ - pos_ < 5 || std::memcmp(pos_, "{\\rtf", 5) != 0) return rtf::ReadStatus::NotRtf;

    Step step = Step::Continue;
    while (step == Step::Continue && pos_ < end_) {
        const char c = *pos_;
        if (c == '{') {
            ++pos_;
            step = OpenGroup();
        } else if (c == '}') {
            ++pos_;
            step = CloseGroup();
        } else if (c == '\\') {
            ++pos_;
            step = ControlSequence();
        } else {
            ++pos_;
            if (c != '\r' && c != '\n') PlainCharacter(FromCp1252(static_cast<unsigned char>(c)));
        }
        if (step == Step::Continue && limitReached_) step = Step::LimitReached;
    }
    if (FlushRun() == Step::LimitReached) step = Step::LimitReached;
    ApplyParagraphFormat();
    if (step == Step::Finished && !truncatedInput_) return rtf::ReadStatus::Complete;
    return rtf::ReadStatus::Partial;
}

RtfParser::Step RtfParser::OpenGroup() {
    pendingSkip_ = 0;
    if (static_cast<int>(stack_.size()) >= rtf::MaxGroupDepth) return Step::LimitReached;
    if (stack_.empty())
        stack_.emplace_back();
    else
        stack_.push_back(stack_.back());
    return Step::Continue;
}

RtfParser::Step RtfParser::CloseGroup() {
    pendingSkip_ = 0;
    if (State().destination == Destination::FontTable && !fontName_.isEmpty() &&
        stack_.size() > 1 && stack_[stack_.size() - 2].destination == Destination::FontTable) {
        // A font entry closed without its ";".
        DestinationCharacter(u';');
    }
    stack_.pop_back();
    // The outermost group closing ends the document; anything after it is not read.
    return stack_.empty() ? Step::Finished : Step::Continue;
}

RtfParser::Step RtfParser::ControlSequence() {
    if (pos_ >= end_) return Step::Continue;
    const char c = *pos_;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return ReadControlWord();
    ++pos_;
    return ControlSymbol(c);
}

// A control word: letters, an optional signed number, an optional space that ends it.
RtfParser::Step RtfParser::ReadControlWord() {
    char word[33];
    int length = 0;
    while (pos_ < end_ && ((*pos_ >= 'a' && *pos_ <= 'z') || (*pos_ >= 'A' && *pos_ <= 'Z'))) {
        if (length < 32) word[length] = *pos_;
        ++length;
        ++pos_;
    }
    word[std::min(length, 32)] = '\0';
    bool negative = false;
    if (pos_ + 1 < end_ && *pos_ == '-' && pos_[1] >= '0' && pos_[1] <= '9') {
        negative = true;
        ++pos_;
    }
    bool hasParam = false;
    std::int64_t value = 0;
    while (pos_ < end_ && *pos_ >= '0' && *pos_ <= '9') {
        hasParam = true;
        if (value < 1'000'000'000) value = value * 10 + (*pos_ - '0');
        ++pos_;
    }
    if (pos_ < end_ && *pos_ == ' ') ++pos_;
    value = std::min<std::int64_t>(value, 1'000'000'000);
    if (length > 32) return Step::Continue; // no control word is that long
    return ControlWord(word, hasParam, static_cast<int>(negative ? -value : value));
}

RtfParser::Step RtfParser::ControlSymbol(char c) {
    for (const CharacterSymbol& entry : CharacterSymbols) {
        if (entry.symbol == c) {
            PlainCharacter(entry.character);
            return Step::Continue;
        }
    }
    switch (c) {
    case '\'':
        HexCharacter();
        return Step::Continue;
    case '*':
        // An ignorable destination: this reader knows none of them.
        State().destination = Destination::Skipped;
        return Step::Continue;
    case '\r':
    case '\n':
        return State().destination == Destination::Body ? EndParagraph() : Step::Continue;
    default: // \- (optional hyphen), \: and unknown symbols
        return Step::Continue;
    }
}

// \'hh: one byte of code page 1252 given in hexadecimal.
void RtfParser::HexCharacter() {
    if (end_ - pos_ < 2) {
        pos_ = end_;
        return;
    }
    const int high = HexDigit(pos_[0]);
    const int low = HexDigit(pos_[1]);
    if (high < 0 || low < 0) return;
    pos_ += 2;
    PlainCharacter(FromCp1252(static_cast<unsigned char>(high * 16 + low)));
}

RtfParser::Step RtfParser::ControlWord(const char* w, bool hasParam, int param) {
    GroupState& state = State();
    auto is = [w](const char* name) { return std::strcmp(w, name) == 0; };

    if (is("bin")) {
        // Raw binary data of the given length follows; it is never text.
        const qsizetype length = hasParam && param > 0 ? param : 0;
        pos_ += std::min<qsizetype>(length, end_ - pos_);
        return Step::Continue;
    }
    if (DestinationWord(w) || state.destination == Destination::Skipped) return Step::Continue;
    if (state.destination == Destination::ColorTable) {
        ColorTableWord(w, param);
        return Step::Continue;
    }
    if (is("f")) {
        if (state.destination == Destination::FontTable) {
            tableFontNumber_ = param;
            fontName_.clear();
        } else {
            state.chars.fontNumber = param;
        }
        return Step::Continue;
    }
    if (is("uc")) {
        state.unicodeSkip = std::clamp(param, 0, 10);
        return Step::Continue;
    }
    if (is("u")) {
        EmitUnicode(param);
        pendingSkip_ = state.unicodeSkip;
        return Step::Continue;
    }
    // Every other control word counts as one fallback character of a \uN.
    if (pendingSkip_ > 0) {
        --pendingSkip_;
        return Step::Continue;
    }
    if (state.destination != Destination::Body) return Step::Continue;
    return BodyWord(w, WordValue{param, !hasParam || param != 0});
}

// A word that starts a destination sends the rest of the group there.
bool RtfParser::DestinationWord(const char* word) {
    Destination& destination = State().destination;
    if (std::strcmp(word, "fonttbl") == 0)
        destination = Destination::FontTable;
    else if (std::strcmp(word, "colortbl") == 0)
        destination = Destination::ColorTable;
    else if (IsSkippedDestination(word))
        destination = Destination::Skipped;
    else
        return false;
    return true;
}

// \redN, \greenN, \blueN: one component of the colour table's next entry.
void RtfParser::ColorTableWord(const char* word, int param) {
    const auto is = [word](const char* name) { return std::strcmp(word, name) == 0; };
    int* target = is("red") ? &red_ : is("green") ? &green_ : is("blue") ? &blue_ : nullptr;
    if (target == nullptr) return;
    *target = std::clamp(param, 0, 255);
    colorHasValue_ = true;
}

RtfParser::Step RtfParser::BodyWord(const char* word, WordValue value) {
    const auto is = [word](const char* name) { return std::strcmp(word, name) == 0; };
    if (is("par") || is("sect") || is("page") || is("row")) return EndParagraph();
    if (is("line")) return EmitLineBreak();
    if (const SymbolWord* symbol = FindWord(SymbolWords, word))
        EmitCharacter(symbol->character);
    else if (const FormatWord* format = FindWord(FormatWords, word))
        format->apply(State().chars, State().para, value);
    // Any other control word is not one this reader uses.
    return Step::Continue;
}

void RtfParser::PlainCharacter(char16_t c) {
    if (stack_.empty()) return; // text outside every group belongs to no document
    if (pendingSkip_ > 0) {
        --pendingSkip_;
        return;
    }
    if (State().destination == Destination::Body)
        EmitCharacter(c);
    else
        DestinationCharacter(c);
}

void RtfParser::DestinationCharacter(char16_t c) {
    switch (State().destination) {
    case Destination::FontTable:
        if (c == u';') {
            if (tableFontNumber_ >= 0 && fonts_.size() < 1024)
                fonts_.insert(tableFontNumber_, fontName_.trimmed());
            fontName_.clear();
        } else if (fontName_.size() < 64 && IsShowable(c) && c != u'\t') {
            fontName_ += QChar(c);
        }
        break;
    case Destination::ColorTable:
        if (c == u';' && colors_.size() < 1024) {
            colors_.push_back(colorHasValue_ ? QColor(red_, green_, blue_) : QColor());
            red_ = green_ = blue_ = 0;
            colorHasValue_ = false;
        }
        break;
    default:
        break;
    }
}

void RtfParser::EmitUnicode(int value) {
    if (State().destination != Destination::Body) return;
    // \uN is a signed 16-bit number: characters above 32767 are written negative.
    if (value < 0) value += 65536;
    if (value < 0 || value > 0xFFFF) return;
    const char16_t c = static_cast<char16_t>(value);
    if (QChar::isHighSurrogate(c)) {
        pendingHighSurrogate_ = c;
        return;
    }
    if (QChar::isLowSurrogate(c)) {
        // Only a complete pair makes a character; a lone half is dropped.
        if (pendingHighSurrogate_ != 0) {
            const QChar pair[2] = {QChar(pendingHighSurrogate_), QChar(c)};
            AppendToRun(pair, 2);
        }
        pendingHighSurrogate_ = 0;
        return;
    }
    EmitCharacter(c);
}

void RtfParser::EmitCharacter(char16_t c) {
    pendingHighSurrogate_ = 0;
    if (!IsShowable(c)) return;
    const QChar one(c);
    AppendToRun(&one, 1);
}

// Characters that join the one before them into one cluster: combining marks, the joiners and
// the variation selectors.
bool ExtendsCharacter(char32_t c) {
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        break;
    }
    return c == 0x200C || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) ||
           (c >= 0xE0100 && c <= 0xE01EF);
}

void RtfParser::AppendToRun(const QChar* chars, int count) {
    const char32_t code =
        count == 2 ? QChar::surrogateToUcs4(chars[0], chars[1]) : char32_t(chars[0].unicode());
    if (!ExtendsCharacter(code))
        marksInARow_ = 0;
    else if (++marksInARow_ > rtf::MaxCombiningMarks)
        return;
    if (characters_ + count > rtf::MaxCharacters) {
        limitReached_ = true;
        return;
    }
    // Laying out one immense paragraph takes the text layout far longer than many short ones
    // (minutes for a million letters without a space), so a paragraph that long is split.
    if (paragraphCharacters_ + count > rtf::MaxParagraphCharacters &&
        EndParagraph() == Step::LimitReached) {
        limitReached_ = true;
        return;
    }
    if (!run_.isEmpty() && !(runStyle_ == State().chars) && FlushRun() == Step::LimitReached)
        return;
    if (run_.isEmpty() && paragraphRuns_ >= rtf::MaxParagraphRuns &&
        EndParagraph() == Step::LimitReached) {
        limitReached_ = true;
        return;
    }
    if (run_.isEmpty()) runStyle_ = State().chars;
    run_.append(chars, count);
    characters_ += count;
    paragraphCharacters_ += count;
}

RtfParser::Step RtfParser::EmitLineBreak() {
    pendingHighSurrogate_ = 0;
    // Forced lines cost the text layout as much as paragraphs do: they share one limit.
    if (paragraphs_ >= rtf::MaxParagraphs) return Step::LimitReached;
    ++paragraphs_;
    const QChar lineBreak(QChar::LineSeparator);
    AppendToRun(&lineBreak, 1);
    return limitReached_ ? Step::LimitReached : Step::Continue;
}

RtfParser::Step RtfParser::EndParagraph() {
    if (FlushRun() == Step::LimitReached) return Step::LimitReached;
    if (paragraphs_ >= rtf::MaxParagraphs || characters_ >= rtf::MaxCharacters)
        return Step::LimitReached;
    ApplyParagraphFormat();
    // The new paragraph starts with the character format in effect, so an empty paragraph
    // has the height of its text size.
    cursor_.insertBlock(QTextBlockFormat(), CharFormatOf(State().chars));
    ++paragraphs_;
    ++characters_;
    paragraphCharacters_ = 0;
    paragraphRuns_ = 0;
    marksInARow_ = 0;
    return Step::Continue;
}

RtfParser::Step RtfParser::FlushRun() {
    if (run_.isEmpty()) return Step::Continue;
    if (runs_ >= rtf::MaxRuns) {
        run_.clear();
        limitReached_ = true;
        return Step::LimitReached;
    }
    cursor_.insertText(run_, CharFormatOf(runStyle_));
    ++runs_;
    ++paragraphRuns_;
    run_.clear();
    return Step::Continue;
}

// RTF gives a paragraph the paragraph properties in effect where it ends.
void RtfParser::ApplyParagraphFormat() {
    const ParaStyle& para = stack_.empty() ? ParaStyle() : State().para;
    QTextBlockFormat format;
    format.setAlignment(para.alignment);
    format.setLeftMargin(TwipsToPixels(para.leftIndent));
    format.setRightMargin(TwipsToPixels(para.rightIndent));
    format.setTextIndent(TwipsToPixels(para.firstLineIndent));
    format.setTopMargin(TwipsToPixels(para.spaceBefore));
    format.setBottomMargin(TwipsToPixels(para.spaceAfter));
    QList<QTextOption::Tab> tabs;
    // RTF measures tab stops from the page margin, the text layout from where the line starts
    // (the indent, plus the first-line indent on a paragraph's first line).
    const int lineStart = para.leftIndent + para.firstLineIndent;
    for (int i = 0; i < para.tabCount; ++i) {
        if (para.tabs[i] > lineStart)
            tabs.append(
                QTextOption::Tab(TwipsToPixels(para.tabs[i] - lineStart), QTextOption::LeftTab));
    }
    if (!tabs.isEmpty()) format.setTabPositions(tabs);
    cursor_.setBlockFormat(format);
}

QString RtfParser::UsableFamily(const QString& family) {
    if (family.isEmpty() || familiesUsed_.contains(family)) return family;
    if (familiesUsed_.size() >= rtf::MaxFontFamilies) return QString();
    familiesUsed_.append(family);
    return family;
}

int RtfParser::UsableHalfPoints(int halfPoints) {
    if (halfPoints <= 0 || sizesUsed_.contains(halfPoints)) return halfPoints;
    if (sizesUsed_.size() >= rtf::MaxFontSizes) return 0;
    sizesUsed_.append(halfPoints);
    return halfPoints;
}

QTextCharFormat RtfParser::CharFormatOf(const CharStyle& style) {
    QTextCharFormat format;
    format.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(style.italic);
    format.setFontUnderline(style.underline);
    format.setFontStrikeOut(style.strike);
    if (const int halfPoints = UsableHalfPoints(style.halfPoints); halfPoints > 0)
        format.setFontPointSize(halfPoints / 2.0);
    if (style.colorIndex > 0 && style.colorIndex < static_cast<int>(colors_.size()) &&
        colors_[style.colorIndex].isValid())
        format.setForeground(colors_[style.colorIndex]);
    const auto font = fonts_.constFind(style.fontNumber);
    if (font != fonts_.constEnd())
        if (const QString family = UsableFamily(*font); !family.isEmpty())
            format.setFontFamilies({family});
    return format;
}

} // namespace

rtf::ReadStatus ReadRtf(const QByteArray& data, QTextDocument* document) {
    if (document == nullptr) return rtf::ReadStatus::NotRtf;
    document->clear();
    // Loading is not an edit the user could undo; keeping it out of the undo stack also keeps
    // a large file from being held twice.
    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    const rtf::ReadStatus status = RtfParser(data, document).Run();
    if (status == rtf::ReadStatus::NotRtf) document->clear();
    document->setUndoRedoEnabled(undo);
    return status;
}

rtf::ReadStatus ReadRtfFile(const QString& path, QTextDocument* document) {
    // One byte more than is read, so an oversized file still reads as partial. A file that is
    // not a regular one (a FIFO, a device) is not read at all: it never blocks the menu.
    const SafeReadResult read = SafeReadFile(path, rtf::MaxInputBytes + 1, SafeReadLimit::Cut);
    if (read.state != SafeReadState::Read) {
        if (document != nullptr) document->clear();
        return rtf::ReadStatus::NotRtf;
    }
    return ReadRtf(read.bytes, document);
}
