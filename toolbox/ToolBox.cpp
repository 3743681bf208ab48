#include "toolbox/ToolBox.h"

#include "toolbox/FileDelete.h"
#include "toolbox/IniFile.h"
#include "toolbox/PathHelpers.h"
#include "toolbox/SpecialFolders.h"
#include "toolbox/ToolBoxValues.h"
#include "toolbox/WholeFile.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int ReadyDelayMs = 200;

void MakeFolder(const QString& folder) {
    if (!folder.isEmpty() && !QFileInfo(folder).isDir()) QDir().mkpath(folder);
}

TProgramFolders FoldersFor(const QString& exePath) {
    if (exePath.isEmpty()) return RunningProgramFolders();
    // The executable is a file by definition: its folder and base name are taken as such,
    // even when the path is not there (yet) or its name has no extension.
    return DecideProgramFolders(QFileInfo(exePath).absoluteFilePath(), CurrentXdgHomes(),
                                CompiledInstallPlace());
}

void SayFolderUnknownOnce() {
    static bool said = false;
    if (said) return;
    said = true;
    std::fputs("pivella : dossier du programme introuvable ; aucun dossier ne sera créé et "
               "aucun réglage ne sera enregistré.\n",
               stderr);
}

// The white picture shown where a picture is missing, written once. It is only ever
// created as a new file: whatever already has its name (a link included, dangling or
// not) is left as it is and nothing is written through it.
void MakePlaceholderPicture() {
    const QFileInfo existing(PlaceholderPicture);
    if (PlaceholderPicture.isEmpty() || existing.exists() || existing.isSymLink() ||
        !QFileInfo(DatasFolder).isDir())
        return;
    QImage blank(350, 350, QImage::Format_RGB32);
    blank.fill(Qt::white);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    if (!buffer.open(QIODevice::WriteOnly) || !blank.save(&buffer, "JPEG")) return;
    CreateWholeFile(PlaceholderPicture, jpeg);
}

} // namespace

TOlmToolBox::TOlmToolBox(QObject* owner, const QString& exePath, TBeepSwitch beep)
    : TOlmToolBox(owner, FoldersFor(exePath), std::move(beep)) {}

TOlmToolBox::TOlmToolBox(QObject* owner, const TProgramFolders& folders, TBeepSwitch beep)
    : QObject(owner) {
    DataModuleCreate(folders);
    activity_ = std::make_unique<TAppActivity>(std::move(beep));
    // Ready a moment after creation: until then the application's activation is not followed.
    QTimer::singleShot(ReadyDelayMs, this, [this] {
        toolBoxReady_ = true;
        activity_->SetToolBoxReady(true);
    });
}

TOlmToolBox::~TOlmToolBox() {
    DataModuleDestroy();
}

void TOlmToolBox::DataModuleCreate(const TProgramFolders& folders) {
    if (folders.Layout == TProgramLayout::Unknown) SayFolderUnknownOnce();
    ExePath = folders.ExePath;
    AppFolder = folders.AppFolder;
    ExeBaseName = folders.ExeBaseName;

    ImagesFolder = folders.Images;
    MakeFolder(ImagesFolder);
    if (IniFileName.isEmpty()) IniFileName = folders.SettingsFile;
    if (folders.Layout == TProgramLayout::Installed) MakeFolder(folders.SettingsFolder);

    DesktopFolder = WithBackslash(GetSpecialFolder(FolderDesktop));
    StartupFolder = WithBackslash(GetSpecialFolder(FolderStartup));
    CommonDesktopFolder = WithBackslash(GetSpecialFolder(FolderCommonDesktop));
    CommonStartupFolder = WithBackslash(GetSpecialFolder(FolderCommonStartup));

    AppTempFolder = folders.Scratch;
    DatasFolder = folders.Datas;
    MakeFolder(AppTempFolder);

    SkinsFolder = folders.UserSkins;
    ShippedSkinsFolder = folders.ShippedSkins;
    ManualFile = folders.Manual;
    ModulesFolder = folders.Modules;
    ProgramDataFolder = folders.DataFolder;
    LaunchTarget = folders.LaunchTarget;
    LaunchIcon = folders.LaunchIcon;

    MakeFolder(DatasFolder);
    PlaceholderPicture =
        DatasFolder.isEmpty() ? QString() : DatasFolder + QStringLiteral("ImgNotFound.Jpg");
    MakePlaceholderPicture();
}

void TOlmToolBox::DataModuleDestroy() {
    // The program's own scratch folder: deleted outright, never to the Trash.
    if (!AppTempFolder.isEmpty() && QFileInfo(AppTempFolder).isDir())
        DeleteFolderSafe(AppTempFolder, false);
    activity_.reset(); // stops its timer and restores the warning-beep switch
}

bool IsDevelopmentFolder() {
    const QString folder = AppFolder.toUpper();
    return folder.startsWith(QStringLiteral("/DEVOLM/")) ||
           folder.startsWith(QStringLiteral("/DEVQX/"));
}
