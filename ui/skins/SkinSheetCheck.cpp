/*
 * Decides whether a skin's own style sheet may be applied: the empty string accepts it, otherwise
 * the text gives the first fault found. CheckSkinStyleSheet first refuses on length, on any
 * character outside a narrow set and on a forbidden word anywhere. It then walks the sheet rule by
 * rule: selectors up to "{", a body up to the next "}", and the body split on ";" into
 * declarations. Each declaration needs an allowed property, passes CheckValue for its characters,
 * colons and function calls, and is then re-read by CheckNumbers, which bounds every number by
 * what it sets. CheckNumbers relies on CheckValue having run first.
 */
#include "ui/skins/SkinSheetCheck.h"

#include <QList>

#include <algorithm>
#include <array>
#include <string_view>

namespace {

using namespace std::string_view_literals;

// What a skin may set: colours, borders and their radii, padding, margins and fonts.
constexpr std::array AllowedProperties{
    "color"sv,
    "background"sv,
    "background-color"sv,
    "alternate-background-color"sv,
    "selection-color"sv,
    "selection-background-color"sv,
    "border"sv,
    "border-top"sv,
    "border-right"sv,
    "border-bottom"sv,
    "border-left"sv,
    "border-color"sv,
    "border-top-color"sv,
    "border-right-color"sv,
    "border-bottom-color"sv,
    "border-left-color"sv,
    "border-style"sv,
    "border-top-style"sv,
    "border-right-style"sv,
    "border-bottom-style"sv,
    "border-left-style"sv,
    "border-width"sv,
    "border-top-width"sv,
    "border-right-width"sv,
    "border-bottom-width"sv,
    "border-left-width"sv,
    "border-radius"sv,
    "border-top-left-radius"sv,
    "border-top-right-radius"sv,
    "border-bottom-left-radius"sv,
    "border-bottom-right-radius"sv,
    "padding"sv,
    "padding-top"sv,
    "padding-right"sv,
    "padding-bottom"sv,
    "padding-left"sv,
    "margin"sv,
    "margin-top"sv,
    "margin-right"sv,
    "margin-bottom"sv,
    "margin-left"sv,
    "font"sv,
    "font-family"sv,
    "font-size"sv,
    "font-style"sv,
    "font-weight"sv,
};

// The functions a value may call: colours, the palette's colours and gradients.
constexpr std::array AllowedFunctions{
    "rgb"sv,
    "rgba"sv,
    "hsv"sv,
    "hsva"sv,
    "hsl"sv,
    "hsla"sv,
    "palette"sv,
    "qlineargradient"sv,
    "qradialgradient"sv,
    "qconicalgradient"sv,
};

// Words no accepted sheet holds in any case, whatever the structure says: a second line of
// defence should the rules above ever be loosened.
// They are whole words (runs of letters and digits), so a colour such as "burlywood" stays
// allowed; "file" counts only when a colon follows it.
constexpr std::array ForbiddenWords{
    "url"sv, "file"sv, "image"sv, "icon"sv, "qproperty"sv,
};

// Exact, case-sensitive match against the lower-case entries. Callers lower-case the text or allow
// only lower-case characters, so "RGB(" is refused as an unknown function.
template <std::size_t N> bool OneOf(const std::array<std::string_view, N>& list, QStringView word) {
    return std::any_of(list.begin(), list.end(), [word](std::string_view entry) {
        return word == QLatin1String(entry.data(), qsizetype(entry.size()));
    });
}

// Splits the text into maximal runs of letters and digits and looks each run up.
// "qproperty-enabled" yields "qproperty" and is refused. "border-image" yields "image" and is
// refused. "burlywood" stays one word and passes. The caller passes a lower-cased copy, so case
// cannot hide a word.
bool HoldsForbiddenWord(const QString& lower) {
    qsizetype at = 0;
    while (at < lower.size()) {
        if (!lower[at].isLetterOrNumber()) {
            ++at;
            continue;
        }
        qsizetype end = at;
        while (end < lower.size() && lower[end].isLetterOrNumber())
            ++end;
        const QStringView word = QStringView(lower).mid(at, end - at);
        const bool colonFollows = end < lower.size() && lower[end] == u':';
        // "file" alone is allowed; only "file:" counts.
        if (OneOf(ForbiddenWords, word) && (word != u"file" || colonFollows)) return true;
        at = end;
    }
    return false;
}

// A carriage return is not blank here; IsSheetChar has already refused it, as it refuses every
// control character except tab and line feed.
bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n';
}

