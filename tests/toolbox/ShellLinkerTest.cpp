// Desktop entries written as shortcuts: valid for the freedesktop validator, and launched
// by a real launcher they start exactly the target with exactly the arguments given, even
// from a folder whose name is full of shell and desktop-entry metacharacters.
#include "toolbox/ShellLinker.h"

#include "DesktopEntryCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace {

// Each test works inside its own temporary folder `dir`, so the entries it writes and the folders
// it makes vanish with it.
class ShellLinkerTest : public ::testing::Test {
protected:
    // Makes the folder (the mkpath result is not checked) and returns its path with a trailing
    // '/', so file names can be appended directly.
    QString Folder(const QString& name) {
        const QString path = dir.filePath(name);
        QDir().mkpath(path);
        return path + u'/';
    }
    // Runs the freedesktop validator on the entry; the ASSERT only leaves this helper, and the
    // caller's test carries on.
    void ExpectValid(const QString& entry) {
        bool ran = false;
        const QString problems = DesktopEntryProblems(entry, &ran);
        ASSERT_TRUE(ran) << "desktop-file-validate is not installed";
        EXPECT_TRUE(problems.isEmpty()) << problems.toStdString();
    }
    QTemporaryDir dir;
};

TEST_F(ShellLinkerTest, NormalAndMinimizedEntriesAreValidAndDifferOnlyByTheOption) {
    const QString programFolder = Folder(QStringLiteral("Prog"));
    const QString links = Folder(QStringLiteral("Links"));
    // The target only has to be a path here; nothing is launched in this test.
    const QString target = programFolder + QStringLiteral("pivella");
    const QString description = QStringLiteral("Pivella : calculatrice classique ou RPN");

    ASSERT_TRUE(CreateLinkNormal(QStringLiteral("Pivella"), links, target, description, {}));
    const QString entry = links + QStringLiteral("Pivella.desktop");
    ExpectValid(entry);
    EXPECT_EQ(DesktopEntryValue(entry, QStringLiteral("Type")), QStringLiteral("Application"));
    EXPECT_EQ(DesktopEntryValue(entry, QStringLiteral("Name")), QStringLiteral("Pivella"));
    EXPECT_EQ(DesktopEntryValue(entry, QStringLiteral("Comment")), description);
    // The target is written in double quotes, and with empty arguments nothing follows it.
    EXPECT_EQ(DesktopEntryValue(entry, QStringLiteral("Exec")), u'"' + target + u'"');
    // The working folder is the target's own folder, trailing '/' included.
    EXPECT_EQ(DesktopEntryValue(entry, QStringLiteral("Path")), programFolder);
    // With no icon given, the target itself serves as the icon.
    EXPECT_EQ(DesktopEntryValue(entry, QStringLiteral("Icon")), target);

    // Written again over the first one: still one valid entry, now starting minimised.
    ASSERT_TRUE(
        CreateLinkMinimized(QStringLiteral("Pivella"), links.chopped(1), target, description, {}));
    ExpectValid(entry);
    EXPECT_EQ(DesktopEntryValue(entry, QStringLiteral("Exec")),
              u'"' + target + QStringLiteral("\" --minimized"));
    // Hidden files are listed too, so a leftover temporary file from the rewrite would show up.
    EXPECT_EQ(QDir(links).entryList(QDir::Files | QDir::Hidden), QStringList{"Pivella.desktop"});
}

TEST_F(ShellLinkerTest, MetacharactersInPathsAndArgumentsCannotChangeTheCommand) {
    // GLib's launcher looks the program up before it expands "%%", so the folder has no '%';
    // the argument carries one instead.
    const QString programFolder =
        Folder(QStringLiteral("we$ird \"dir` x;\\ $(touch pwned) 'q' #h"));
    const QString links = Folder(QStringLiteral("Links"));
    const QString record = dir.filePath(QStringLiteral("record.txt"));
    // The program placed there writes its working folder and the arguments it got into `record`,
    // which LaunchAndRecord reads back.
    ASSERT_TRUE(WriteRecordingProgram(programFolder, record));
    // "%%", the field code %f, a command substitution, backquotes and a literal backslash-n must
    // all reach the program as one unchanged argument.
    const QString argument = QStringLiteral("50%% %f \"$(touch pwned2)\" `x` \\n");

    ASSERT_TRUE(CreateLinkMinimized(QStringLiteral("Pivella"), links,
                                    programFolder + QStringLiteral("pivella"),
                                    QStringLiteral(" lead\\ing"), argument));
    const QString entry = links + QStringLiteral("Pivella.desktop");
    ExpectValid(entry);

    bool ran = false;
    const QStringList recorded = LaunchAndRecord(entry, record, &ran);
    if (!ran) GTEST_SKIP() << "gio is not installed";
    // Working folder (without its trailing '/'), then the minimized option, then the argument as a
    // single word.
    const QStringList expected{programFolder.chopped(1), QStringLiteral("--minimized"), argument};
    EXPECT_EQ(recorded, expected);
    // The injected touch commands would create their files in one of these three folders if they
    // ran; none of them may hold one.
    for (const QString& folder : {programFolder, dir.path() + u'/', QDir::currentPath() + u'/'})
        for (const char* made : {"pwned", "pwned2"})
            EXPECT_FALSE(QFile::exists(folder + QLatin1String(made))) << made;
}

