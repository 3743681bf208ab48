// The check of a skin's own style sheet. Qt style sheets can do much more than colour a
// window: name files to draw ("url(...)", "image", "icon"), set any property of any widget
// ("qproperty-enabled: false", rich text with "<img src=...>") and, through escapes and deep
// nesting, hide such things or take a great deal of memory while Qt parses them. So a skin's
// sheet is read against an allow-list, never a deny-list:
//
//   sheet       = rule*
//   rule        = selectors "{" declaration? (";" declaration?)* "}"   (no nested blocks)
//   selectors   = selector ("," selector)*     (letters, digits and _ - : # . * > ! blanks)
//   declaration = property ":" value
//   property    = one of the colour, border, radius, padding, margin and font properties
//                 (lower case, see SkinSheetCheck.cpp)
//   value       = letters, digits, blanks and # . , % + - ( ) ; ":" only inside parentheses;
//                 parentheses only after one of the colour and gradient functions, at most
//                 two deep
//
// Every number is bounded by what it sets (the ranges below): a gradient's radius of 1e200
// overflows Qt's drawing and a font of 100000 px leaves every key blank, and a look needs
// neither. Numbers are plain decimals (no exponent, no "nan" or "inf") with a unit that fits
// their place.
//
// Printable ASCII only (tabs and line ends aside): no backslash, no quote, no "/" (so no
// comment and no path), no "<", no "@". Whatever passes names no file and sets no property
// beyond the look. Depends on Qt Core only, so it can be tested and fuzzed alone.
#pragma once

#include <QString>
#include <QStringView>

// Longest style sheet a skin may hold, and the most rules, selectors and declarations.
inline constexpr int MaxSkinStyleSheetChars = 8 * 1024;
inline constexpr int MaxSkinSheetRules = 64;
inline constexpr int MaxSkinSheetSelectors = 8;      // per rule
inline constexpr int MaxSkinSheetSelectorChars = 96; // per selector
inline constexpr int MaxSkinSheetDeclarations = 24;  // per rule
inline constexpr int MaxSkinSheetValueChars = 240;   // per declaration
inline constexpr int MaxSkinSheetParenDepth = 2;     // e.g. a gradient holding rgb(...)
inline constexpr int MaxSkinSheetFunctions = 12;     // per declaration

// The ranges of the numbers a value may hold, by what the number sets.
struct SkinSheetRange {
    double low;
    double high;
};
// Gradients: a stop's place; the end, centre and focal points (x1, y1, x2, y2, cx, cy, fx, fy,
// in sizes of the control painted, 0 to 1 spanning it); the radius; the conical angle in
// degrees. Plain numbers, no unit.
inline constexpr SkinSheetRange SkinSheetGradientStop{0, 1};
inline constexpr SkinSheetRange SkinSheetGradientPoint{-10, 10};
inline constexpr SkinSheetRange SkinSheetGradientRadius{0, 10};
inline constexpr SkinSheetRange SkinSheetGradientAngle{-360, 360};
// Arguments of rgb(), hsv(), hsl() and their alpha forms: plain numbers or percentages.
inline constexpr SkinSheetRange SkinSheetColourPart{0, 360};
inline constexpr SkinSheetRange SkinSheetPercentage{0, 100};
// Widths, radii, padding and margins: px, pt or no unit; em and ex up to a tenth of it.
inline constexpr SkinSheetRange SkinSheetLength{0, 100};
inline constexpr SkinSheetRange SkinSheetRelativeLength{0, 10};
// Font sizes (px or pt) and weights (no unit, in "font-weight" and "font").
inline constexpr SkinSheetRange SkinSheetFontSize{1, 48};
inline constexpr SkinSheetRange SkinSheetFontWeight{1, 1000};

// The empty text when a skin may use `sheet`; otherwise why not (English, for tests and
// diagnostics).
QString CheckSkinStyleSheet(QStringView sheet);
