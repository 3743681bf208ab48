// The layout rule as a table: where the executable runs × what the environment says → every
// folder role; and the running executable's path whatever the bytes of its folder's name.
#include "toolbox/ProgramFolders.h"

#include "FakeBeep.h"
#include "QtPrinters.h"
#include "toolbox/IniFile.h"
#include "toolbox/ProgramContext.h"
#include "toolbox/ToolBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Judging by the rows, an install place holds an executable folder, a shared-data folder and a
// library folder; the second place has no library folder.
const InstallPlace Usr{"/usr/bin", "/usr/share", "/usr/lib/x86_64-linux-gnu"};
const InstallPlace UsrWithoutLib{"/usr/bin", "/usr/share", ""};
// Judging by the rows, the home folder comes first, then the config, data and cache homes; an
// empty value means unset.
const XdgHomes Unset{"/home/ana", "", "", ""};
const XdgHomes Set{"/home/ana", "/cfg", "/data/", "/cache"};
const XdgHomes Missing{"/home/ana", "/nowhere/cfg", "/nowhere/data", "/nowhere/cache"};
// None of these values is an absolute path, "~/" included, so the home defaults are used instead.
const XdgHomes Relative{"/home/ana", "cfg", "./data", "~/cache"};
const XdgHomes NoHome{"", "", "", ""};

// One expected row: every role, in the order of ProgramFolders.
struct Row {
    const char* what;
    QString exe;
    XdgHomes homes;
    InstallPlace place;
    ProgramLayout layout;
    // Expected paths, empty where a role has none; every folder ends in '/'.
    QString appFolder, settings, shippedSkins, userSkins, manual, images, datas, scratch, data,
        launch, icon, modules;
};

const ProgramLayout P = ProgramLayout::Portable;
const ProgramLayout I = ProgramLayout::Installed;
const ProgramLayout U = ProgramLayout::Unknown;

