/*
 * Turns skin text into SkinData. ParseSkinText checks the size, refuses NUL bytes and decodes
 * UTF-8, then feeds each line with its 1-based number to SkinTextReader. The reader tracks the
 * section, parses keys and colours, and stops at the first bad line. Finish checks the required
 * parts and the style sheet, then fills in colours the file left out. ReadSkinFile does a bounded
 * read before parsing, and SkinRefusalText formats a refusal for display.
 */
#include "ui/skins/SkinFile.h"

#include "toolbox/SafeRead.h"
#include "ui/skins/SkinSheetCheck.h"

#include <QStringDecoder>
#include <QStringList>

#include <array>
#include <optional>

namespace {

// The built-in skin: the calculator's own cyan window with pale steel-blue keys.
constexpr char BuiltInSkin[] = R"(; Pivella's built-in skin
[Skin]
Format = 1
Name = Pivella
Window = #80FFFF
WindowText = #10302F
Button = #F2FAFA
ButtonText = #1B2B36
ButtonHot = #D3F4F4
ButtonHotText = #003C5A
Edit = #FFFFFF
EditText = #000000
Text = #10302F
Menu = #F4FEFE
MenuText = #14232B
HotTrack = #2E8C9A
HotTrackText = #FFFFFF
Corners = 3
)";

// Ties a key name to the SkinColors member it sets, so ColorLine can write through a pointer to
// member.
struct ColorKey {
    const char* name;
    QColor SkinColors::*member;
};

// A key's position in this table is also the index of its flag in colorSeen_.
const std::array<ColorKey, 13> ColorKeys{{
    {"Window", &SkinColors::Window},
    {"WindowText", &SkinColors::WindowText},
    {"Button", &SkinColors::Button},
    {"ButtonText", &SkinColors::ButtonText},
    {"ButtonHot", &SkinColors::ButtonHot},
    {"ButtonHotText", &SkinColors::ButtonHotText},
    {"Edit", &SkinColors::Edit},
    {"EditText", &SkinColors::EditText},
    {"Text", &SkinColors::Text},
    {"Menu", &SkinColors::Menu},
    {"MenuText", &SkinColors::MenuText},
    {"HotTrack", &SkinColors::HotTrack},
    {"HotTrackText", &SkinColors::HotTrackText},
}};

SkinReadResult Refuse(const QString& why, int line = 0) {
    SkinReadResult result;
    result.Error = why;
    result.Line = line;
    return result;
}

