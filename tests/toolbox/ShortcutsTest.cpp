// Desktop and autostart shortcuts in a fake home: HOME and the XDG folders point into a
// temporary folder, so the Trash used by the safe delete is a real one inside it.
#include "toolbox/Shortcuts.h"

#include "DesktopEntryCheck.h"
#include "ProgramTestFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Every test starts from a fresh fake home, with the program's folders pointing into it.
class ShortcutsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(world.IsValid());
        // The trash that Trashed lists lies under .local/share, which must exist in the fake home.
        QDir().mkpath(world.Home() + ".local/share");
        folders.AppFolder = world.Root();
        target = folders.AppFolder + QStringLiteral("pivella");
        folders.Desktop = world.Home() + "Desktop/";
        folders.Startup = world.Home() + ".config/autostart/";
        // Pointing the all-users autostart folder into the fake home lets that case be written and
        // checked; the all-users desktop folder is left empty.
        folders.CommonStartup = world.Home() + "xdg/autostart/"; // not the system's own
    }
    // Names of the files in the fake home's trash, hidden ones included, so the safe delete can be
    // checked.
    QStringList Trashed() const {
        return QDir(world.Home() + ".local/share/Trash/files")
            .entryList(QDir::Files | QDir::Hidden);
    }
    static QString Entry(const QString& folder) {
        return folder + QStringLiteral("Pivella.desktop");
    }
    void ExpectValid(const QString& entry) {
        bool ran = false;
        const QString problems = DesktopEntryProblems(entry, &ran);
        ASSERT_TRUE(ran) << "desktop-file-validate is not installed";
        EXPECT_TRUE(problems.isEmpty()) << problems.toStdString();
    }

    ProgramTestFolder world;
    // The program's folders: the program in the test's folder, the desktop and both autostart
    // folders in its home.
    ProgramFolders folders;
    QString target;
    const QString name = QStringLiteral("Pivella");
    const QString description = QStringLiteral("Pivella : calculatrice classique ou RPN");
};

TEST_F(ShortcutsTest, DesktopShortcutWrittenTwiceLeavesOneAndTrashesTheFirst) {
    ASSERT_TRUE(CreateDesktopShortcut(folders, name, target, description, true, false, {}));
    // The second write moves the first entry to the trash instead of overwriting it in place,
    // leaving one entry on the desktop and one in the trash.
    ASSERT_TRUE(CreateDesktopShortcut(folders, name, target, description, true, false, {}));
    EXPECT_EQ(QDir(folders.Desktop).entryList(QDir::Files), QStringList{"Pivella.desktop"});
    EXPECT_EQ(Trashed(), QStringList{"Pivella.desktop"});
    ExpectValid(Entry(folders.Desktop));
    EXPECT_EQ(DesktopEntryValue(Entry(folders.Desktop), QStringLiteral("Exec")),
              u'"' + target + u'"');
    EXPECT_EQ(DesktopEntryValue(Entry(folders.Desktop), QStringLiteral("Path")), folders.AppFolder);
}

TEST_F(ShortcutsTest, StartupShortcutCreatesTheFolderAndStartsMinimized) {
    // Unlike the desktop folder, the autostart folder is created when missing.
    ASSERT_FALSE(QFile::exists(folders.Startup));
    ASSERT_TRUE(CreateStartupShortcut(folders, name, target, description, true, false, true, {}));
    ExpectValid(Entry(folders.Startup));
    EXPECT_EQ(DesktopEntryValue(Entry(folders.Startup), QStringLiteral("Exec")),
              u'"' + target + QStringLiteral("\" --minimized"));
    EXPECT_FALSE(QFile::exists(Entry(folders.CommonStartup)));

    // Written again with the last flag false, the entry starts the program normally: no option
    // after the quoted target.
    ASSERT_TRUE(CreateStartupShortcut(folders, name, target, description, true, false, false, {}));
    EXPECT_EQ(DesktopEntryValue(Entry(folders.Startup), QStringLiteral("Exec")),
              u'"' + target + u'"');
}

TEST_F(ShortcutsTest, RemovingReportsTheLastDeletionAndLeavesOtherFilesAlone) {
    QFile other(folders.Desktop + QStringLiteral("Other.desktop"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();

    // With nothing to remove, both calls report false and send nothing to the trash.
    EXPECT_FALSE(RemoveDesktopShortcut(folders, name, true, true)); // nothing there
    EXPECT_FALSE(RemoveStartupShortcut(folders, name, true, true));
    EXPECT_TRUE(Trashed().isEmpty());

    ASSERT_TRUE(CreateDesktopShortcut(folders, name, target, description, true, false, {}));
    EXPECT_TRUE(RemoveDesktopShortcut(folders, name, true, false));
    EXPECT_FALSE(QFile::exists(Entry(folders.Desktop)));
    EXPECT_TRUE(other.exists());

    // Only the all-users autostart entry is written here.
    ASSERT_TRUE(CreateStartupShortcut(folders, name, target, description, false, true, true, {}));
    EXPECT_TRUE(QFile::exists(Entry(folders.CommonStartup)));
    EXPECT_TRUE(
        RemoveStartupShortcut(folders, name, true, true)); // all users removed, user had none
    EXPECT_FALSE(QFile::exists(Entry(folders.CommonStartup)));
}

TEST_F(ShortcutsTest, ResultIsThatOfTheLastShortcutWritten) {
    // The all-users desktop folder is unknown here (empty): writing there fails.
    EXPECT_TRUE(CreateDesktopShortcut(folders, name, target, description, true, true, {}));
    // All users only: the all-users desktop folder is empty, so the only write fails; with neither
    // flag set nothing is written and the result is false too.
    EXPECT_FALSE(CreateDesktopShortcut(folders, name, target, description, false, true, {}));
    EXPECT_FALSE(CreateDesktopShortcut(folders, name, target, description, false, false, {}));

    // The user's desktop folder is not created when missing.
    QDir(folders.Desktop).removeRecursively();
    // With the user's desktop folder removed, writing fails, and the folder is not created again.
    EXPECT_FALSE(CreateDesktopShortcut(folders, name, target, description, true, false, {}));
    EXPECT_FALSE(QFile::exists(folders.Desktop));
}

} // namespace