// In these rows the executable counts as installed only when it sits directly in the place's
// executable folder. A subfolder of that folder, another folder, or a build with no place counts
// as portable, and then every role lies beside the executable. Installed, shipped files go under
// the shared folder, user files under the XDG homes or home defaults, and the launch target is the
// bare name. An empty or relative executable path, or a path ending in '/', is Unknown, and every
// role is then empty.
const Row Rows[] = {
    {"portable, whatever XDG says", "/opt/calc/pivella", Set, Usr, P, "/opt/calc/",
     "/opt/calc/pivella.Ini", "/opt/calc/AppSkins/", "/opt/calc/AppSkins/",
     "/opt/calc/Help/Pivella.rtf", "/opt/calc/Images/", "/opt/calc/Datas/",
     "/opt/calc/pivella_TMP/", "/opt/calc/", "/opt/calc/pivella", "/opt/calc/pivella.svg",
     "/opt/calc/"},
    {"portable, renamed executable with an extension", "/opt/calc/Calc.v2.bin", Unset, Usr, P,
     "/opt/calc/", "/opt/calc/Calc.v2.Ini", "/opt/calc/AppSkins/", "/opt/calc/AppSkins/",
     "/opt/calc/Help/Pivella.rtf", "/opt/calc/Images/", "/opt/calc/Datas/",
     "/opt/calc/Calc.v2_TMP/", "/opt/calc/", "/opt/calc/pivella", "/opt/calc/pivella.svg",
     "/opt/calc/"},
    {"portable in a folder below the install folder", "/usr/bin/extra/pivella", Set, Usr, P,
     "/usr/bin/extra/", "/usr/bin/extra/pivella.Ini", "/usr/bin/extra/AppSkins/",
     "/usr/bin/extra/AppSkins/", "/usr/bin/extra/Help/Pivella.rtf", "/usr/bin/extra/Images/",
     "/usr/bin/extra/Datas/", "/usr/bin/extra/pivella_TMP/", "/usr/bin/extra/",
     "/usr/bin/extra/pivella", "/usr/bin/extra/pivella.svg", "/usr/bin/extra/"},
    {"portable in a build without an install place",
     "/usr/bin/pivella",
     Set,
     {},
     P,
     "/usr/bin/",
     "/usr/bin/pivella.Ini",
     "/usr/bin/AppSkins/",
     "/usr/bin/AppSkins/",
     "/usr/bin/Help/Pivella.rtf",
     "/usr/bin/Images/",
     "/usr/bin/Datas/",
     "/usr/bin/pivella_TMP/",
     "/usr/bin/",
     "/usr/bin/pivella",
     "/usr/bin/pivella.svg",
     "/usr/bin/"},
    {"installed, XDG unset: home defaults", "/usr/bin/pivella", Unset, Usr, I, "/usr/bin/",
     "/home/ana/.config/pivella/pivella.Ini", "/usr/share/pivella/AppSkins/",
     "/home/ana/.local/share/pivella/AppSkins/", "/usr/share/pivella/Help/Pivella.rtf",
     "/home/ana/.local/share/pivella/Images/", "/home/ana/.local/share/pivella/Datas/",
     "/home/ana/.cache/pivella/pivella_TMP/", "/home/ana/.local/share/pivella/", "pivella",
     "/usr/share/icons/hicolor/scalable/apps/pivella.svg", "/usr/lib/x86_64-linux-gnu/pivella/"},
    {"installed, XDG set", "/usr/bin/pivella", Set, Usr, I, "/usr/bin/", "/cfg/pivella/pivella.Ini",
     "/usr/share/pivella/AppSkins/", "/data/pivella/AppSkins/",
     "/usr/share/pivella/Help/Pivella.rtf", "/data/pivella/Images/", "/data/pivella/Datas/",
     "/cache/pivella/pivella_TMP/", "/data/pivella/", "pivella",
     "/usr/share/icons/hicolor/scalable/apps/pivella.svg", "/usr/lib/x86_64-linux-gnu/pivella/"},
    {"installed, XDG pointing to missing folders: used as given", "/usr/bin/pivella", Missing, Usr,
     I, "/usr/bin/", "/nowhere/cfg/pivella/pivella.Ini", "/usr/share/pivella/AppSkins/",
     "/nowhere/data/pivella/AppSkins/", "/usr/share/pivella/Help/Pivella.rtf",
     "/nowhere/data/pivella/Images/", "/nowhere/data/pivella/Datas/",
     "/nowhere/cache/pivella/pivella_TMP/", "/nowhere/data/pivella/", "pivella",
     "/usr/share/icons/hicolor/scalable/apps/pivella.svg", "/usr/lib/x86_64-linux-gnu/pivella/"},
    {"installed, relative XDG values ignored",
     "/usr/local/bin/pivella",
     Relative,
     {"/usr/local/bin/", "/usr/local/share", "/usr/local/lib/"},
     I,
     "/usr/local/bin/",
     "/home/ana/.config/pivella/pivella.Ini",
     "/usr/local/share/pivella/AppSkins/",
     "/home/ana/.local/share/pivella/AppSkins/",
     "/usr/local/share/pivella/Help/Pivella.rtf",
     "/home/ana/.local/share/pivella/Images/",
     "/home/ana/.local/share/pivella/Datas/",
     "/home/ana/.cache/pivella/pivella_TMP/",
     "/home/ana/.local/share/pivella/",
     "pivella",
     "/usr/local/share/icons/hicolor/scalable/apps/pivella.svg",
     "/usr/local/lib/pivella/"},
    {"installed without any home: nothing of the user's", "/usr/bin/pivella", NoHome, Usr, I,
     "/usr/bin/", "", "/usr/share/pivella/AppSkins/", "", "/usr/share/pivella/Help/Pivella.rtf", "",
     "", "", "", "pivella", "/usr/share/icons/hicolor/scalable/apps/pivella.svg",
     "/usr/lib/x86_64-linux-gnu/pivella/"},
    {"installed by a build without a library folder: no modules", "/usr/bin/pivella", Set,
     UsrWithoutLib, I, "/usr/bin/", "/cfg/pivella/pivella.Ini", "/usr/share/pivella/AppSkins/",
     "/data/pivella/AppSkins/", "/usr/share/pivella/Help/Pivella.rtf", "/data/pivella/Images/",
     "/data/pivella/Datas/", "/cache/pivella/pivella_TMP/", "/data/pivella/", "pivella",
     "/usr/share/icons/hicolor/scalable/apps/pivella.svg", ""},
    {"unknown executable", "", Set, Usr, U, "", "", "", "", "", "", "", "", "", "", "", ""},
    {"relative executable: never the current folder", "pivella", Set, Usr, U, "", "", "", "", "",
     "", "", "", "", "", "", ""},
    {"a folder is no executable", "/opt/calc/", Set, Usr, U, "", "", "", "", "", "", "", "", "", "",
     "", ""},
};

