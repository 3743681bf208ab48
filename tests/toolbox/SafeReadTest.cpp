// The readers of files the program does not control, against files that are not plain files
// of a sensible size: each must answer at once and take such a file as missing. Every read
// runs in a child process that is killed if it blocks, so a reader that hangs fails its case.
#include "toolbox/SafeRead.h"
#include "toolbox/IniFile.h"
#include "toolbox/SpecialFolders.h"
#include "toolbox/WholeFile.h"

#include "HostileFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One mebibyte (1024 × 1024 = 1048576 bytes): the plain-file cases sit exactly on it and one byte
// over it, and the huge hostile file at 200 MiB is far beyond it.
constexpr qint64 Limit = 1024 * 1024;

// Each test gets its own temporary folder, already holding the hostile files built by the helper,
// so no case sees another's leftovers.
class SafeReadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // The size is computed in 64 bits (209715200 bytes would still fit in int, but the LL
        // keeps the product from overflowing if the factor grows); the settings test expects the
        // defaults 7 and "def", not the Fix=3 this text holds, so a reader that took a hostile
        // file's contents would fail it.
        hostile_ = MakeHostileFiles(dir_.path(), 200LL * 1024 * 1024, "[Calc]\nFix=3\n");
        // Fewer than seven would mean the helper could not build some kinds, and the loops below
        // would quietly test less.
        ASSERT_GE(hostile_.size(), 7u);
    }
    // Creates or truncates a file in the test folder and returns its full path; a failed open is
    // only an EXPECT, so the test goes on with the path. A name with a slash needs its subfolder
    // to exist already.
    QString Write(const char* name, const QByteArray& bytes) {
        QFile file(dir_.filePath(QLatin1String(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    QTemporaryDir dir_;
    std::vector<HostileFile> hostile_;
};

TEST_F(SafeReadTest, PlainFilesReadWholeOrCutAsAsked) {
    const QString small = Write("small", "hello");
    // Boundary pair: Refuse mode takes a file of exactly Limit bytes and fails at Limit + 1.
    const QString exact = Write("exact", QByteArray(int(Limit), 'x'));
    const QString over = Write("over", QByteArray(int(Limit) + 1, 'x'));
    const QString empty = Write("empty", "");
    // A symbolic link to a plain file must read like the file itself.
    ASSERT_TRUE(QFile::link(small, dir_.filePath("link-to-small")));

    EXPECT_EQ(SafeReadBytes(small, Limit), "hello");
    EXPECT_EQ(SafeReadBytes(dir_.filePath("link-to-small"), Limit), "hello");
    // An empty file is Read with no bytes, not Missing.
    EXPECT_EQ(SafeReadFile(empty, Limit).state, SafeReadState::Read);
    EXPECT_EQ(SafeReadFile(exact, Limit).bytes.size(), Limit);
    EXPECT_EQ(SafeReadFile(over, Limit).state, SafeReadState::Failed);
    // Cut mode keeps the first Limit bytes of the oversized file instead of failing.
    EXPECT_EQ(SafeReadFile(over, Limit, SafeReadLimit::Cut).bytes.size(), Limit);
    EXPECT_EQ(SafeReadFile(small, 3, SafeReadLimit::Cut).bytes, "hel");
    // A missing file, a path under a missing folder and an empty path all come back as Missing,
    // not Failed.
    EXPECT_EQ(SafeReadFile(dir_.filePath("none"), Limit).state, SafeReadState::Missing);
    EXPECT_EQ(SafeReadFile(dir_.filePath("none/deeper"), Limit).state, SafeReadState::Missing);
    EXPECT_EQ(SafeReadFile(QString(), Limit).state, SafeReadState::Missing);
    EXPECT_EQ(SafeReadFile(QStringLiteral("/etc/os-release"), Limit).state, SafeReadState::Read);
}

TEST_F(SafeReadTest, EveryHostileFileFailsAtOnceInBothModes) {
    for (const HostileFile& file : hostile_) {
        for (const SafeReadLimit limit : {SafeReadLimit::Refuse, SafeReadLimit::Cut}) {
            const bool cut = limit == SafeReadLimit::Cut;
            // RunsAndPasses gives an empty string when the child ran to the end and the check
            // returned true, otherwise a message that EXPECT_EQ prints.
            EXPECT_EQ(RunsAndPasses([&] {
                          const SafeReadResult read = SafeReadFile(file.path, Limit, limit);
                          // Cut mode reads the start of a huge regular file, and only that.
                          if (cut && file.what == "huge sparse file")
                              return read.state == SafeReadState::Read &&
                                     read.bytes.size() == Limit;
                          return read.state == SafeReadState::Failed && read.bytes.isEmpty();
                      }),
                      "")
                << file.what << (cut ? " (cut)" : "");
        }
    }
}

// The settings reader must fall back to the given defaults for every hostile file and refuse to
// write, so none is ever replaced.
TEST_F(SafeReadTest, SettingsFileThatIsHostileGivesDefaultsAndIsNeverReplaced) {
    for (const HostileFile& file : hostile_) {
        if (file.path.startsWith(u"/proc/")) continue; // not a file to try writing to
        // Link status, size and modification time are compared after the run to show the hostile
        // file was left as it was.
        const QFileInfo before(file.path);
        EXPECT_EQ(RunsAndPasses([&] {
                      const SettingsFile settings(file.path);
                      return settings.ReadInteger("Calc", "Fix", 7) == 7 &&
                             settings.ReadString("Calc", "Fix", "def") == "def" &&
                             !settings.WriteInteger("Calc", "Fix", 5);
                  }),
                  "")
            << file.what;
        const QFileInfo after(file.path);
        EXPECT_EQ(after.isSymLink(), before.isSymLink()) << file.what;
        EXPECT_EQ(after.size(), before.size()) << file.what;
        EXPECT_EQ(after.lastModified(), before.lastModified()) << file.what;
    }
}

TEST_F(SafeReadTest, UserFoldersFileThatIsHostileLeavesTheDesktopInTheHomeFolder) {
    const QString home = dir_.filePath("home");
    const QString config = dir_.filePath("config");
    ASSERT_TRUE(QDir().mkpath(home));
    ASSERT_TRUE(QDir().mkpath(config));
    // These settings last for the rest of the process; with an empty config the desktop falls back
    // to home + "/Desktop".
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
    const QString userDirs = config + QStringLiteral("/user-dirs.dirs");
    for (const HostileFile& file : hostile_) {
        // QFile::link fails when the name already exists, so the previous case's link is removed
        // first.
        QFile::remove(userDirs);
        ASSERT_TRUE(QFile::link(file.path, userDirs)) << file.what;
        EXPECT_EQ(RunsAndPasses([&] {
                      return GetSpecialFolder(FolderDesktop) == home + QStringLiteral("/Desktop");
                  }),
                  "")
            << file.what;
    }
    // A FIFO in the file's own place, not behind a link.
    QFile::remove(userDirs);
    // A FIFO opened for reading would wait for a writer; the child process turns such a wait into
    // a failed case instead of a hung test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(userDirs).constData(), 0600), 0);
    EXPECT_EQ(RunsAndPasses([&] { return GetSpecialFolder(FolderDesktop) == home + "/Desktop"; }),
              "");
    // A plain file is still read.
    QFile::remove(userDirs);
    // The reader expands $HOME to the fake home, so "/Bureau" under it shows a plain file is still
    // taken; this read runs outside RunsAndPasses.
    Write("config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n");
    EXPECT_EQ(GetSpecialFolder(FolderDesktop), home + QStringLiteral("/Bureau"));
}

} // namespace