// Launchers look the program up by the Exec line's first word before "%%" becomes "%": a
// program folder holding '%' still gives entries that launch, with the real working folder.
TEST_F(ShellLinkerTest, ProgramFolderWithPercentSignsStillLaunches) {
    const QString links = Folder(QStringLiteral("Links"));
    const QString record = dir.filePath(QStringLiteral("record.txt"));
    // Each name mixes '%' with desktop-entry field codes, "%%" and quoting characters, which must
    // neither be expanded in the folder nor stop the lookup.
    for (const char* name : {"100%", "a%%b=c %f $(x) \"q\" \\", "%u%U%i%c%k"}) {
        SCOPED_TRACE(name);
        // Removing the record first keeps the previous name's record from passing this round.
        QFile::remove(record);
        const QString programFolder = Folder(QString::fromUtf8(name));
        ASSERT_TRUE(WriteRecordingProgram(programFolder, record));
        const QString target = programFolder + QStringLiteral("pivella");
        const QString argument = QStringLiteral("50% \"x\"");
        ASSERT_TRUE(CreateLinkMinimized(QStringLiteral("Pivella"), links, target,
                                        QStringLiteral("Calculatrice"), argument));
        const QString entry = links + QStringLiteral("Pivella.desktop");
        ExpectValid(entry);
        // Only the second name holds a backslash; the Path and Icon values read back have it
        // doubled, the string escape of desktop entries, while '%' is left as it is in both.
        EXPECT_EQ(DesktopEntryValue(entry, QStringLiteral("Path")),
                  QString(programFolder).replace(u'\\', QStringLiteral("\\\\")));
        EXPECT_EQ(DesktopEntryValue(entry, QStringLiteral("Icon")),
                  QString(target).replace(u'\\', QStringLiteral("\\\\")));

        bool ran = false;
        const QStringList recorded = LaunchAndRecord(entry, record, &ran);
        // Skipping inside the loop ends the whole test, not just this name.
        if (!ran) GTEST_SKIP() << "gio is not installed";
        const QStringList expected{programFolder.chopped(1), QStringLiteral("--minimized"),
                                   argument};
        EXPECT_EQ(recorded, expected);
    }
}