TEST(ProgramFolders, EveryRoleInEachLayout) {
    for (const Row& r : Rows) {
        SCOPED_TRACE(r.what);
        // Paths need not exist: the rows pointing to missing XDG folders still get them as given.
        const ProgramFolders f = DecideProgramFolders(r.exe, r.homes, r.place);
        EXPECT_EQ(f.Layout, r.layout);
        EXPECT_EQ(f.AppFolder, r.appFolder);
        EXPECT_EQ(f.SettingsFile, r.settings);
        EXPECT_EQ(f.ShippedSkins, r.shippedSkins);
        EXPECT_EQ(f.UserSkins, r.userSkins);
        EXPECT_EQ(f.Manual, r.manual);
        EXPECT_EQ(f.Images, r.images);
        EXPECT_EQ(f.Datas, r.datas);
        EXPECT_EQ(f.Scratch, r.scratch);
        EXPECT_EQ(f.DataFolder, r.data);
        EXPECT_EQ(f.LaunchTarget, r.launch);
        EXPECT_EQ(f.LaunchIcon, r.icon);
        EXPECT_EQ(f.Modules, r.modules);
        // The placeholder picture has a fixed name inside Datas, and is empty whenever Datas is.
        EXPECT_EQ(f.PlaceholderPicture,
                  r.datas.isEmpty() ? QString() : r.datas + "ImgNotFound.Jpg");
        // The settings file's folder is the one made before the first write.
        if (!r.settings.isEmpty()) {
            // SettingsFolder is the settings file's folder with a trailing '/'.
            EXPECT_EQ(f.SettingsFolder, QFileInfo(r.settings).path() + u'/');
        }
        // Installed, nothing the program writes lies beside the executable.
        if (r.layout == I) {
            for (const QString& written :
                 {f.SettingsFile, f.UserSkins, f.Images, f.Datas, f.Scratch, f.DataFolder}) {
                // A string-prefix check against AppFolder: in every installed row, each written
                // role lies outside the executable's folder.
                EXPECT_FALSE(!written.isEmpty() && written.startsWith(f.AppFolder))
                    << written.toStdString();
            }
        }
    }
}

// Portable, the settings file is the executable's path with its extension replaced by ".Ini".
TEST(ProgramFolders, PortableSettingsFileIsBesideTheExecutable) {
    const struct {
        const char* exe;
        const char* ini;
    } cases[] = {
        {"/opt/pivella/pivella", "/opt/pivella/pivella.Ini"},
        {"/opt/pivella/Pivella.exe", "/opt/pivella/Pivella.Ini"},
        {"/opt/v1.2/pivella", "/opt/v1.2/pivella.Ini"},
        {"/opt/app/pivella.tar.gz", "/opt/app/pivella.tar.Ini"},
    };
    // Only the last extension is replaced. A dot in a folder name ("v1.2") is left alone, an
    // extension-less name gets ".Ini" appended, and ".tar.gz" keeps its ".tar". With an empty
    // install place every case is portable.
    for (const auto& c : cases)
        EXPECT_EQ(DecideProgramFolders(c.exe, Set, {}).SettingsFile, c.ini) << c.exe;
    // The running executable's own.
    EXPECT_TRUE(RunningProgramFolders().SettingsFile.endsWith("/test_program_folders.Ini"))
        << RunningProgramFolders().SettingsFile.toStdString();
}

