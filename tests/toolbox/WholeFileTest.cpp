// Writes that meet links and other users' files: a settings file that is a link is written in
// place of its target only when the target is the program user's own regular file, owners
// and modes stay as they were, and files the program creates never land at a link's target.
// The other user is "nobody" (the tests run as root; cases that need it are skipped otherwise).
#include "toolbox/WholeFile.h"
#include "toolbox/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t Nobody = 65534;

struct Owned {
    uid_t uid = 0;
    gid_t gid = 0;
    mode_t mode = 0;
    bool operator==(const Owned&) const = default;
};

Owned OwnerOf(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return {};
    return {st.st_uid, st.st_gid, mode_t(st.st_mode & 07777)};
}

QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

class WholeFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString Make(const QString& name, const QByteArray& bytes, mode_t mode, uid_t uid) {
        const QString path = dir_.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        EXPECT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
        if (uid != ::geteuid()) {
            EXPECT_EQ(::chown(QFile::encodeName(path).constData(), uid, uid), 0);
        }
        return path;
    }
    QStringList Entries(const QString& folder) const {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                      QDir::NoDotAndDotDot);
    }
    QTemporaryDir dir_;
};

TEST_F(WholeFileTest, SettingsLinkIsFollowedOnlyToAFileOfTheProgramsUser) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a file to another user";
    const QString ini = dir_.filePath("prog/pivella.Ini");
    ASSERT_TRUE(QDir().mkpath(dir_.filePath("prog")));
    const struct {
        const char* what;
        uid_t owner;  // of the link's final target
        int hops;     // links between the settings file and the target
        bool written; // whether the write may go through
    } cases[] = {
        {"link to another user's file", Nobody, 1, false},
        {"link to a link to another user's file", Nobody, 2, false},
        {"link to the user's own file", ::geteuid(), 1, true},
        {"link to a link to the user's own file", ::geteuid(), 2, true},
    };
    const QByteArray old = "[Calc]\nFix=1\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(dir_.filePath("other")).removeRecursively();
        QFile::remove(ini);
        const QString target = Make(QStringLiteral("other/target.Ini"), old, 0640, c.owner);
        QString linkTo = target;
        for (int hop = 1; hop < c.hops; ++hop) {
            const QString step = dir_.filePath(QStringLiteral("other/hop%1").arg(hop));
            ASSERT_TRUE(QFile::link(linkTo, step));
            linkTo = step;
        }
        ASSERT_TRUE(QFile::link(linkTo, ini));
        const Owned before = OwnerOf(target);

        const SettingsFile settings(ini);
        EXPECT_EQ(settings.WriteInteger("Calc", "Fix", 2), c.written);
        EXPECT_TRUE(QFileInfo(ini).isSymLink()); // the link stays a link either way
        EXPECT_EQ(ReadBytes(target), c.written ? QByteArray("[Calc]\nFix=2\n") : old);
        EXPECT_EQ(OwnerOf(target), before); // owner, group and mode kept
        EXPECT_EQ(Entries(dir_.filePath("other")).filter(u".tmp").size(), 0);
    }
}

TEST_F(WholeFileTest, AnotherUsersSettingsFileKeepsItsOwnerAndMode) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a file to another user";
    const QString ini = Make(QStringLiteral("pivella.Ini"), "[Calc]\nFix=1\n", 0604, Nobody);
    const Owned before = OwnerOf(ini);
    const SettingsFile settings(ini);
    ASSERT_TRUE(settings.WriteInteger("Calc", "Fix", 2));
    EXPECT_EQ(ReadBytes(ini), "[Calc]\nFix=2\n");
    EXPECT_EQ(OwnerOf(ini), before);
    EXPECT_EQ(Entries(dir_.path()), QStringList{"pivella.Ini"});
}

