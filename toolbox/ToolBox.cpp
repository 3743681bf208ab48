#include "toolbox/ToolBox.h"

#include "toolbox/FileDelete.h"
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

void SayFolderUnknownOnce() {
    static bool said = false;
    if (said) return;
    said = true;
    std::fputs("pivella : dossier du programme introuvable ; aucun dossier ne sera créé et "
               "aucun réglage ne sera enregistré.\n",
               stderr);
}

// Installed, the settings live under the home folder: without HOME (and XDG_CONFIG_HOME) there
// is none, and the program would otherwise run on its defaults without a word.
void SayNoSettingsFolderOnce() {
    static bool said = false;
    if (said) return;
    said = true;
    std::fputs("pivella : ni HOME ni XDG_CONFIG_HOME ne désignent un dossier ; les réglages ne "
               "seront ni lus ni enregistrés.\n",
               stderr);
}

// The white picture shown where a picture is missing, written once. It is only ever
// created as a new file: whatever already has its name (a link included, dangling or
// not) is left as it is and nothing is written through it.
void MakePlaceholderPicture(const ProgramFolders& folders) {
    const QString& picture = folders.PlaceholderPicture;
    const QFileInfo existing(picture);
    if (picture.isEmpty() || existing.exists() || existing.isSymLink() ||
        !QFileInfo(folders.Datas).isDir())
        return;
    QImage blank(350, 350, QImage::Format_RGB32);
    blank.fill(Qt::white);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    if (!buffer.open(QIODevice::WriteOnly) || !blank.save(&buffer, "JPEG")) return;
    CreateWholeFile(picture, jpeg);
}

} // namespace

ToolBox::ToolBox(QObject* owner, const ProgramFolders& folders, BeepSwitch beep)
    : QObject(owner), folders_(folders) {
    SetUp(folders);
    activity_ = std::make_unique<AppActivity>(std::move(beep));
    // Ready a moment after creation: until then the application's activation is not followed.
    QTimer::singleShot(ReadyDelayMs, this, [this] {
        toolBoxReady_ = true;
        activity_->SetToolBoxReady(true);
    });
}

ToolBox::~ToolBox() {
    TearDown();
}

void ToolBox::SetUp(const ProgramFolders& folders) {
    if (folders.Layout == ProgramLayout::Unknown) SayFolderUnknownOnce();
    if (folders.Layout == ProgramLayout::Installed && folders.SettingsFile.isEmpty())
        SayNoSettingsFolderOnce();
    MakeFolder(folders.Images);
    if (folders.Layout == ProgramLayout::Installed) MakeFolder(folders.SettingsFolder);
    MakeFolder(folders.Scratch);
    MakeFolder(folders.Datas);
    MakePlaceholderPicture(folders);
}

void ToolBox::TearDown() {
    // The program's own scratch folder: deleted outright, never to the Trash.
    if (!folders_.Scratch.isEmpty() && QFileInfo(folders_.Scratch).isDir())
        DeleteFolderSafe(folders_, folders_.Scratch, false);
    activity_.reset(); // stops its timer and restores the warning-beep switch
}
