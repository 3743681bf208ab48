// The safe-delete rule against real folders: a program folder, a scratch folder, a
// "desktop" outside the program, and a real freedesktop Trash under a fake
// XDG_DATA_HOME (HOME points into the temporary folder too).
#include "toolbox/FileDelete.h"
#include "toolbox/FolderStatus.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/mount.h>

namespace {

class FileDeleteTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        base_ = QDir(root_.path()).canonicalPath() + u'/';
        savedHome_ = qgetenv("HOME");
        savedData_ = qgetenv("XDG_DATA_HOME");
        qputenv("HOME", QFile::encodeName(base_ + "home"));
        qputenv("XDG_DATA_HOME", QFile::encodeName(base_ + "home/.local/share"));
        for (const char* folder :
             {"home/.local/share", "app/pivella_TMP/sub", "app/Datas", "home/Desktop", "target"})
            ASSERT_TRUE(QDir().mkpath(base_ + folder));
        folders_.DataFolder = base_ + "app/";
        folders_.Scratch = base_ + "app/pivella_TMP/";
    }
    void TearDown() override {
        qputenv("HOME", savedHome_);
        if (savedData_.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", savedData_);
    }
    QString Make(const QString& relative, const QByteArray& content = "data") {
        EXPECT_TRUE(QDir().mkpath(QFileInfo(base_ + relative).path()));
        QFile f(base_ + relative);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return base_ + relative;
    }
    bool Exists(const QString& relative) const {
        const QFileInfo info(base_ + relative);
        return info.exists() || info.isSymLink();
    }
    QString Trash() const { return base_ + "home/.local/share/Trash/"; }
    // The Trash holds the item under its name and a record of where it came from.
    bool InTrash(const QString& name, const QString& from) const {
        QFile info(Trash() + "info/" + name + ".trashinfo");
        if (!info.open(QIODevice::ReadOnly)) return false;
        const QByteArray record = info.readAll();
        const QFileInfo item(Trash() + "files/" + name);
        return (item.exists() || item.isSymLink()) &&
               record.contains("Path=" + QFile::encodeName(from) + "\n");
    }
    bool TrashIsEmpty() const {
        return QDir(Trash() + "files")
            .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    QTemporaryDir root_;
    QString base_;
    // The program's own tree ("app/") and scratch folder, for the safe-delete rule.
    ProgramFolders folders_;
    QByteArray savedHome_;
    QByteArray savedData_;
};

TEST_F(FileDeleteTest, FileDeletesFollowTheRule) {
    const struct {
        const char* file;
        bool toRecycleBin;
        bool asAsked;
        bool toTrash; // else deleted outright
    } cases[] = {
        {"app/Datas/a.txt", false, false, false},       // inside the program folder
        {"app/pivella_TMP/b.txt", false, false, false}, // in the scratch folder
        {"home/Desktop/c.txt", false, false, true},     // outside: Trash after all
        {"home/Desktop/d.txt", false, true, false},     // the caller insists
        {"home/Desktop/e.tmp", false, false, false},    // a temporary file
        {"app/Datas/f.txt", true, false, true},         // the Trash when asked for
        {"home/Desktop/g.txt", true, true, true},
    };
    for (const auto& c : cases) {
        const QString path = Make(c.file);
        EXPECT_TRUE(DeleteFileSafe(folders_, path, c.toRecycleBin, c.asAsked)) << c.file;
        EXPECT_FALSE(Exists(c.file)) << c.file;
        const QString name = QFileInfo(path).fileName();
        EXPECT_EQ(InTrash(name, path), c.toTrash) << c.file;
    }
}

TEST_F(FileDeleteTest, WithoutAProgramFolderEveryPermanentDeleteGoesToTheTrash) {
    folders_ = ProgramFolders{};
    const QString path = Make("app/Datas/a.txt");
    EXPECT_TRUE(DeleteFileSafe(folders_, path, false));
    EXPECT_TRUE(InTrash("a.txt", path));
}

TEST_F(FileDeleteTest, TrashIsFoundWhenTheDataFolderDoesNotExistYet) {
    ASSERT_TRUE(QDir(base_ + "home/.local").removeRecursively());
    const QString saved = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(base_ + "target"));
    const QString path = Make("home/Desktop/c.txt");
    EXPECT_TRUE(DeleteFileSafe(folders_, path, true));
    EXPECT_TRUE(InTrash("c.txt", path));
    EXPECT_TRUE(QDir(base_ + "target").isEmpty()); // not dropped into the current folder
    QDir::setCurrent(saved);
}