TEST_F(ShellLinkerTest, RefusesWhatCannotBeAShortcutAndWritesNothing) {
    const QString links = Folder(QStringLiteral("Links"));
    const QString target = dir.filePath(QStringLiteral("pivella"));
    // Each case breaks one rule: an empty folder, a name that leaves the folder or is empty, a
    // newline that could start a new key such as Exec, or a folder that does not exist.
    struct Case {
        const char* what;
        QString name, folder, target, description;
    } cases[] = {
        {"unknown folder", QStringLiteral("Pivella"), QString(), target, QString()},
        {"name with a slash", QStringLiteral("../Pivella"), links, target, QString()},
        {"name ..", QStringLiteral(".."), links, target, QString()},
        {"empty name", QString(), links, target, QString()},
        {"newline in the description", QStringLiteral("Pivella"), links, target,
         QStringLiteral("a\nExec=evil")},
        {"newline in the target", QStringLiteral("Pivella"), links, target + QStringLiteral("\nx"),
         QString()},
        {"missing folder", QStringLiteral("Pivella"), links + QStringLiteral("none/"), target,
         QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(CreateLinkNormal(c.name, c.folder, c.target, c.description, {}));
    }
    // Neither the links folder (hidden files included) nor the test folder, where "../Pivella"
    // would land, may hold anything afterwards.
    EXPECT_TRUE(QDir(links).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.desktop")}).isEmpty());
}

} // namespace

namespace {

// The two ways the program names itself: by absolute path beside its icon (portable), or by
// bare name with an installed icon (installed: found through PATH, no working folder).
TEST_F(ShellLinkerTest, ProgramByPathOrByNameWithItsOwnIcon) {
    const QString links = Folder(QStringLiteral("Links"));
    const QString entry = links + QStringLiteral("Pivella.desktop");
    const QString program = Folder(QStringLiteral("Prog")) + QStringLiteral("pivella");
    // One row per way of naming the program: the expected Exec line, working folder and Icon value
    // for a given target and icon.
    const struct {
        QString target, icon, exec, path, iconValue;
    } rows[] = {
        {program, program + QStringLiteral(".svg"),
         u'"' + program + QStringLiteral("\" --minimized"), QFileInfo(program).path() + u'/',
         program + QStringLiteral(".svg")},
        {QStringLiteral("pivella"),
         QStringLiteral("/usr/share/icons/hicolor/scalable/apps/pivella.svg"),
         QStringLiteral("\"pivella\" --minimized"), QString(),
         QStringLiteral("/usr/share/icons/hicolor/scalable/apps/pivella.svg")},
        {program, QString(), u'"' + program + QStringLiteral("\" --minimized"),
         QFileInfo(program).path() + u'/', program}, // no icon given: the program itself
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.target.toStdString() + " / " + r.icon.toStdString());
        // Every row writes the same entry again, so each row's checks see only that row's values.
        ASSERT_TRUE(CreateLinkMinimized(QStringLiteral("Pivella"), links, r.target,
                                        QStringLiteral("Calculatrice"), {}, r.icon));
        ExpectValid(entry);
        EXPECT_EQ(DesktopEntryValue(entry, QStringLiteral("Exec")), r.exec);
        // Only a program given by absolute path gets a working folder; the bare name gets an empty
        // Path.
        EXPECT_EQ(DesktopEntryValue(entry, QStringLiteral("Path")), r.path);
        EXPECT_EQ(DesktopEntryValue(entry, QStringLiteral("Icon")), r.iconValue);
    }
}

// Only a regular file, or a link to one, is a shortcut: the menu's check mark must not show a
// folder named "Pivella.desktop" (or anything else of that name) as the shortcut.
TEST_F(ShellLinkerTest, OnlyARegularFileOrALinkToOneIsAShortcut) {
    const QString desk = Folder("Desktop");
    ASSERT_TRUE(QDir().mkpath(desk + "folder"));
    QFile file(desk + "file");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The FIFO on the desktop is the target of the "link to a fifo" case.
    ASSERT_EQ(::mkfifo(QFile::encodeName(desk + "fifo").constData(), 0600), 0);
    struct Case {
        const char* name;
        // Each make puts something at the shortcut's path; "nothing" puts nothing there and still
        // returns true.
        std::function<bool(const QString&)> make; // makes Pivella.desktop
        bool shortcut;
    };
    const Case cases[] = {
        {"nothing", [](const QString&) { return true; }, false},
        {"regular file", [&](const QString& p) { return QFile::copy(desk + "file", p); }, true},
        {"link to a file", [&](const QString& p) { return QFile::link(desk + "file", p); }, true},
        {"folder", [](const QString& p) { return QDir().mkdir(p); }, false},
        {"link to a folder", [&](const QString& p) { return QFile::link(desk + "folder", p); },
         false},
        {"dangling link", [&](const QString& p) { return QFile::link(desk + "gone", p); }, false},
        {"fifo",
         [](const QString& p) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; },
         false},
        {"link to a fifo", [&](const QString& p) { return QFile::link(desk + "fifo", p); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = ShortcutPath(desk, QStringLiteral("Pivella"));
        ASSERT_TRUE(c.make(path));
        // Only a regular file or a link that resolves to one counts; folders, FIFOs, links to them
        // and dangling links do not.
        EXPECT_EQ(ShortcutExists(path), c.shortcut);
        // A real folder needs rmdir, while QFile::remove handles files, FIFOs and links; isDir
        // also holds for a link to a folder, hence the isSymLink check. For "nothing" the remove
        // simply fails.
        QFileInfo(path).isDir() && !QFileInfo(path).isSymLink() ? QDir().rmdir(path)
                                                                : QFile::remove(path);
    }
    // An empty path is never a shortcut.
    EXPECT_FALSE(ShortcutExists(QString()));
}

} // namespace
