// The skin the user chose: read from the settings at start, recorded by the skin chooser.
#include "ui/SkinEngine.h"

#include "toolbox/SettingsTable.h"
#include "toolbox/SkinFolders.h"
#include "toolbox/ToolBoxValues.h"

// A skin inside the program folder is recorded relative to it, so that the portable folder
// keeps its skin when it is moved or copied; full paths recorded earlier still read.
void TSkinEngine::ReadRecordedSkin() {
    const QString record = ReadSetting(
        Settings::SkinFile, ListedSkinFile(QString::fromUtf8(Settings::SkinFile.Default)));
    recordedSkinFile_ = SkinFileOfRecord(record, AppFolder);
}

void TSkinEngine::RecordSkinFile(const QString& path) {
    recordedSkinFile_ = path;
    WriteSetting(Settings::SkinFile, SkinFileRecord(path, AppFolder));
}
