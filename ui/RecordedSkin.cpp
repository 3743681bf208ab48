// The skin the user chose: read from the settings at start, recorded by the skin chooser.
#include "ui/SkinEngine.h"

#include "toolbox/SettingsTable.h"
#include "toolbox/SkinFolders.h"

void TSkinEngine::ReadRecordedSkin() {
    recordedSkinFile_ = ReadSetting(Settings::SkinFile,
                                    ListedSkinFile(QString::fromUtf8(Settings::SkinFile.Default)));
}

void TSkinEngine::RecordSkinFile(const QString& path) {
    recordedSkinFile_ = path;
    WriteSetting(Settings::SkinFile, path);
}