// ASCII only, unlike QChar::isLetterOrNumber, which also accepts letters from other scripts.
bool IsLetterOrDigit(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// ":" covers pseudo-states and "::" sub-controls, "#" object names and "!" negation. With no "[",
// "]" or "=", a selector cannot test a widget property.
bool IsSelectorChar(QChar c) {
    return IsLetterOrDigit(c) || IsBlank(c) || QStringView(u"_-:#.*>!,").contains(c);
}

// ":" and the parentheses are allowed characters here, but CheckValue further limits where they
// may stand.
bool IsValueChar(QChar c) {
    return IsLetterOrDigit(c) || IsBlank(c) || QStringView(u"#.,%+-():").contains(c);
}

bool IsPropertyChar(QChar c) {
    return (c >= u'a' && c <= u'z') || c == u'-';
}

// Printable ASCII, tabs and line ends, less the characters that open escapes, strings,
// comments, paths, rich text or at-rules.
bool IsSheetChar(QChar c) {
    if (c == u'\t' || c == u'\n') return true;
    if (c < u' ' || c > u'~') return false;
    // Besides this list, DEL and anything above "~" are refused by the range test.
    return !QStringView(u"\\\"'/<@").contains(c);
}

QString CheckSelectors(QStringView text) {
    // Splits on every comma, so "QLabel,,QMenu" yields an empty piece and is refused. Nine pieces
    // exceed the limit of eight.
    const QList<QStringView> selectors = text.split(u',');
    if (selectors.size() > MaxSkinSheetSelectors)
        return QStringLiteral("style sheet rule has too many selectors");
    for (QStringView selector : selectors) {
        selector = selector.trimmed();
        if (selector.isEmpty()) return QStringLiteral("style sheet selector is empty");
        if (selector.size() > MaxSkinSheetSelectorChars)
            return QStringLiteral("style sheet selector too long");
        if (!std::all_of(selector.begin(), selector.end(), IsSelectorChar))
            return QStringLiteral("style sheet selector holds a character a skin may not use");
    }
    return {};
}

// Tracks the nesting depth and counts function calls. Example: "qlineargradient(x1:0, stop:0
// rgb(1,2,3))" reaches depth 2 with two calls; one more nested call would be refused.
QString CheckValue(QStringView value) {
    if (value.isEmpty()) return QStringLiteral("style sheet property without value");
    if (value.size() > MaxSkinSheetValueChars) return QStringLiteral("style sheet value too long");
    int depth = 0;
    int functions = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (!IsValueChar(c))
            return QStringLiteral("style sheet value holds a character a skin may not use");
        // The declaration's own colon was removed when the name was split off, so a second one at
        // the top level, as in "red: x", is refused.
        if (c == u':' && depth == 0) return QStringLiteral("style sheet value holds a colon");
        if (c == u')') {
            if (--depth < 0) return QStringLiteral("style sheet parentheses do not match");
        } else if (c == u'(') {
            qsizetype start = i;
            // The scan back also takes "#" and ".", so a name glued to a colour or a dot ("#fff("
            // or "a.rgb(") is read as a whole and fails the lookup rather than matching its tail.
            // A blank before "(" leaves an empty name, which is refused.
            while (start > 0 && (IsLetterOrDigit(value[start - 1]) || value[start - 1] == u'-' ||
                                 value[start - 1] == u'#' || value[start - 1] == u'.'))
                --start;
            if (!OneOf(AllowedFunctions, value.mid(start, i - start)))
                return QStringLiteral("style sheet calls a function a skin may not use");
            if (++functions > MaxSkinSheetFunctions)
                return QStringLiteral("style sheet value calls too many functions");
            if (++depth > MaxSkinSheetParenDepth)
                return QStringLiteral("style sheet functions nested too deep");
        }
    }
    // Reached with a positive depth when a "(" is never closed.
    if (depth != 0) return QStringLiteral("style sheet parentheses do not match");
    return {};
}