TEST_F(FileDeleteTest, LinksAreDeletedAsLinks) {
    Make("target/keep.txt");
    // A file reached through a link inside the program folder that leads outside it is
    // not the program's: it goes to the Trash.
    ASSERT_TRUE(QFile::link(base_ + "target", base_ + "app/outside"));
    const QString throughLink = base_ + "app/outside/keep.txt";
    EXPECT_TRUE(DeleteFileSafe(folders_, throughLink, false));
    EXPECT_TRUE(InTrash("keep.txt", throughLink));
    EXPECT_FALSE(Exists("target/keep.txt"));
    EXPECT_TRUE(Exists("app/outside"));

    // A link to a file is removed, its target stays.
    const QString kept = Make("target/kept.txt");
    ASSERT_TRUE(QFile::link(kept, base_ + "app/Datas/kept.lnk"));
    EXPECT_TRUE(DeleteFileSafe(folders_, base_ + "app/Datas/kept.lnk", false));
    EXPECT_FALSE(Exists("app/Datas/kept.lnk"));
    EXPECT_TRUE(Exists("target/kept.txt"));
}

TEST_F(FileDeleteTest, PermanentTreeDeleteNeverFollowsLinks) {
    Make("target/precious.txt");
    Make("app/pivella_TMP/sub/scratch.txt");
    Make("app/pivella_TMP/.hidden");
    ASSERT_TRUE(QFile::link(base_ + "target", base_ + "app/pivella_TMP/sub/dirlink"));
    ASSERT_TRUE(QFile::link(base_ + "target/precious.txt", base_ + "app/pivella_TMP/filelink"));
    ASSERT_TRUE(QFile::link(base_ + "nowhere", base_ + "app/pivella_TMP/dangling"));
    EXPECT_TRUE(DeleteFolderSafe(folders_, folders_.Scratch, false));
    EXPECT_FALSE(Exists("app/pivella_TMP"));
    EXPECT_TRUE(Exists("target/precious.txt"));
    EXPECT_TRUE(TrashIsEmpty());
}

// Mounts a file system for the length of a test; unmounted (lazily) whatever happens.
class Mounted {
public:
    Mounted(const QString& source, const QString& target, bool bind) : target_(target) {
        ok_ = ::mount(bind ? QFile::encodeName(source).constData() : "tmpfs",
                      QFile::encodeName(target).constData(), bind ? nullptr : "tmpfs",
                      bind ? MS_BIND : 0, nullptr) == 0;
    }
    ~Mounted() {
        if (ok_) ::umount2(QFile::encodeName(target_).constData(), MNT_DETACH);
    }
    Mounted(const Mounted&) = delete;
    Mounted& operator=(const Mounted&) = delete;
    bool ok() const { return ok_; }

private:
    QString target_;
    bool ok_ = false;
};

