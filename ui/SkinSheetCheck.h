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

// The empty text when a skin may use `sheet`; otherwise why not (English, for tests and
// diagnostics).
QString CheckSkinStyleSheet(QStringView sheet);
