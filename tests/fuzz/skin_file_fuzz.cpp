// Fuzz target of the skin file reader: any bytes must either be refused or give a skin that
// keeps the reader's promises (every colour valid, bounded texts, no file or widget property named
// by the style sheet). Built for libFuzzer with clang (-DPIVELLA_FUZZ=ON); the replay test runs the
// same function over a corpus and generated hostile inputs.
#include "ui/skins/SkinFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const SkinReadResult read =
        ParseSkinText(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!read.Ok) {
        Require(!read.Error.isEmpty());
        return 0;
    }
    const SkinColors& c = read.Skin.Colors;
    for (const QColor* color :
         {&c.Window, &c.WindowText, &c.Button, &c.ButtonText, &c.ButtonHot, &c.ButtonHotText,
          &c.Edit, &c.EditText, &c.Text, &c.Menu, &c.MenuText, &c.HotTrack, &c.HotTrackText})
        Require(color->isValid() && color->alpha() == 255);
    Require(read.Skin.Name.size() <= MaxSkinNameChars);
    Require(read.Skin.Corners >= 0 && read.Skin.Corners <= MaxSkinCorners);
    Require(read.Skin.StyleSheet.size() <= MaxSkinStyleSheetChars);
    for (const char* banned : {"url", "qproperty", "image", "icon", "file:", "\\", "<", "/"})
        Require(!read.Skin.StyleSheet.contains(QLatin1String(banned), Qt::CaseInsensitive));
    Require(qsizetype(size) <= MaxSkinFileBytes);
    return 0;
}
