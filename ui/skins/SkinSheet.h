// What a skin's colours become on screen: the palette every skinned widget gets, and the style
// sheet (buttons, fields, lists, labels, menus) made from the colours, followed by the skin's
// own style sheet.
#pragma once

#include "ui/skins/SkinFile.h"

#include <QPalette>
#include <QString>

QPalette MakeSkinPalette(const SkinData& skin);
QString MakeSkinStyleSheet(const SkinData& skin);
// The palette of a label the sheet reaches, as the sheet's rule for labels leaves it: the skin's
// palette with the text colour in every role a text colour fills.
QPalette MakeSkinLabelPalette(const SkinData& skin);
