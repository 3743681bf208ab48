// The program's own reader of rich-text (RTF) files, used to show the manual. It fills a
// QTextDocument with the text and the character and paragraph formatting it understands:
// bold, italic, underline, font sizes, colours from the colour table, fonts from the font table,
// paragraphs with their alignment and indents, line breaks, tabs, "\'hh" characters (Windows
// code page 1252) and "\uN" characters. Pictures, ignorable destinations ("\*") and the
// document's meta-data are skipped; unknown control words are ignored.
//
// Any input is safe: a damaged or hostile file (truncated, unbalanced braces, very deep nesting,
// random bytes, a huge file) gives a partial document or an empty one. The reader makes one
// pass without recursion and stops at the limits below, so its work is bounded by them.
#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace rtf {

// Only this many bytes of the input are ever looked at.
inline constexpr qsizetype MaxInputBytes = 8 * 1024 * 1024;
// Groups nested deeper than this end the reading.
inline constexpr int MaxGroupDepth = 256;
// At most this many characters (line breaks and paragraph ends included) are produced.
inline constexpr qsizetype MaxCharacters = 1'000'000;
// A paragraph that grows longer than this is split.
inline constexpr qsizetype MaxParagraphCharacters = 10'000;
// At most this many paragraphs and forced line breaks (\line) are produced.
inline constexpr qsizetype MaxParagraphs = 50'000;
// At most this many differently formatted runs of text are produced (the shipped manual has a
// few hundred). The viewer lays the text out in steps that double up to 200,000 characters
// between two turns of the event loop, and a step through tens of thousands of runs that
// change format every few letters stalled it for most of a second.
inline constexpr qsizetype MaxRuns = 5'000;
// A paragraph is laid out in one go: one holding more differently formatted runs than this is
// split, as an immense one is.
inline constexpr qsizetype MaxParagraphRuns = 1'000;
// At most this many font families and this many font sizes are used: each new font costs the
// text layout a search among the system's fonts and a cache of its own, so a file cycling
// through thousands of them froze the viewer. Text in a further family or size takes the
// document's default one (its other formatting is kept).
inline constexpr int MaxFontFamilies = 16;
inline constexpr int MaxFontSizes = 16;
// A character carries at most this many combining marks (accents, joiners, variation
// selectors) in a row, as Unicode's stream-safe text does; further ones are dropped. Thousands
// of marks on one letter make one cluster that takes the text layout seconds to shape.
inline constexpr int MaxCombiningMarks = 30;

enum class ReadStatus {
    NotRtf,   // the data does not begin with "{\rtf": the document is left empty
    Complete, // the whole document was read
    Partial,  // the data ended inside the document or a limit was reached: what came before
              // is in the document
};

} // namespace rtf

// Replaces the contents of document with the document that data holds.
rtf::ReadStatus ReadRtf(const QByteArray& data, QTextDocument* document);

// Reads at most rtf::MaxInputBytes of the file into document; a file that cannot be read
// leaves the document empty and gives NotRtf.
rtf::ReadStatus ReadRtfFile(const QString& path, QTextDocument* document);