TEST(ProgramFolders, AnAliasedExecutableGetsNoDesktopEntry) {
    // With launchable false, as for an executable reached through a /proc file descriptor, layout
    // and settings are still decided from the path, but there is no launch target and no icon.
    const ProgramFolders f =
        DecideProgramFolders("/proc/self/fd/7/pivella", Set, Usr, /*launchable=*/false);
    EXPECT_EQ(f.Layout, P);
    EXPECT_EQ(f.SettingsFile, "/proc/self/fd/7/pivella.Ini");
    EXPECT_TRUE(f.LaunchTarget.isEmpty());
    EXPECT_TRUE(f.LaunchIcon.isEmpty());
}

TEST(ProgramFolders, RunningExecutableIsThisTest) {
    bool aliased = true;
    // RunningExecutablePath reports through the pointer whether the path is an alias. For this
    // test it is not, and the path is the canonical path of the real file.
    const QString exe = RunningExecutablePath(&aliased);
    EXPECT_FALSE(aliased);
    EXPECT_EQ(exe, QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());
}

// Started from a folder whose name is not valid UTF-8, with another current folder, the
// program still finds its own folder: the toolbox prepares its folders and the settings file
// there, removes its scratch folder at close, and creates or deletes nothing in the current
// folder. The test binary plays the program: it copies itself into such a folder and runs the
// copy, which does the toolbox's start, a setting and the close.
constexpr const char* ChildVariable = "PIVELLA_PROGRAM_FOLDER_CHILD";

TEST(ProgramFolders, ChildStartsTheToolboxBesideItself) {
    // Does its work only in the child process started by the test below, which sets the variable;
    // in an ordinary run it skips.
    if (qgetenv(ChildVariable) != "1") GTEST_SKIP() << "run by the test below";
    {
        // Building the context and the ToolBox from the running executable's folders prepares
        // those folders. Leaving the block destroys both, which is the close whose effects the
        // parent checks.
        const ProgramContext context(RunningProgramFolders());
        ToolBox toolBox(nullptr, context.folders, FakeBeep(50).Switch());
        ASSERT_TRUE(context.settings.WriteString("Calc", "Probe", "written"));
        ASSERT_FALSE(context.folders.Scratch.isEmpty());
        ASSERT_TRUE(QFileInfo(context.folders.Scratch).isDir());
        QFile scratch(context.folders.Scratch + "note.txt");
        // A file inside the scratch folder, so the removal at close has content to take with it.
        ASSERT_TRUE(scratch.open(QIODevice::WriteOnly));
    }
}

TEST(ProgramFolders, AFolderNameThatIsNotUtf8IsStillTheProgramFolder) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // From here on the paths are handled as bytes, so the folder name below is used exactly as
    // written.
    const std::filesystem::path base(QFile::encodeName(root.path()).toStdString());
    const std::filesystem::path folder = base / "bad\xff"
                                                "name";
    const std::filesystem::path work = base / "work";
    std::filesystem::create_directory(folder);
    std::filesystem::create_directory(work);
    // A folder with the scratch folder's name, and a file in it, inside the child's current
    // folder; the child must leave both untouched.
    std::filesystem::create_directory(work / "pivella_TMP"); // what the fault used to delete
    std::ofstream(work / "pivella_TMP" / "keep.txt") << "mine";
    // The copy carries the program's executable name, so the settings file and scratch folder
    // names below follow from it.
    const std::filesystem::path program = folder / "pivella";
    std::filesystem::copy_file(
        QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString(), program);

    // The child enters the work folder, sets the variable and executes the copy, which then runs
    // only the test above. Exit codes 120 and 121 mark a failed chdir or a failed exec.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::chdir(work.c_str()) != 0) ::_exit(120);
        ::setenv(ChildVariable, "1", 1);
        ::execl(program.c_str(), "pivella",
                "--gtest_filter=ProgramFolders.ChildStartsTheToolboxBesideItself",
                static_cast<char*>(nullptr));
        ::_exit(121);
    }
    int status = 0;
    // The child's test result comes back as its exit status, which is 0 only when its checks
    // passed.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    // What the child left beside itself: the setting written, Images and Datas made, and the
    // scratch folder removed.
    std::ifstream settings(folder / "pivella.Ini");
    const std::string text((std::istreambuf_iterator<char>(settings)), {});
    EXPECT_NE(text.find("Probe=written"), std::string::npos) << text;
    EXPECT_TRUE(std::filesystem::is_directory(folder / "Images"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "Datas"));
    EXPECT_FALSE(std::filesystem::exists(folder / "pivella_TMP")); // removed at close
    // Everything under the work folder, relative and sorted, must be exactly what the parent
    // created there.
    std::vector<std::string> inWork;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(work))
        inWork.push_back(entry.path().lexically_relative(work).string());
    std::sort(inWork.begin(), inWork.end());
    EXPECT_EQ(inWork, (std::vector<std::string>{"pivella_TMP", "pivella_TMP/keep.txt"}));
}

