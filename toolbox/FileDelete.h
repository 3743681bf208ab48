// Deleting files and folders, permanently or to the desktop's Trash.
//
// The safe-delete rule: a caller may always ask for the Trash. When it asks for a
// permanent delete, the item still goes to the Trash unless it lies inside the program's
// own folder tree (the folders' DataFolder, and not at the root "/") or in the program's scratch
// folder (Scratch, see ProgramFolders.h), or (files only) has the extension ".tmp", or the caller
// insists
// ("as asked"), or its folder is not writable (the delete is then attempted as asked).
//
// A delete never reaches outside what the caller named: a link is removed as a link, and
// the target of a link inside a deleted folder tree is never touched.
#pragma once

#include "toolbox/ProgramFolders.h"

#include <QString>

// True when the file was deleted (or moved to the Trash).
bool DeleteFileSafe(const ProgramFolders& folders, const QString& path, bool toRecycleBin,
                    bool asAsked = false);
// True when the folder and everything in it was deleted (or moved to the Trash). The
// root "/" is never deleted.
bool DeleteFolderSafe(const ProgramFolders& folders, const QString& path, bool toRecycleBin);
