// The skin file (".skn"): a small text file naming the colours of the program's windows and,
// optionally, a Qt style sheet. The reader is strict and bounded: anything it does not fully
// understand is refused as a whole, so a damaged or hostile file never reaches the screen.
// It depends on Qt Core and QColor only (no widget), so it can be tested and fuzzed alone.
//
// The format, in short (docs: README, "Skins"):
//
//   ; comment            (lines starting with ";" or "#")
//   [Skin]
//   Format = 1           (required, the only version)
//   Name = Guirelax      (optional, at most 64 characters)
//   Window = #80FFFF     (required; every colour is "#RRGGBB" or "R, G, B" from 0 to 255)
//   Button = ...         (optional colours; a missing one is derived from the others)
//   Corners = 3          (optional, button corner radius in pixels, 0 to 12)
//   [StyleSheet]         (optional, once, after [Skin])
//   QToolButton { ... }  (a Qt style sheet of colours, borders, spacing and fonts only,
//                        checked by CheckSkinStyleSheet, see SkinSheetCheck.h)
//   [EndStyleSheet]      (required to close the block)
#pragma once

#include "ui/skins/SkinSheetCheck.h"

#include <QByteArrayView>
#include <QColor>
#include <QString>

// Files larger than this are refused before they are read.
inline constexpr qint64 MaxSkinFileBytes = 1024 * 1024;
// Longest line and longest name accepted (the style sheet's limits: SkinSheetCheck.h).
inline constexpr int MaxSkinLineChars = 4096;
inline constexpr int MaxSkinNameChars = 64;
inline constexpr int MaxSkinCorners = 12;

// The colours of a skin. Every colour is valid once a skin has been read.
struct SkinColors {
    QColor Window;        // window and dialog background
    QColor WindowText;    // text drawn straight on the window
    QColor Button;        // button face
    QColor ButtonText;    // button caption
    QColor ButtonHot;     // button face under the mouse (hot-track)
    QColor ButtonHotText; // button caption under the mouse
    QColor Edit;          // edit fields and lists
    QColor EditText;      // text in edit fields and lists
    QColor Text;          // labels
    QColor Menu;          // pop-up menu background
    QColor MenuText;      // pop-up menu text
    QColor HotTrack;      // highlighted menu item, selected list item
    QColor HotTrackText;  // text of the highlighted item
};

struct SkinData {
    QString Name;
    SkinColors Colors;
    int Corners = 3;
    QString StyleSheet; // empty when the file has none
};

struct SkinReadResult {
    bool Ok = false;
    SkinData Skin; // meaningful only when Ok
    QString Error; // why the file was refused (English, for tests and diagnostics)
    int Line = 0;  // line of the fault, 1-based; 0 when not tied to a line
};

// Reads a skin from the bytes of a file (UTF-8, an optional byte-order mark).
SkinReadResult ParseSkinText(QByteArrayView bytes);
// Reads a skin file; a missing, unreadable or too large file is refused.
SkinReadResult ReadSkinFile(const QString& path);

// Why a file was refused, for the user: "line 4: bad colour", or the reason alone when it is not
// tied to a line. Empty for a skin that was read.
QString SkinRefusalText(const SkinReadResult& read);

// The program's built-in skin, in the same format (always reads without fault).
QByteArrayView BuiltInSkinText();
