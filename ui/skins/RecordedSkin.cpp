// The skin the user chose: read from the settings at start, recorded by the skin chooser; and
// the theme colour the main window took from the last skin.
#include "ui/skins/SkinEngine.h"

#include "toolbox/SkinFolders.h"
#include "toolbox/WindowHelpers.h"
#include "ui/skins/RecordedSkinKey.h"

// A skin inside the program folder is recorded relative to it, so that the portable folder
// keeps its skin when it is moved or copied; full paths recorded earlier still read.
void SkinEngine::ReadRecordedSkin() {
    const QString record = ReadSetting(
        context_.settings, Settings::SkinFile,
        ListedSkinFile(context_.folders, QString::fromUtf8(Settings::SkinFile.Default)));
    recordedSkinFile_ = SkinFileOfRecord(record, context_.folders.AppFolder);
}

void SkinEngine::RecordSkinFile(const QString& path) {
    recordedSkinFile_ = path;
    WriteSetting(context_.settings, Settings::SkinFile,
                 SkinFileRecord(path, context_.folders.AppFolder));
}

QColor SkinEngine::ThemeColor() const {
    return ThemeOrButtonFace(themeColor_);
}
