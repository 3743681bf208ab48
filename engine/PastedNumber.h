#pragma once
// The paste: a text from the clipboard read as one number the way people write numbers in
// spreadsheets, web pages and bank statements ("1 234,56", "1'234.56", "12,50 €", "(12,50)"),
// or refused. The window and pivella-keys both read a paste with it.
#include <optional>
#include <string>
#include <string_view>

namespace pivella {

// What a refused paste says.
inline constexpr const char* PasteRefusedText = "Le presse-papiers ne contient pas de nombre.";

// Texts longer than this (in characters) are refused unread.
inline constexpr std::size_t PasteLengthLimit = 1000;

// Reads `text` (UTF-8) as one number and gives it as a number text: an optional "-", digits
// with at most one ".", an optional exponent "E" with its sign and digits ("-1234.56",
// "0.5", "12.", "1.5E3"). The digits are kept as written (no rounding, no grouping marks);
// a leading separator gets a "0" ("0.5"). Nothing is given (the paste is refused) for a text
// that is not exactly one number, or for a non-zero number so small that a double would hold 0.
// A number beyond the double range is given: taking it into X is the overflow.
//
// The text is first normalised: full-width forms and compatibility spaces become ASCII. Then,
// around one number: blanks, tabs and line ends at either end; a sign before it ("+", "-",
// U+2212, U+2013), also before or after a leading currency mark; one currency mark before or
// after it (€ $ £ CHF EUR USD GBP Fr.) with or without one blank; a trailing minus ("12,50-")
// or parentheses ("(12,50)") for a negative amount. Inside it: ASCII digits; grouping marks
// (blank, "'", "’", and "." or "," when the other one follows as the decimal separator or when
// the number holds several of them) each before exactly three digits, the first group having
// one to three digits, one kind of grouping mark per number; "." or "," as the decimal
// separator, the last one where both appear, a lone one always decimal ("1,234" is 1.234);
// an exponent "E" or "e". A tab or a line end inside the number refuses it.
std::optional<std::string> ReadPastedNumber(std::string_view text);

} // namespace pivella
