// Whether the program may write into a folder.
#pragma once

#include <QString>

struct FolderStatus {
    bool Writable = false;
};

// Writable when the path names an existing folder that is not hidden (its name does not
// start with "."; not asked of the root) and that the program may write into. A folder
// whose permissions deny its owner writing is only counted writable when a scratch file
// "XX.Txt" can really be written there (it is removed again).
FolderStatus GetFolderStatus(const QString& folder);
