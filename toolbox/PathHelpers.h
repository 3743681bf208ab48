// Taking paths apart and comparing folders. Paths are local and absolute: a relative
// path is first made absolute against the current folder, and "." and ".." components
// are resolved as text. There are no drives: Drive is always empty and the root "/" is
// the drive root. Folder paths produced here always end with "/".
//
// Two rules differ from a system whose file names ignore case and lose their trailing dots,
// because Linux file systems keep both: a path's trailing "." characters are kept ("notes."
// and "notes" are two files, and removing the dot would name the other one), and folders
// are compared with regard to case ("/home/Skins" and "/home/skins" are two folders, and
// taking one for the other could let the safe-delete rule reach outside the program's folder).
#pragma once

#include <QString>

struct PathElements {
    QString Drive;             // always empty (local paths have no drive)
    QString Folder;            // folder part, starting and ending with "/" ("/" for the root)
    QString FullFolder;        // Drive + Folder
    QString FileName;          // file name with extension; empty when the path names a folder
    QString Ext;               // lower-case extension with its dot; empty if it holds "*" or "?"
    bool FolderExists = false; // FullFolder exists as a directory
    QString NameOnly;          // FileName before its extension; empty when Ext is empty
};

// "/" appended unless the path already ends with one; a blank path is returned unchanged.
QString WithTrailingSlash(const QString& path);
// Every trailing "/" removed; a blank path is returned unchanged.
QString WithoutBackslash(const QString& path);

// Fills elements; false (and elements cleared) when the path is blank. The path names a
// folder when it exists as one, ends with "/", or its last component has no dot, no "*"
// or "?" and does not exist as a file; otherwise it names a file.
bool SplitPath(const QString& path, PathElements& elements);

// FullFolder of the path; empty when the path is blank.
QString FolderOfPath(const QString& path);
// The file name without its extension; empty for a blank path or a path naming an
// existing folder; the last component of a path naming a folder that does not exist.
QString BaseNameOfPath(const QString& path);
// The extension of a name in lower case, with or without its dot: what follows the last
// "." after the last "/"; empty when there is none.
QString LowerExtension(const QString& name, bool withDot);

// True when the child's folder lies inside the parent's folder tree (the parent's folder
// itself included). Existing folders are compared by their real location, so a link
// inside the tree that leads elsewhere does not count as inside; names are compared with
// regard to case, as the file system does (see the top of this file).
bool IsUnderFolder(const QString& parent, const QString& child);
// True when both paths name the same existing folder (compared with regard to case, by their
// real location).
bool IsSameFolder(const QString& path1, const QString& path2);
// True when the path's folder is the root "/".
bool IsRootFolder(const QString& path);