// What a number in a value sets, and so its range and the units it may carry.
enum class NumberSlot {
    Length,
    FontSize,
    FontWeight,
    ColourPart,
    GradientStop,
    GradientPoint,
    GradientRadius,
    GradientAngle,
    None, // a place that takes no number (palette roles)
};

bool IsGradient(QStringView function) {
    return function == u"qlineargradient" || function == u"qradialgradient" ||
           function == u"qconicalgradient";
}

// The slot of a number inside a function: the attribute named before it in a gradient
// ("radius:"), any argument of a colour function.
NumberSlot SlotInFunction(QStringView function, QStringView attribute) {
    // palette() takes a role name, so any number inside it has no slot and is refused.
    if (function == u"palette") return NumberSlot::None;
    // CheckValue allows only the listed functions, so any function other than palette() or a
    // gradient is one of the colour functions.
    if (!IsGradient(function)) return NumberSlot::ColourPart;
    if (attribute == u"stop") return NumberSlot::GradientStop;
    if (attribute == u"radius") return NumberSlot::GradientRadius;
    if (attribute == u"angle") return NumberSlot::GradientAngle;
    // Any other attribute (x1, cy, fx and so on) is a point.
    return NumberSlot::GradientPoint;
}

// The slot of a number outside any function, by the property it sets.
NumberSlot SlotOfProperty(QStringView property, QStringView unit) {
    if (property == u"font-size") return NumberSlot::FontSize;
    if (property == u"font-weight") return NumberSlot::FontWeight;
    // The "font" shorthand reads a unitless number as a weight and one with a unit as a size. In
    // "font: 600 12pt", 600 is checked against 1 to 1000 and 12pt against 1 to 48.
    if (property == u"font") return unit.isEmpty() ? NumberSlot::FontWeight : NumberSlot::FontSize;
    return NumberSlot::Length;
}

// The range of a number in `slot` written with `unit` (lower case); null when the unit does
// not fit the slot.
const SkinSheetRange* RangeOf(NumberSlot slot, QStringView unit) {
    // Example: "em" in a length gives 0 to 10, but "em" in a font size gives null and the number
    // is refused. "%" is allowed only in lengths and colour parts.
    const bool plain = unit.isEmpty();
    const bool percent = unit == u"%";
    const bool absolute = unit == u"px" || unit == u"pt";
    const bool relative = unit == u"em" || unit == u"ex";
    switch (slot) {
    case NumberSlot::Length:
        if (plain || absolute) return &SkinSheetLength;
        if (relative) return &SkinSheetRelativeLength;
        if (percent) return &SkinSheetPercentage;
        return nullptr;
    case NumberSlot::FontSize:
        return plain || absolute ? &SkinSheetFontSize : nullptr;
    case NumberSlot::FontWeight:
        return plain ? &SkinSheetFontWeight : nullptr;
    case NumberSlot::ColourPart:
        if (plain) return &SkinSheetColourPart;
        return percent ? &SkinSheetPercentage : nullptr;
    case NumberSlot::GradientStop:
        return plain ? &SkinSheetGradientStop : nullptr;
    case NumberSlot::GradientPoint:
        return plain ? &SkinSheetGradientPoint : nullptr;
    case NumberSlot::GradientRadius:
        return plain ? &SkinSheetGradientRadius : nullptr;
    case NumberSlot::GradientAngle:
        return plain ? &SkinSheetGradientAngle : nullptr;
    case NumberSlot::None:
        return nullptr;
    }
    // Reached only for a slot value outside the listed enumerators.
    return nullptr;
}

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// True for a digit, or "." followed by a digit, each with at most one sign before it: "-.5" and
// "3" start numbers; "-", "." and "+x" do not. `at` must be less than the size.
bool StartsNumber(QStringView value, qsizetype at) {
    const auto digitAt = [&](qsizetype i) { return i < value.size() && IsDigit(value[i]); };
    const auto numberAt = [&](qsizetype i) {
        return digitAt(i) || (i < value.size() && value[i] == u'.' && digitAt(i + 1));
    };
    if (numberAt(at)) return true;
    return (value[at] == u'+' || value[at] == u'-') && numberAt(at + 1);
}