// The toolbox in the installed layout: folders made under the XDG homes, none beside the
// executable; the scratch folder removed at close.
TEST(ProgramFolders, InstalledToolboxWritesNothingBesideTheExecutable) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString base = root.path() + u'/';
    QDir().mkpath(base + "bin");
    // Homes and install place all lie under the temporary folder, so the installed layout's
    // folders are made there.
    const XdgHomes homes{base + "home", base + "cfg", base + "data", base + "cache"};
    const ProgramFolders f = DecideProgramFolders(base + "bin/pivella", homes,
                                                  {base + "bin", base + "share", base + "lib"});
    ASSERT_EQ(f.Layout, ProgramLayout::Installed);
    {
        const ProgramContext context(f);
        // Constructing the context and the ToolBox makes the settings, Images, Datas and scratch
        // folders under the homes, as the loop below checks.
        ToolBox toolBox(nullptr, context.folders, FakeBeep(50).Switch());
        EXPECT_EQ(context.settings.Path(), base + "cfg/pivella/pivella.Ini");
        EXPECT_TRUE(context.settings.WriteString("Calc", "Probe", "1"));
        for (const char* made : {"cfg/pivella", "data/pivella/Images", "data/pivella/Datas",
                                 "cache/pivella/pivella_TMP"})
            EXPECT_TRUE(QFileInfo(base + made).isDir()) << made;
        EXPECT_EQ(f.UserSkins, base + "data/pivella/AppSkins/");
        EXPECT_EQ(f.ShippedSkins, base + "share/pivella/AppSkins/");
        EXPECT_EQ(f.Manual, base + "share/pivella/Help/Pivella.rtf");
        EXPECT_EQ(f.DataFolder, base + "data/pivella/");
        EXPECT_EQ(f.Modules, base + "lib/pivella/");
        EXPECT_EQ(f.LaunchTarget, "pivella");
    }
    // Once the block has ended the scratch folder is gone, and bin holds nothing at all, hidden
    // entries included.
    EXPECT_FALSE(QFileInfo::exists(base + "cache/pivella/pivella_TMP"));
    EXPECT_TRUE(QDir(base + "bin").isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

// A program that does not know its folder creates and deletes nothing, wherever it runs from,
// and keeps no settings.
TEST(ProgramFolders, UnknownFolderCreatesNothing) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(root.path()));
    {
        // A default ProgramFolders has the Unknown layout with every role empty.
        const ProgramContext context{ProgramFolders{}};
        ToolBox toolBox(nullptr, context.folders, FakeBeep(50).Switch());
        EXPECT_TRUE(context.settings.Path().isEmpty());
        // With no settings path, writing fails and reading returns the default it is given.
        EXPECT_FALSE(context.settings.WriteString("Calc", "Probe", "1"));
        EXPECT_EQ(context.settings.ReadString("Calc", "Probe", "none"), "none");
    }
    QDir::setCurrent(before);
    // The current folder, a fresh temporary one, is still empty: nothing was created relative to
    // it.
    EXPECT_TRUE(QDir(root.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

} // namespace