TEST_F(WholeFileTest, DanglingLinksAreNeverWrittenThrough) {
    const QString target = dir_.filePath("elsewhere/made-by-the-program");
    ASSERT_TRUE(QDir().mkpath(dir_.filePath("elsewhere")));
    const QString ini = dir_.filePath("pivella.Ini");
    const QString created = dir_.filePath("ImgNotFound.Jpg");
    ASSERT_TRUE(QFile::link(target, ini));
    ASSERT_TRUE(QFile::link(target, created));

    const SettingsFile settings(ini);
    EXPECT_FALSE(settings.WriteInteger("Calc", "Fix", 2));
    EXPECT_FALSE(ReplaceWholeFile(ini, "x"));
    EXPECT_FALSE(CreateWholeFile(created, "x"));
    EXPECT_TRUE(Entries(dir_.filePath("elsewhere")).isEmpty());
    EXPECT_TRUE(QFileInfo(ini).isSymLink());
    EXPECT_TRUE(QFileInfo(created).isSymLink());
}

TEST_F(WholeFileTest, CreatedFilesAreOnlyEverNewOnes) {
    const QString path = dir_.filePath("new.bin");
    ASSERT_TRUE(CreateWholeFile(path, "first"));
    EXPECT_EQ(ReadBytes(path), "first");
    EXPECT_FALSE(CreateWholeFile(path, "second")); // already there: left as it is
    EXPECT_EQ(ReadBytes(path), "first");
    const QString own = Make(QStringLiteral("own"), "mine", 0600, ::geteuid());
    ASSERT_TRUE(QFile::link(own, dir_.filePath("link-to-own")));
    EXPECT_FALSE(CreateWholeFile(dir_.filePath("link-to-own"), "through"));
    EXPECT_EQ(ReadBytes(own), "mine");
    EXPECT_FALSE(CreateWholeFile(dir_.filePath("missing/new.bin"), "x"));
    EXPECT_EQ(Entries(dir_.path()), (QStringList{"link-to-own", "new.bin", "own"}));
}

TEST_F(WholeFileTest, ReplacedFileTakesTheModeAskedFor) {
    const QString path = dir_.filePath("entry.desktop");
    ASSERT_TRUE(ReplaceWholeFile(path, "a", 0755));
    EXPECT_EQ(OwnerOf(path).mode, mode_t(0755));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    ASSERT_TRUE(ReplaceWholeFile(path, "b", 0755));
    EXPECT_EQ(OwnerOf(path).mode, mode_t(0755));
    ASSERT_TRUE(ReplaceWholeFile(path, "c")); // the existing mode by default
    EXPECT_EQ(OwnerOf(path).mode, mode_t(0755));
    EXPECT_EQ(ReadBytes(path), "c");
}

// A settings file exactly at the read limit: a write that would take it past the limit is
// refused, so every setting can still be read (and written in place) afterwards.
TEST_F(WholeFileTest, SettingsFileIsNeverWrittenPastWhatCanBeRead) {
    const qint64 limit = 128LL * 1024 * 1024;
    const QString ini = dir_.filePath("pivella.Ini");
    {
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray section = "[Calc]\nFix=3\n";
        file.write(section);
        // Blanks after the section (a settings file holds text, never NUL bytes).
        ASSERT_EQ(file.write(QByteArray(limit - section.size(), ' ')), limit - section.size());
    }
    const SettingsFile settings(ini);
    EXPECT_EQ(settings.ReadInteger("Calc", "Fix", 0), 3);
    EXPECT_FALSE(settings.WriteInteger("Calc", "Mode", 1)); // one more line would not fit
    EXPECT_EQ(QFileInfo(ini).size(), limit);
    EXPECT_TRUE(settings.WriteInteger("Calc", "Fix", 4)); // the same size still fits
    EXPECT_EQ(QFileInfo(ini).size(), limit);
    EXPECT_EQ(settings.ReadInteger("Calc", "Fix", 0), 4);
    EXPECT_FALSE(settings.WriteInteger("Calc", "Fix", 12));
    EXPECT_EQ(settings.ReadInteger("Calc", "Fix", 0), 4);
}

} // namespace