TEST_F(FileDeleteTest, ScratchFolderRemovalNeverEntersAnotherMount) {
    const struct {
        const char* what;
        const char* mountPoint; // relative to the base folder
        bool bind;              // a bind mount of "target" (same file system), else a tmpfs
    } cases[] = {
        {"bind mount of a folder of the same file system", "app/pivella_TMP/sub/bound", true},
        {"other file system", "app/pivella_TMP/sub/tmpfs", false},
        {"bind mount on the scratch folder itself", "app/pivella_TMP", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(QDir().mkpath(base_ + c.mountPoint));
        Make("target/precious.txt");
        Make("app/pivella_TMP/sub/scratch.txt");
        const Mounted mount(base_ + "target", base_ + c.mountPoint, c.bind);
        if (!mount.ok()) GTEST_SKIP() << "mounting is not permitted here";
        if (!c.bind) Make(QString::fromLatin1(c.mountPoint) + "/on-tmpfs.txt");

        EXPECT_FALSE(DeleteFolderSafe(folders_, folders_.Scratch, false)); // the mount point stays
        EXPECT_TRUE(Exists("target/precious.txt"));
        if (!c.bind) {
            EXPECT_TRUE(Exists(QString::fromLatin1(c.mountPoint) + "/on-tmpfs.txt"));
        }
        EXPECT_TRUE(Exists(c.mountPoint));
        // Beside the mount, the scratch folder's own files are gone (when the mount is on the
        // scratch folder itself, they are hidden under it).
        if (QByteArray(c.mountPoint) != "app/pivella_TMP") {
            EXPECT_FALSE(Exists("app/pivella_TMP/sub/scratch.txt"));
        }
        EXPECT_TRUE(TrashIsEmpty());
    }
}

TEST_F(FileDeleteTest, FolderDeletesFollowTheRule) {
    Make("home/Desktop/Folder/inner.txt");
    const QString outside = base_ + "home/Desktop/Folder";
    EXPECT_TRUE(DeleteFolderSafe(folders_, outside, false));
    EXPECT_TRUE(InTrash("Folder", outside));

    Make("app/Datas/x.txt");
    EXPECT_TRUE(DeleteFolderSafe(folders_, base_ + "app/Datas/", false));
    EXPECT_FALSE(Exists("app/Datas"));
    EXPECT_FALSE(QFileInfo::exists(Trash() + "files/Datas"));

    // A link naming a folder: the link goes, the folder it leads to stays.
    Make("target/t.txt");
    ASSERT_TRUE(QFile::link(base_ + "target", base_ + "app/pivella_TMP/sub/tl"));
    ASSERT_TRUE(QFile::link(base_ + "app/pivella_TMP", base_ + "app/scratch"));
    EXPECT_TRUE(
        DeleteFolderSafe(folders_, base_ + "app/scratch", false)); // same as the scratch folder
    EXPECT_FALSE(Exists("app/scratch"));
    EXPECT_TRUE(Exists("app/pivella_TMP/sub/tl"));
    EXPECT_TRUE(Exists("target/t.txt"));
}

TEST_F(FileDeleteTest, WrongKindsOfPathAreRefused) {
    EXPECT_FALSE(DeleteFolderSafe(folders_, "/", false));
    EXPECT_FALSE(DeleteFolderSafe(folders_, "/", true));
    EXPECT_FALSE(DeleteFolderSafe(folders_, "", false));
    EXPECT_FALSE(DeleteFolderSafe(folders_, Make("app/Datas/file.txt"), false));
    EXPECT_TRUE(Exists("app/Datas/file.txt"));
    EXPECT_FALSE(DeleteFileSafe(folders_, base_ + "app/Datas", false));
    EXPECT_FALSE(DeleteFileSafe(folders_, base_ + "app/Datas/", false));
    EXPECT_TRUE(Exists("app/Datas"));
    EXPECT_FALSE(DeleteFileSafe(folders_, base_ + "app/Datas/missing.txt", false));
    EXPECT_FALSE(DeleteFileSafe(folders_, base_ + "missing/x.txt", true));
    EXPECT_FALSE(DeleteFolderSafe(folders_, base_ + "app/missing", false));
    EXPECT_TRUE(TrashIsEmpty());
}

TEST_F(FileDeleteTest, FolderStatus) {
    ASSERT_TRUE(QDir().mkpath(base_ + ".hidden"));
    ASSERT_TRUE(QDir().mkpath(base_ + "readonly"));
    ASSERT_TRUE(QDir().mkpath(base_ + "readonly2"));
    Make("readonly2/XX.Txt", "user data");
    const auto readOnly = QFile::ReadOwner | QFile::ExeOwner;
    ASSERT_TRUE(QFile::setPermissions(base_ + "readonly", readOnly));
    ASSERT_TRUE(QFile::setPermissions(base_ + "readonly2", readOnly));

    EXPECT_TRUE(GetFolderStatus(base_ + "app").Writable);
    EXPECT_TRUE(GetFolderStatus(base_ + "app/").Writable);
    EXPECT_FALSE(GetFolderStatus(base_ + ".hidden").Writable);
    EXPECT_FALSE(GetFolderStatus(base_ + "missing").Writable);
    EXPECT_FALSE(GetFolderStatus(Make("file.txt")).Writable);
    EXPECT_FALSE(GetFolderStatus("").Writable);
    // A folder that denies writing counts as writable only if a probe file can really be
    // written there (as it can for root), and the probe leaves nothing behind.
    const bool probeWorks = QFile(base_ + "readonly/p").open(QIODevice::WriteOnly);
    QFile::remove(base_ + "readonly/p");
    EXPECT_EQ(GetFolderStatus(base_ + "readonly").Writable, probeWorks);
    EXPECT_TRUE(QDir(base_ + "readonly").isEmpty());
    // The probe never overwrites a file of the user's.
    EXPECT_FALSE(GetFolderStatus(base_ + "readonly2").Writable);
    QFile kept(base_ + "readonly2/XX.Txt");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "user data");
    QFile::setPermissions(base_ + "readonly",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(base_ + "readonly2",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace
