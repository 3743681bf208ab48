// Taking paths apart against a real temporary folder: which paths name files and which
// folders depends on what exists there.
#include "toolbox/PathHelpers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The fixture tree holds app/AppSkins/Guirelax.skn and an extension-less file app/noext. It also
// has empty folders elsewhere and app2, and app/link, a symbolic link to elsewhere.
class PathHelpersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        // The canonical path, so the base matches results that come back with links resolved.
        base_ = QDir(root_.path()).canonicalPath() + u'/';
        ASSERT_TRUE(QDir().mkpath(base_ + "app/AppSkins"));
        ASSERT_TRUE(QDir().mkpath(base_ + "elsewhere"));
        ASSERT_TRUE(QDir().mkpath(base_ + "app2"));
        Touch("app/AppSkins/Guirelax.skn");
        Touch("app/noext");
        // On this platform QFile::link makes a symbolic link.
        ASSERT_TRUE(QFile::link(base_ + "elsewhere", base_ + "app/link"));
    }
    void Touch(const QString& relative) {
        QFile f(base_ + relative);
        // Opening for writing creates the file empty; the QFile closes it when it goes out of
        // scope.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // "@" stands for the temporary folder.
    QString At(const char* text) const { return QString::fromUtf8(text).replace("@", base_); }

    // Removed together with everything in it when the fixture is destroyed.
    QTemporaryDir root_;
    QString base_;
};

TEST_F(PathHelpersTest, SplitPathTellsFilesFromFolders) {
    const struct {
        const char* path;
        const char* folder;
        const char* fileName;
        const char* ext;
        const char* nameOnly;
        bool folderExists;
    } cases[] = {
        {"@app/AppSkins/Guirelax.skn", "@app/AppSkins/", "Guirelax.skn", ".skn", "Guirelax", true},
        {"@app/AppSkins/GUIRELAX.SKN", "@app/AppSkins/", "GUIRELAX.SKN", ".skn", "GUIRELAX", true},
        {"@app/AppSkins", "@app/AppSkins/", "", "", "", true},
        {"@app/AppSkins/", "@app/AppSkins/", "", "", "", true},
        {"@app/missing", "@app/missing/", "", "", "", false},      // no dot, does not exist
        {"@app/missing/", "@app/missing/", "", "", "", false},     // trailing "/"
        {"@app/noext", "@app/", "noext", "", "", true},            // exists as a file
        {"@app/new.txt", "@app/", "new.txt", ".txt", "new", true}, // has a dot
        {"@app/archive.tar.gz", "@app/", "archive.tar.gz", ".gz", "archive.tar", true},
        {"@app/*.skn", "@app/", "*.skn", ".skn", "*", true},
        {"@app/skin.*", "@app/", "skin.*", "", "skin", true}, // wildcard extension cleared
        {"@app/.hidden", "@app/", ".hidden", ".hidden", "", true},
        {"@app/AppSkins/../noext", "@app/", "noext", "", "", true},
        {"@app/AppSkins/..", "@app/", "", "", "", true},
        {"@app/./AppSkins/.", "@app/AppSkins/", "", "", "", true},
        {"@missing/x.txt", "@missing/", "x.txt", ".txt", "x", false},
        {"/", "/", "", "", "", true},
    };
    // The cases show these rules. An existing folder or a trailing '/' gives only a folder. A
    // missing name without a dot counts as a folder, while an existing file or a dotted name
    // counts as a file. The extension is the last dotted part, lowercased, and a "*" extension is
    // cleared. A leading-dot name is all extension. "." and ".." are resolved, and FolderExists
    // tells whether the resolved folder exists.
    for (const auto& c : cases) {
        PathElements e;
        // SplitPath returns true for any path that is not blank, whether or not anything exists
        // there.
        ASSERT_TRUE(SplitPath(At(c.path), e)) << c.path;
        EXPECT_EQ(e.Drive, "") << c.path;
        EXPECT_EQ(e.Folder, At(c.folder)) << c.path;
        EXPECT_EQ(e.FullFolder, At(c.folder)) << c.path;
        EXPECT_EQ(e.FileName, c.fileName) << c.path;
        EXPECT_EQ(e.Ext, c.ext) << c.path;
        EXPECT_EQ(e.NameOnly, c.nameOnly) << c.path;
        EXPECT_EQ(e.FolderExists, c.folderExists) << c.path;
    }
}

TEST_F(PathHelpersTest, RelativePathsStartAtTheCurrentFolder) {
    const QString saved = QDir::currentPath();
    // The current folder becomes app, so the relative path resolves beneath it; the old current
    // folder is put back at the end.
    ASSERT_TRUE(QDir::setCurrent(base_ + "app"));
    PathElements e;
    EXPECT_TRUE(SplitPath("AppSkins/Guirelax.skn", e));
    EXPECT_EQ(e.FullFolder, At("@app/AppSkins/"));
    // FolderOfPath(".") gives the current folder with a trailing '/'.
    EXPECT_EQ(FolderOfPath("."), At("@app/"));
    QDir::setCurrent(saved);
}