// A whole decimal number of at most 3 digits, no sign, no blanks inside.
std::optional<int> SmallNumber(QStringView text) {
    // At most three digits keeps the value at 999 or below, so it cannot overflow; "+5", " 5" and
    // "5.0" are refused. For example, "042" gives 42.
    if (text.isEmpty() || text.size() > 3) return std::nullopt;
    int value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// -1 tells ParseColor the character is not a hex digit; both cases of a to f are accepted.
int HexDigit(QChar c) {
    if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
    return -1;
}

// "#RRGGBB" or "R, G, B" with each part from 0 to 255.
std::optional<QColor> ParseColor(QStringView text) {
    // For example, "#80FFFF" reads 8,0 as 128, and F,F as 255 twice, giving (128, 255, 255).
    if (text.startsWith(u'#')) {
        if (text.size() != 7) return std::nullopt;
        int rgb[3];
        for (int i = 0; i < 3; ++i) {
            const int hi = HexDigit(text[1 + 2 * i]);
            const int lo = HexDigit(text[2 + 2 * i]);
            if (hi < 0 || lo < 0) return std::nullopt;
            rgb[i] = hi * 16 + lo;
        }
        return QColor(rgb[0], rgb[1], rgb[2]);
    }
    // The decimal form splits on commas and trims each part, so "12, 34,56" reads as (12, 34, 56).
    const QList<QStringView> parts = text.split(u',');
    if (parts.size() != 3) return std::nullopt;
    int rgb[3];
    for (int i = 0; i < 3; ++i) {
        const std::optional<int> value = SmallNumber(parts[i].trimmed());
        // Three digits still allow up to 999, so a value such as "256" is refused here.
        if (!value || *value > 255) return std::nullopt;
        rgb[i] = *value;
    }
    return QColor(rgb[0], rgb[1], rgb[2]);
}

// Weighted brightness in thousandths. For #80FFFF: 128·299 + 255·587 + 255·114 = 217027, which is
// not below 128000, so the colour counts as light.
bool IsDark(const QColor& c) {
    return c.red() * 299 + c.green() * 587 + c.blue() * 114 < 128 * 1000;
}

QColor ReadableOn(const QColor& background) {
    return IsDark(background) ? QColor(Qt::white) : QColor(Qt::black);
}

// Colours the file left out, derived from the ones it gave.
void FillMissingColors(SkinColors& c) {
    // Order matters: each fallback reads a colour set above it, all tracing back to Window, which
    // Finish requires. A file giving only Window #80FFFF gets black WindowText and Text.
    if (!c.WindowText.isValid()) c.WindowText = ReadableOn(c.Window);
    if (!c.Text.isValid()) c.Text = c.WindowText;
    if (!c.Button.isValid()) c.Button = c.Window.lighter(115);
    if (!c.ButtonText.isValid()) c.ButtonText = ReadableOn(c.Button);
    if (!c.ButtonHot.isValid())
        c.ButtonHot = IsDark(c.Button) ? c.Button.lighter(130) : c.Button.darker(110);
    if (!c.ButtonHotText.isValid()) c.ButtonHotText = c.ButtonText;
    if (!c.Edit.isValid()) c.Edit = QColor(Qt::white);
    if (!c.EditText.isValid()) c.EditText = ReadableOn(c.Edit);
    if (!c.Menu.isValid()) c.Menu = c.Button;
    if (!c.MenuText.isValid()) c.MenuText = ReadableOn(c.Menu);
    if (!c.HotTrack.isValid()) c.HotTrack = c.Window.darker(160);
    if (!c.HotTrackText.isValid()) c.HotTrackText = ReadableOn(c.HotTrack);
}

// StyleSheet is entered only from Skin, and AfterStyleSheet allows only blank or comment lines.
enum class Where { Start, Skin, StyleSheet, AfterStyleSheet };

// Reads a skin file's lines one by one: which section a line is in, the [Skin] keys, and the
// style sheet block kept as it stands. A refusal names the reason and the line.
class SkinTextReader {
public:
    std::optional<SkinReadResult> Line(int lineNo, QStringView line);
    SkinReadResult Finish();

private:
    std::optional<SkinReadResult> StyleSheetLine(int lineNo, QStringView line);
    std::optional<SkinReadResult> SectionLine(int lineNo, QStringView trimmed);
    std::optional<SkinReadResult> KeyLine(int lineNo, QStringView key, QStringView value);
    std::optional<SkinReadResult> ColorLine(int lineNo, QStringView key, QStringView value);

    SkinData skin_;
    // One flag per ColorKeys entry, so a repeated colour key is refused.
    bool colorSeen_[ColorKeys.size()] = {};
    bool formatSeen_ = false, nameSeen_ = false, cornersSeen_ = false, sheetSeen_ = false;
    // The style sheet as read, each line followed by '\n'.
    QString sheet_;
    Where where_ = Where::Start;
};

std::optional<SkinReadResult> SkinTextReader::Line(int lineNo, QStringView line) {
    // Drops a trailing '\r' so CRLF files read like LF files; the length limit applies after the
    // drop.
    if (line.endsWith(u'\r')) line.chop(1);
    if (line.size() > MaxSkinLineChars) return Refuse(QStringLiteral("line too long"), lineNo);
    // Inside the style sheet block, lines are kept verbatim, including blanks and ';' lines, until
    // the end marker.
    if (where_ == Where::StyleSheet) return StyleSheetLine(lineNo, line);

    const QStringView trimmed = line.trimmed();
    // A colour's '#' only follows '=', so a line that begins with '#' is always a comment.
    if (trimmed.isEmpty() || trimmed.startsWith(u';') || trimmed.startsWith(u'#'))
        return std::nullopt;
    if (trimmed.startsWith(u'[')) return SectionLine(lineNo, trimmed);
    // Key lines in Start or AfterStyleSheet land here, so every key must sit between [Skin] and
    // [StyleSheet].
    if (where_ != Where::Skin) return Refuse(QStringLiteral("text outside [Skin]"), lineNo);

    const qsizetype equals = trimmed.indexOf(u'=');
    // -1 means there is no '='; 0 means the key is empty.
    if (equals <= 0) return Refuse(QStringLiteral("expected key = value"), lineNo);
    return KeyLine(lineNo, trimmed.left(equals).trimmed(), trimmed.mid(equals + 1).trimmed());
}

std::optional<SkinReadResult> SkinTextReader::StyleSheetLine(int lineNo, QStringView line) {
    // The marker is matched after trimming and is not added to the sheet.
    if (line.trimmed() == u"[EndStyleSheet]") {
        where_ = Where::AfterStyleSheet;
        return std::nullopt;
    }
    sheet_ += line;
    sheet_ += u'\n';
    // The check runs on the accumulated sheet after each line, so the refusal names the line that
    // crossed the limit.
    if (sheet_.size() > MaxSkinStyleSheetChars)
        return Refuse(QStringLiteral("style sheet too long"), lineNo);
    return std::nullopt;
}

std::optional<SkinReadResult> SkinTextReader::SectionLine(int lineNo, QStringView trimmed) {
    // [Skin] is accepted only as the first section, and [StyleSheet] only once, after it. Any
    // other header, or a repeated one, is refused.
    if (trimmed == u"[Skin]" && where_ == Where::Start) {
        where_ = Where::Skin;
    } else if (trimmed == u"[StyleSheet]" && where_ == Where::Skin && !sheetSeen_) {
        where_ = Where::StyleSheet;
        sheetSeen_ = true;
    } else {
        return Refuse(QStringLiteral("unexpected section"), lineNo);
    }
    return std::nullopt;
}

std::optional<SkinReadResult> SkinTextReader::KeyLine(int lineNo, QStringView key,
                                                      QStringView value) {
    if (key == u"Format") {
        // Only the exact value "1" is accepted.
        if (formatSeen_ || value != u"1")
            return Refuse(QStringLiteral("unknown or repeated format"), lineNo);
        formatSeen_ = true;
    } else if (key == u"Name") {
        if (nameSeen_ || value.size() > MaxSkinNameChars)
            return Refuse(QStringLiteral("bad or repeated name"), lineNo);
        nameSeen_ = true;
        skin_.Name = value.toString();
    } else if (key == u"Corners") {
        const std::optional<int> corners = SmallNumber(value);
        // The same refusal covers a repeat, a value that is not a small number, and one above
        // MaxSkinCorners.
        if (cornersSeen_ || !corners || *corners > MaxSkinCorners)
            return Refuse(QStringLiteral("bad or repeated corners"), lineNo);
        cornersSeen_ = true;
        skin_.Corners = *corners;
    } else {
        return ColorLine(lineNo, key, value);
    }
    return std::nullopt;
}

std::optional<SkinReadResult> SkinTextReader::ColorLine(int lineNo, QStringView key,
                                                        QStringView value) {
    std::size_t k = 0;
    // A linear, case-sensitive match against the table's names.
    while (k < ColorKeys.size() && key != QLatin1String(ColorKeys[k].name))
        ++k;
    if (k == ColorKeys.size()) return Refuse(QStringLiteral("unknown key"), lineNo);
    if (colorSeen_[k]) return Refuse(QStringLiteral("repeated key"), lineNo);
    const std::optional<QColor> color = ParseColor(value);
    if (!color) return Refuse(QStringLiteral("bad colour"), lineNo);
    colorSeen_[k] = true;
    // The colour is stored only after every check on the line has passed.
    skin_.Colors.*ColorKeys[k].member = *color;
    return std::nullopt;
}

SkinReadResult SkinTextReader::Finish() {
    // Checks whole-text rules in order: a [Skin] section, a closed style sheet, a Format key, then
    // Window, which FillMissingColors builds everything else from.
    if (where_ == Where::Start) return Refuse(QStringLiteral("no [Skin] section"));
    if (where_ == Where::StyleSheet) return Refuse(QStringLiteral("unterminated style sheet"));
    if (!formatSeen_) return Refuse(QStringLiteral("no format"));
    if (!skin_.Colors.Window.isValid()) return Refuse(QStringLiteral("no window colour"));
    // A style sheet fault carries no line number.
    if (const QString fault = CheckSkinStyleSheet(sheet_); !fault.isEmpty()) return Refuse(fault);

    FillMissingColors(skin_.Colors);
    skin_.StyleSheet = sheet_;
    SkinReadResult result;
    result.Ok = true;
    result.Skin = skin_;
    return result;
}

} // namespace

