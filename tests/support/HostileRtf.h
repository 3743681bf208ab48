// Manuals built to freeze the text layout, shared by the reader's tests and its fuzz replay.
#pragma once

#include <QByteArray>

// A manual whose font table holds `fonts` families and whose text cycles through them, `runs`
// times, each time with another of some four hundred sizes.
inline QByteArray RtfCyclingFonts(int fonts, int runs) {
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl";
    for (int i = 0; i < fonts; ++i)
        rtf += "{\\f" + QByteArray::number(i) + "\\fnil Famille" + QByteArray::number(i) + ";}";
    rtf += "}\n";
    for (int i = 0; i < runs; ++i)
        rtf += "\\f" + QByteArray::number(i % fonts) + "\\fs" + QByteArray::number(1 + i % 400) +
               " ab ";
    return rtf + "}";
}
