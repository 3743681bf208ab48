// The folder where the program keeps files that only live while it runs (the socket by
// which a second start finds the running copy). It must belong to the user alone: a file
// there cannot be replaced or read by anyone else.
#pragma once

#include <QString>

// $XDG_RUNTIME_DIR when it is a folder of this user closed to everyone else; otherwise
// "pivella-<user id>" in the temporary folder, created closed to everyone else. Returns the
// empty text when neither can be had (the fallback name is taken by someone else, or its
// rights are too open). No trailing "/".
QString PrivateRuntimeFolder();

// The fallback alone: "pivella-<user id>" in the temporary folder, created closed to everyone
// else; empty when it cannot be had.
QString PrivateTemporaryFolder();

// True when `folder` is a real folder (not a link) owned by the user running the program,
// with no rights for the group or others.
bool IsPrivateFolder(const QString& folder);
