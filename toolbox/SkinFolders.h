// The skins the program offers: those shipped with it (ShippedSkins, see ProgramFolders.h) and
// the user's own (UserSkins), which are the same folder in the portable layout. A skin of the
// user's with the same file name as a shipped one takes its place.
#pragma once

#include "toolbox/ProgramFolders.h"

#include <QString>
#include <QStringList>

// The file names ("*.skn") of both folders, each once, sorted by name.
QStringList ListedSkinNames(const ProgramFolders& folders);
// The file a listed name stands for: the user's own when it exists, the shipped one otherwise;
// empty when the name is empty or holds "/".
QString ListedSkinFile(const ProgramFolders& folders, const QString& name);
// Creates the user's skins folder, with any missing parents, when it is not there.
void MakeSkinsFolder(const ProgramFolders& folders);
// True when the file lies in the user's own skins folder (only those may be deleted).
bool IsUserSkinFile(const ProgramFolders& folders, const QString& path);

// How the settings record a skin file: relative to the program folder when the file lies inside
// it, so that a moved or copied portable folder keeps its skin; otherwise its full path.
QString SkinFileRecord(const QString& path, const QString& programFolder);
// The skin file a record names: a relative record lies in the program folder (nothing when that
// folder is unknown); a full path, as older settings hold, is taken as it is.
QString SkinFileOfRecord(const QString& record, const QString& programFolder);