// Words Qt would read as a number where it expects one.
bool IsNumberWord(QStringView word) {
    // Case-insensitive, and tested on every word of the value, not only where a number would
    // stand.
    return word.compare(u"nan", Qt::CaseInsensitive) == 0 ||
           word.compare(u"inf", Qt::CaseInsensitive) == 0 ||
           word.compare(u"infinity", Qt::CaseInsensitive) == 0;
}

// Every number of a value (already checked by CheckValue) lies in the range of what it sets.
// The value is read as Qt reads it: "#" and what follows is a colour, a word starts with a
// letter and runs over letters, digits, "_" and "-", a number is an optional sign, digits with
// one decimal point, and the letters and "%" glued to it are its unit.
QString CheckNumbers(QStringView property, QStringView value) {
    // A stack of the open functions, each with the gradient attribute last named inside it. On "("
    // the word just read is pushed, ":" records that word as the attribute, and ")" pops. Example:
    // in "stop:0 rgb(255,0,0)" the 0 is a gradient stop, while rgb pushes a new frame with no
    // attribute, so its arguments are colour parts (0 to 360).
    struct Function {
        QStringView name;
        QStringView attribute;
    };
    QList<Function> functions;
    QStringView lastWord;
    qsizetype at = 0;
    while (at < value.size()) {
        const QChar c = value[at];
        // A hex colour is skipped whole, so the digits of "#123456" are never read as numbers.
        if (c == u'#') {
            ++at;
            while (at < value.size() && IsLetterOrDigit(value[at]))
                ++at;
        } else if (StartsNumber(value, at)) {
            const qsizetype start = at;
            if (value[at] == u'+' || value[at] == u'-') ++at;
            while (at < value.size() && IsDigit(value[at]))
                ++at;
            if (at < value.size() && value[at] == u'.') {
                ++at;
                while (at < value.size() && IsDigit(value[at]))
                    ++at;
            }
            const QStringView number = value.mid(start, at - start);
            const qsizetype unitStart = at;
            // The unit is every letter, digit and "_" glued to the number, plus a trailing "%":
            // "12px" gives "px", and "1e5" gives "e5", which the exponent test refuses.
            while (at < value.size() && (IsLetterOrDigit(value[at]) || value[at] == u'_'))
                ++at;
            if (at < value.size() && value[at] == u'%') ++at;
            const QString unit = value.mid(unitStart, at - unitStart).toString().toLower();
            const NumberSlot slot =
                functions.isEmpty()
                    ? SlotOfProperty(property, unit)
                    : SlotInFunction(functions.last().name, functions.last().attribute);
            if (unit.startsWith(u'e') && unit != u"em" && unit != u"ex")
                return QStringLiteral("style sheet number %1 has an exponent")
                    .arg(value.mid(start, at - start));
            const SkinSheetRange* range = RangeOf(slot, unit);
            if (range == nullptr)
                return QStringLiteral("style sheet number %1 has no place or unit a skin may use")
                    .arg(value.mid(start, at - start));
            bool read = false;
            const double n = number.toDouble(&read);
            // Example: "border-radius: 150px" is a length (0 to 100) and is refused. Negative
            // lengths fail too, as every length range starts at 0.
            if (!read || !(n >= range->low && n <= range->high))
                return QStringLiteral("style sheet number %1 is outside %2 to %3")
                    .arg(value.mid(start, at - start).toString(), QString::number(range->low),
                         QString::number(range->high));
            // Cleared so that a word read before a number is not taken as the name of a following
            // "(" or ":".
            lastWord = {};
        } else if (IsLetterOrDigit(c) || c == u'_') {
            const qsizetype start = at;
            // A hyphen inside a word stays part of it, so the "-1" in "a-1" is not read as a
            // signed number.
            while (at < value.size() &&
                   (IsLetterOrDigit(value[at]) || value[at] == u'_' || value[at] == u'-'))
                ++at;
            lastWord = value.mid(start, at - start);
            if (IsNumberWord(lastWord))
                return QStringLiteral("style sheet value holds %1 where a number may be")
                    .arg(lastWord);
        } else {
            if (c == u'(') {
                functions.append({lastWord, {}});
            } else if (c == u')') {
                if (!functions.isEmpty()) functions.removeLast();
            } else if (c == u':' && !functions.isEmpty()) {
                functions.last().attribute = lastWord;
            }
            // Blanks keep the last word, so "x1 : 0" still records x1 as the attribute; any other
            // punctuation clears it.
            if (!IsBlank(c)) lastWord = {};
            ++at;
        }
    }
    return {};
}