SkinReadResult ParseSkinText(QByteArrayView bytes) {
    // The size and NUL checks run on the raw bytes, before any decoding.
    if (bytes.size() > MaxSkinFileBytes) return Refuse(QStringLiteral("file too large"));
    if (bytes.contains('\0')) return Refuse(QStringLiteral("file holds a NUL byte"));
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError()) return Refuse(QStringLiteral("file is not UTF-8 text"));

    SkinTextReader reader;
    // Splitting only on '\n' means text ending in a newline gives a last empty line, which Line
    // skips as blank.
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (std::optional<SkinReadResult> refused = reader.Line(int(i) + 1, lines[i]))
            return *refused;
    return reader.Finish();
}

SkinReadResult ReadSkinFile(const QString& path) {
    // Never blocks: a FIFO, a device or a file that never ends reads as no skin.
    const SafeReadResult read = SafeReadFile(path, MaxSkinFileBytes);
    if (read.state == SafeReadState::Missing) return Refuse(QStringLiteral("no such file"));
    // Any state other than Read or Missing gets this one refusal, which states the size limit.
    if (read.state != SafeReadState::Read)
        return Refuse(
            QStringLiteral("not a regular file of at most %1 bytes").arg(MaxSkinFileBytes));
    return ParseSkinText(read.bytes);
}

QString SkinRefusalText(const SkinReadResult& read) {
    if (read.Ok) return {};
    if (read.Line <= 0) return read.Error;
    return QStringLiteral("line %1: %2").arg(read.Line).arg(read.Error);
}

QByteArrayView BuiltInSkinText() {
    // Subtracting 1 drops the literal's terminating NUL, which ParseSkinText would otherwise
    // refuse.
    return QByteArrayView(BuiltInSkin, sizeof(BuiltInSkin) - 1);
}