TEST_F(PathHelpersTest, BlankPathsGiveEmptyResults) {
    PathElements e;
    // The stale value shows that SplitPath clears the result even when it returns false.
    e.FileName = "stale";
    EXPECT_FALSE(SplitPath("   ", e));
    EXPECT_EQ(e.FileName, "");
    EXPECT_EQ(FolderOfPath(""), "");
    // A path made only of spaces counts as blank, the same as an empty one.
    EXPECT_EQ(BaseNameOfPath(" "), "");
    EXPECT_FALSE(IsRootFolder(""));
    EXPECT_FALSE(IsUnderFolder("", At("@app/noext")));
    EXPECT_FALSE(IsSameFolder(At("@app/"), ""));
}

TEST_F(PathHelpersTest, BaseNameOfPath) {
    const struct {
        const char* path;
        const char* base;
    } cases[] = {
        {"@app/AppSkins/Guirelax.skn", "Guirelax"},
        {"@app/pivella", "pivella"}, // a folder that does not exist: its name
        {"@app/noext", ""},          // an existing file without extension
        {"@app/AppSkins", ""},       // an existing folder
        {"@app/a.b.c", "a.b"},
    };
    // A missing extension-less name gives its own name. An existing extension-less file or an
    // existing folder gives "". For "a.b.c" only ".c" is dropped.
    for (const auto& c : cases)
        EXPECT_EQ(BaseNameOfPath(At(c.path)), c.base) << c.path;
}

TEST(PathText, BackslashesAndExtensions) {
    const struct {
        const char* path;
        const char* with;
        const char* without;
    } slashes[] = {
        {"/a/b", "/a/b/", "/a/b"}, {"/a/b/", "/a/b/", "/a/b"}, {"/a//", "/a//", "/a"}, {"", "", ""},
        {"  ", "  ", "  "},
    };
    // WithTrailingSlash adds a '/' only when the path does not already end in one.
    // WithoutBackslash strips every trailing '/', so "/a//" becomes "/a". Empty and blank strings
    // pass through both unchanged.
    for (const auto& c : slashes) {
        EXPECT_EQ(WithTrailingSlash(c.path), c.with) << c.path;
        EXPECT_EQ(WithoutBackslash(c.path), c.without) << c.path;
    }
    const struct {
        const char* name;
        const char* withDot;
        const char* withoutDot;
    } extensions[] = {
        {"Skin.SKN", ".skn", "skn"}, {"a.tar.gz", ".gz", "gz"}, {"/a.b/c", "", ""},
        {"noext", "", ""},           {"file.", ".", ""},        {".bashrc", ".bashrc", "bashrc"},
    };
    // The extension comes from the last path element only, so the dot in "/a.b/c" does not count.
    // A trailing dot gives "." or "", and a leading-dot name is all extension.
    for (const auto& c : extensions) {
        EXPECT_EQ(LowerExtension(c.name, true), c.withDot) << c.name;
        EXPECT_EQ(LowerExtension(c.name, false), c.withoutDot) << c.name;
    }
}

TEST_F(PathHelpersTest, FolderComparisons) {
    const struct {
        const char* parent;
        const char* child;
        bool under;
    } under[] = {
        {"@app/", "@app/noext", true},
        {"@app/", "@app/AppSkins/Guirelax.skn", true},
        {"@app/", "@app/AppSkins", true},
        {"@app/", "@app/", true},
        {"@app/", "@app2/x.txt", false},          // same beginning, another folder
        {"@app/", "@APP/noext", false},           // names differ in case
        {"@app/", "@app/link/secret.txt", false}, // a link leading out of the tree
        {"@app/AppSkins/", "@app/noext", false},
        {"/", "@app/noext", true},
    };
    // A path is under a parent when it is that folder or lies inside it by whole folder names.
    // "app2" is not under "app/", the comparison is case-sensitive, a link whose target lies
    // outside is not under, and "/" holds everything.
    for (const auto& c : under)
        EXPECT_EQ(IsUnderFolder(At(c.parent), At(c.child)), c.under) << c.parent << " " << c.child;

    // IsSameFolder compares the folders of the two paths with links resolved. A file's folder
    // equals its parent, and app/link/ equals elsewhere. A missing folder is not the same folder
    // even as itself.
    EXPECT_TRUE(IsSameFolder(At("@app/"), At("@app/noext")));
    EXPECT_TRUE(IsSameFolder(At("@app/link/"), At("@elsewhere")));
    EXPECT_FALSE(IsSameFolder(At("@app/"), At("@app2/")));
    EXPECT_FALSE(IsSameFolder(At("@missing/"), At("@missing/")));

    EXPECT_TRUE(IsRootFolder("/"));
    // Only the folder part is looked at, so a file directly in "/" counts as being in the root.
    EXPECT_TRUE(IsRootFolder("/file.txt"));
    EXPECT_FALSE(IsRootFolder(At("@app/")));
}

} // namespace
