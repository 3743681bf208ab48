// Toolbox start-up and shutdown against a temporary program folder and a fake home.
#include "toolbox/ToolBox.h"

#include "FakeBeep.h"
#include "ProgramTestFolder.h"
#include "QtPrinters.h"
#include "toolbox/SpecialFolders.h"
#include "toolbox/WindowHelpers.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <gtest/gtest.h>

#include "EventLoopWait.h"

#include <algorithm>
#include <thread>
#include <unistd.h>

namespace {

// Each test gets a fresh temporary tree from world. Folders() decides the program's layout from
// the executable path prog/pivella inside that tree.
class ToolBoxTest : public ::testing::Test {
protected:
    // The program lies in "prog/" of the test's folder, beside the test's home ("home/").
    void SetUp() override {
        // The fake home needs .local/share to exist. Without it, the Trash check in the first test
        // would have nothing to look under.
        ASSERT_TRUE(world.IsValid());
        QDir().mkpath(Path("home/.local/share"));
        QDir().mkpath(Path("prog"));
    }
    // Read-only state left by ReadOnlyProgramFolderStartsWithoutFolders is undone here: as root
    // the immutable attribute is cleared, then owner read, write and execute are restored. The
    // fixture's tree can then be emptied again.
    void TearDown() override {
        if (::geteuid() == 0)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), Path("prog")});
        QFile::setPermissions(Path("prog"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Turns a path relative to the test's folder into a full path inside world.
    QString Path(const char* relative) const { return world.Path(QLatin1String(relative)); }
    // The folders the program start decides for the program at prog/pivella.
    ProgramFolders Folders() const { return ProgramFoldersFor(Path("prog/pivella")); }

    ProgramTestFolder world;
    // beep.Switch() is handed to every ToolBox. beep.state lets a test set the bell's percent and
    // count the writes the toolbox makes to it.
    FakeBeep beep{50};
};

// Constructing ToolBox inside the block performs start-up, and leaving the block performs
// shutdown. Settings, scratch and skins names all derive from the executable base name "pivella"
// in prog/. Desktop and autostart come from the fake home. CommonDesktop stays empty.
TEST_F(ToolBoxTest, FirstStartPreparesTheFoldersAndShutdownRemovesOnlyTheScratchFolder) {
    {
        const ProgramFolders folders = Folders();
        ToolBox toolBox(nullptr, folders, beep.Switch());
        EXPECT_EQ(folders.ExePath, Path("prog/pivella"));
        EXPECT_EQ(folders.AppFolder, Path("prog/"));
        EXPECT_EQ(folders.ExeBaseName, QStringLiteral("pivella"));
        EXPECT_EQ(folders.SettingsFile, Path("prog/pivella.Ini"));
        EXPECT_EQ(folders.Scratch, Path("prog/pivella_TMP/"));
        EXPECT_EQ(folders.UserSkins, Path("prog/AppSkins/"));
        EXPECT_EQ(folders.PlaceholderPicture, Path("prog/Datas/ImgNotFound.Jpg"));
        EXPECT_EQ(folders.Desktop, Path("home/Desktop/"));
        EXPECT_EQ(folders.Startup, Path("home/.config/autostart/"));
        EXPECT_EQ(folders.CommonStartup, QStringLiteral("/etc/xdg/autostart/"));
        EXPECT_TRUE(folders.CommonDesktop.isEmpty());
        // Even for an invalid QColor, ThemeOrButtonFace must return a valid colour.
        EXPECT_TRUE(ThemeOrButtonFace(QColor()).isValid());
        // Start-up creates Images, Datas and the scratch folder. The AppSkins folder named in
        // ProgramFolders is not created.
        for (const char* folder : {"prog/Images", "prog/Datas", "prog/pivella_TMP"})
            EXPECT_TRUE(QFileInfo(Path(folder)).isDir()) << folder;
        EXPECT_FALSE(QFile::exists(Path("prog/AppSkins")));

        // The placeholder picture written at start-up must be a real 350 by 350 JPEG whose centre
        // pixel is near white (gray of at least 250).
        QImageReader picture(Path("prog/Datas/ImgNotFound.Jpg"));
        EXPECT_EQ(picture.format(), QByteArray("jpeg"));
        const QImage image = picture.read();
        EXPECT_EQ(image.size(), QSize(350, 350));
        EXPECT_GE(qGray(image.pixel(175, 175)), 250);

        // A file one level down in the scratch folder shows that shutdown deletes the scratch
        // folder with all its contents, not just when it is empty.
        QDir().mkpath(Path("prog/pivella_TMP/sub"));
        QFile scratch(Path("prog/pivella_TMP/sub/work.dat"));
        ASSERT_TRUE(scratch.open(QIODevice::WriteOnly));
        scratch.close();
    }
    // After shutdown only the scratch folder is gone. Images and the placeholder picture stay.
    EXPECT_FALSE(QFile::exists(Path("prog/pivella_TMP")));
    EXPECT_TRUE(QFileInfo(Path("prog/Images")).isDir());
    EXPECT_TRUE(QFile::exists(Path("prog/Datas/ImgNotFound.Jpg")));
    // Deleted outright, not moved to the Trash.
    EXPECT_FALSE(QFile::exists(Path("home/.local/share/Trash/files/pivella_TMP")));
}

// The placeholder picture is only ever created as a new file: a link in its place (dangling
// or not) is left as it is, and nothing is written at its target.
TEST_F(ToolBoxTest, PlaceholderPictureIsNeverWrittenThroughALink) {
    QDir().mkpath(Path("prog/Datas"));
    QDir().mkpath(Path("elsewhere"));
    // There are two rounds: a link whose target does not exist, and a link to an existing file
    // that holds no picture.
    for (const char* target : {"elsewhere/made.jpg", "elsewhere/existing.jpg"}) {
        SCOPED_TRACE(target);
        QFile::remove(Path("prog/Datas/ImgNotFound.Jpg"));
        if (QByteArray(target).contains("existing")) {
            QFile file(Path(target));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("not a picture");
        }
        // The link takes the place of the placeholder picture before start-up runs.
        ASSERT_TRUE(QFile::link(Path(target), Path("prog/Datas/ImgNotFound.Jpg")));
        { ToolBox toolBox(nullptr, Folders(), beep.Switch()); }
        EXPECT_TRUE(QFileInfo(Path("prog/Datas/ImgNotFound.Jpg")).isSymLink());
        QFile file(Path(target));
        // The target must either still be missing or still hold exactly "not a picture".
        EXPECT_TRUE(!file.open(QIODevice::ReadOnly) || file.readAll() == "not a picture");
    }
    // Across both rounds no file was created in elsewhere; only the file this test wrote is there.
    EXPECT_EQ(QDir(Path("elsewhere")).entryList(QDir::Files), QStringList{"existing.jpg"});
}

TEST_F(ToolBoxTest, ReadOnlyProgramFolderStartsWithoutFolders) {
    // As an ordinary user, dropping owner write permission is enough to make the folder read-only.
    ASSERT_TRUE(QFile::setPermissions(Path("prog"), QFile::ReadOwner | QFile::ExeOwner));
    // Permissions do not stop root: the folder is then made immutable instead.
    if (::geteuid() == 0 &&
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), Path("prog")}) != 0)
        GTEST_SKIP() << "cannot make a folder read-only for root";
    { ToolBox toolBox(nullptr, Folders(), beep.Switch()); }
    // Start-up with a read-only program folder must create nothing, not even hidden entries.
    EXPECT_TRUE(QDir(Path("prog")).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

// Right after construction the toolbox is not ready, and it becomes ready only after about 200 ms.
// The bell percent the user set to 0 must survive both the early activation and shutdown, with no
// writes at all.
TEST_F(ToolBoxTest, ReadyAfter200msAndTheUsersBeepSwitchIsKeptAtShutdown) {
    QElapsedTimer clock;
    clock.start();
    {
        ToolBox toolBox(nullptr, Folders(), beep.Switch());
        EXPECT_FALSE(toolBox.ToolBoxReady());
        beep.state->percent = 0;          // the user switches the bell off
        // An activation that arrives before the toolbox is ready must leave the bell percent
        // untouched.
        toolBox.Activity().OnActivated(); // too early: ignored
        EXPECT_EQ(beep.state->percent, 0);
        ASSERT_TRUE(SpinUntil([&] { return toolBox.ToolBoxReady(); }));
        EXPECT_GE(clock.elapsed(), 195);
    }
    EXPECT_EQ(beep.state->percent, 0);
    EXPECT_EQ(beep.state->writes, 0);
}

// GetSpecialFolder reads user-dirs.dirs from the fake home. In it, "$HOME/Bureau" expands to
// home/Bureau. Autostart stays under home/.config.
TEST_F(ToolBoxTest, SpecialFoldersFollowTheXdgSettings) {
    EXPECT_EQ(GetSpecialFolder(FolderDesktop), Path("home/Desktop"));
    QDir().mkpath(Path("home/.config"));
    QFile dirs(Path("home/.config/user-dirs.dirs"));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Bureau\"\n");
    dirs.close();
    EXPECT_EQ(GetSpecialFolder(FolderDesktop), Path("home/Bureau"));
    EXPECT_EQ(GetSpecialFolder(FolderStartup), Path("home/.config/autostart"));

    // A relative XDG_CONFIG_HOME is not taken; the autostart folder is still derived from the
    // home.
    qputenv("XDG_CONFIG_HOME", "relative/ignored");
    EXPECT_EQ(GetSpecialFolder(FolderStartup), Path("home/.config/autostart"));
    EXPECT_EQ(GetSpecialFolder(FolderCommonStartup), QStringLiteral("/etc/xdg/autostart"));
    EXPECT_TRUE(GetSpecialFolder(FolderCommonDesktop).isEmpty());
    // An unknown folder id such as 5 yields an empty path.
    EXPECT_TRUE(GetSpecialFolder(5).isEmpty());
}