QString CheckDeclarations(QStringView body) {
    // A trailing ";" leaves an empty last piece, hence the +1: a rule of 24 declarations each
    // closed by ";" splits into 25 pieces and passes. Empty pieces, as from ";;", are skipped.
    const QList<QStringView> declarations = body.split(u';');
    if (declarations.size() > MaxSkinSheetDeclarations + 1)
        return QStringLiteral("style sheet rule has too many properties");
    for (QStringView declaration : declarations) {
        declaration = declaration.trimmed();
        if (declaration.isEmpty()) continue;
        // Splits at the first colon only; any later colon outside parentheses is refused by
        // CheckValue.
        const qsizetype colon = declaration.indexOf(u':');
        if (colon < 0) return QStringLiteral("style sheet property without value");
        const QStringView name = declaration.left(colon).trimmed();
        if (!std::all_of(name.begin(), name.end(), IsPropertyChar) ||
            !OneOf(AllowedProperties, name))
            return QStringLiteral("style sheet sets a property a skin may not use");
        const QStringView value = declaration.mid(colon + 1).trimmed();
        if (const QString fault = CheckValue(value); !fault.isEmpty()) return fault;
        if (const QString fault = CheckNumbers(name, value); !fault.isEmpty()) return fault;
    }
    return {};
}

} // namespace

QString CheckSkinStyleSheet(QStringView sheet) {
    // The length test comes first, so the passes below, including the lower-cased copy, handle at
    // most 8 K characters.
    if (sheet.size() > MaxSkinStyleSheetChars) return QStringLiteral("style sheet too long");
    if (!std::all_of(sheet.begin(), sheet.end(), IsSheetChar))
        return QStringLiteral("style sheet holds a character a skin may not use");
    if (HoldsForbiddenWord(sheet.toString().toLower()))
        return QStringLiteral("style sheet names a file or a widget property");

    // Each pass either returns or moves `at` past a "}", so the loop ends. A sheet of blanks
    // alone, or an empty one, is accepted.
    int rules = 0;
    qsizetype at = 0;
    for (;;) {
        while (at < sheet.size() && IsBlank(sheet[at]))
            ++at;
        if (at == sheet.size()) return {};
        // Counted before the rule is parsed, so the 65th rule is refused whether or not it is well
        // formed.
        if (++rules > MaxSkinSheetRules) return QStringLiteral("style sheet has too many rules");
        const qsizetype open = sheet.indexOf(u'{', at);
        if (open < 0) return QStringLiteral("style sheet braces do not match");
        // The selector text runs from the end of the last rule to the next "{". A stray "}" in it
        // is not a selector character, so it is refused there.
        if (const QString fault = CheckSelectors(sheet.mid(at, open - at)); !fault.isEmpty())
            return fault;
        const qsizetype close = sheet.indexOf(u'}', open + 1);
        if (close < 0) return QStringLiteral("style sheet braces do not match");
        const QStringView body = sheet.mid(open + 1, close - open - 1);
        // The body ends at the first "}", so any "{" inside it means a nested block.
        if (body.contains(u'{')) return QStringLiteral("style sheet blocks nested");
        if (const QString fault = CheckDeclarations(body); !fault.isEmpty()) return fault;
        at = close + 1;
    }
}