// A start that can keep no settings says so once on its standard error: installed without a
// home folder (HOME and XDG_CONFIG_HOME unset). With a home, or portable, it says nothing.
TEST_F(ToolBoxTest, InstalledWithoutAHomeFolderSaysSettingsAreNeitherReadNorWritten) {
    // With this install place, an executable at prog/pivella is decided Installed and one at
    // elsewhere/pivella is decided Portable.
    const InstallPlace place{Path("prog"), Path("share"), Path("lib")};
    struct Case {
        const char* name;
        XdgHomes homes;
        bool installed;
        bool said;
    };
    // Said once in a run: the first start without a home says it, a later one no more.
    const Case cases[] = {
        {"installed, home", {Path("home"), "", "", ""}, true, false},
        {"installed, config home only", {"", Path("home/.config"), "", ""}, true, false},
        {"portable, no home", {}, false, false},
        {"installed, relative home", {"home", "", "", ""}, true, true},
        {"installed, no home, said before", {}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramFolders folders = DecideProgramFolders(
            c.installed ? Path("prog/pivella") : Path("elsewhere/pivella"), c.homes, place);
        ASSERT_EQ(folders.Layout, c.installed ? ProgramLayout::Installed : ProgramLayout::Portable);
        // Standard error is captured across both construction and destruction, so any line from
        // either shows up in the check.
        testing::internal::CaptureStderr();
        { const ToolBox toolBox(nullptr, folders, beep.Switch()); }
        const std::string said = testing::internal::GetCapturedStderr();
        if (c.said) {
            EXPECT_NE(said.find("les réglages ne seront ni lus ni enregistrés"), std::string::npos)
                << said;
            // Exactly one newline means the notice was printed once, on one line.
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        } else {
            EXPECT_EQ(said.find("réglages"), std::string::npos) << said;
        }
    }
}

// A folder matches only when it is "/devolm/" or "/DEVQX/" at the root, or lies below one of them.
// A longer name ("/devolmx/"), a shorter one ("/devol/"), the same name deeper down
// ("/home/devolm/") and an empty folder all fail.
TEST(IsDevelopmentFolder, OnlyInsideTheDevelopmentFolders) {
    struct Case {
        const char* folder;
        bool expected;
    } cases[] = {
        {"/devolm/", true},   {"/devolm/Pivella/", true},
        {"/DEVQX/x/", true},  {"/home/devolm/", false},
        {"/devolmx/", false}, {"/devol/", false},
        {"", false},
    };
    for (const Case& c : cases) {
        ProgramFolders folders;
        folders.AppFolder = QString::fromLatin1(c.folder);
        EXPECT_EQ(IsDevelopmentFolder(folders), c.expected) << c.folder;
    }
}

} // namespace
