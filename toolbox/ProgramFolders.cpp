/*
 * Decides where the program keeps its settings, skins, manual, pictures, data, scratch files and
 * modules. It uses a portable layout beside the executable, or an installed layout under the XDG
 * base folders and the compiled install place when the executable sits in the compiled bin folder.
 * DecideProgramFolders works only from its arguments. The Running functions feed it the path read
 * from /proc/self/exe, the XDG variables and the compiled install place, and add the desktop
 * folders.
 */
#include "toolbox/ProgramFolders.h"

#include "toolbox/PathHelpers.h"
#include "toolbox/SpecialFolders.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace {

const QString ProgramName = QStringLiteral("pivella");

QString AsFolder(const QString& path) {
    if (path.isEmpty()) return {};
    // cleanPath keeps a slash only for the root, so one is added back for every other folder.
    const QString clean = QDir::cleanPath(path);
    return clean.endsWith(u'/') ? clean : clean + u'/';
}

// An XDG base folder: the variable when it holds an absolute path, otherwise the default
// under the home folder; empty when neither can be used.
QString BaseFolder(const QString& value, const QString& home, const char* fallback) {
    // Relative values are ignored: XDG_CONFIG_HOME "cfg" with HOME "/home/u" gives
    // "/home/u/.config/".
    if (value.startsWith(u'/')) return AsFolder(value);
    if (!home.startsWith(u'/')) return {};
    return AsFolder(home + u'/' + QLatin1String(fallback));
}

QString Under(const QString& folder, const QString& relative) {
    // Keeps an unusable base empty instead of letting the relative part stand alone as a path.
    return folder.isEmpty() ? QString() : folder + relative;
}

QByteArray ReadLink(const char* path) {
    QByteArray buffer(256, Qt::Uninitialized);
    for (;;) {
        // readlink adds no terminating null and truncates silently, so a length equal to the
        // buffer size may be cut. The buffer doubles from 256 up to 65536 bytes, then gives up.
        const ssize_t length = ::readlink(path, buffer.data(), size_t(buffer.size()));
        if (length < 0) return {};
        if (length < buffer.size()) return buffer.first(length);
        if (buffer.size() >= 65536) return {};
        buffer.resize(buffer.size() * 2);
    }
}

// The desktop's folders as the environment names them now.
ProgramFolders WithDesktopFolders(ProgramFolders f) {
    f.Desktop = WithTrailingSlash(GetSpecialFolder(FolderDesktop));
    f.Startup = WithTrailingSlash(GetSpecialFolder(FolderStartup));
    f.CommonDesktop = WithTrailingSlash(GetSpecialFolder(FolderCommonDesktop));
    f.CommonStartup = WithTrailingSlash(GetSpecialFolder(FolderCommonStartup));
    return f;
}

QString Placeholder(const QString& datas) {
    return Under(datas, QStringLiteral("ImgNotFound.Jpg"));
}

} // namespace

ProgramFolders DecideProgramFolders(const QString& exePath, const XdgHomes& homes,
                                    const InstallPlace& place, bool launchable) {
    ProgramFolders f;
    // Only an absolute path naming a file is accepted; otherwise every field keeps its default.
    if (!exePath.startsWith(u'/') || exePath.endsWith(u'/')) return f;
    const QString exe = QDir::cleanPath(exePath);
    const qsizetype slash = exe.lastIndexOf(u'/');
    const QString fileName = exe.sliced(slash + 1);
    if (fileName.isEmpty() || fileName == u"." || fileName == u"..") return f;

    f.ExePath = exe;
    f.AppFolder = AsFolder(exe.first(slash + 1));
    // dot > 0 keeps a name starting with a dot whole: ".calc" stays ".calc", while "calc.bin"
    // gives "calc".
    const qsizetype dot = fileName.lastIndexOf(u'.');
    f.ExeBaseName = dot > 0 ? fileName.first(dot) : fileName;
    const QString scratchName = f.ExeBaseName + QStringLiteral("_TMP/");

    // Both sides are normalised by AsFolder before comparing; an empty bin folder always means
    // portable.
    const bool installed = !place.BinFolder.isEmpty() && f.AppFolder == AsFolder(place.BinFolder);
    if (!installed) {
        f.Layout = ProgramLayout::Portable;
        f.SettingsFile = f.AppFolder + f.ExeBaseName + QStringLiteral(".Ini");
        f.SettingsFolder = f.AppFolder;
        // In the portable layout the shipped and the user skins share one folder.
        f.ShippedSkins = f.UserSkins = f.AppFolder + QStringLiteral("AppSkins/");
        f.Manual = f.AppFolder + QStringLiteral("Help/Pivella.rtf");
        f.Images = f.AppFolder + QStringLiteral("Images/");
        f.Datas = f.AppFolder + QStringLiteral("Datas/");
        f.Scratch = f.AppFolder + scratchName;
        f.DataFolder = f.AppFolder;
        f.Modules = f.AppFolder;
        f.PlaceholderPicture = Placeholder(f.Datas);
        // Launch entries are set only when the executable's path is a real path, not one reached
        // through a process descriptor.
        if (launchable) {
            f.LaunchTarget = f.AppFolder + ProgramName;
            f.LaunchIcon = f.AppFolder + ProgramName + QStringLiteral(".svg");
        }
        return f;
    }

    f.Layout = ProgramLayout::Installed;
    // These bases carry no trailing slash, hence the leading "/" in the parts added below; a
    // missing base leaves every field built on it empty.
    const QString config = Under(BaseFolder(homes.ConfigHome, homes.Home, ".config"), ProgramName);
    const QString data = Under(BaseFolder(homes.DataHome, homes.Home, ".local/share"), ProgramName);
    const QString cache = Under(BaseFolder(homes.CacheHome, homes.Home, ".cache"), ProgramName);
    // Ends with "/", so the parts added to it start without one.
    const QString shared = Under(AsFolder(place.DataFolder), ProgramName + u'/');
    f.SettingsFolder = Under(config, QStringLiteral("/"));
    f.SettingsFile = Under(config, QStringLiteral("/pivella.Ini"));
    f.ShippedSkins = Under(shared, QStringLiteral("AppSkins/"));
    f.UserSkins = Under(data, QStringLiteral("/AppSkins/"));
    f.Manual = Under(shared, QStringLiteral("Help/Pivella.rtf"));
    f.Images = Under(data, QStringLiteral("/Images/"));
    f.Datas = Under(data, QStringLiteral("/Datas/"));
    f.Scratch = Under(cache, u'/' + scratchName);
    f.DataFolder = Under(data, QStringLiteral("/"));
    f.Modules = Under(AsFolder(place.LibFolder), ProgramName + u'/');
    f.PlaceholderPicture = Placeholder(f.Datas);
    // The bare program name rather than a path.
    f.LaunchTarget = ProgramName;
    f.LaunchIcon = Under(AsFolder(place.DataFolder),
                         QStringLiteral("icons/hicolor/scalable/apps/pivella.svg"));
    return f;
}

XdgHomes CurrentXdgHomes() {
    // An unset variable decodes to an empty string, which BaseFolder then replaces by the home
    // default.
    const auto env = [](const char* name) { return QFile::decodeName(qgetenv(name)); };
    return {env("HOME"), env("XDG_CONFIG_HOME"), env("XDG_DATA_HOME"), env("XDG_CACHE_HOME")};
}

QString RunningExecutablePath(bool* aliased) {
    if (aliased) *aliased = false;
    QByteArray bytes = ReadLink("/proc/self/exe");
    // A file replaced while it runs (an upgrade) reads "<path> (deleted)": its folder stays.
    static const QByteArray deleted(" (deleted)");
    // The suffix is removed only when no file of that full name exists, so an executable whose
    // name really ends that way is kept.
    if (bytes.endsWith(deleted) && ::access(bytes.constData(), F_OK) != 0)
        bytes.chop(deleted.size());
    const qsizetype slash = bytes.lastIndexOf('/');
    // Rejects a relative result and one ending with "/", which names no file.
    if (!bytes.startsWith('/') || slash < 0 || slash + 1 == bytes.size()) return {};

    const QString decoded = QFile::decodeName(bytes);
    // When encoding the decoded name gives back the same bytes, the string names the file exactly
    // and is used as is.
    if (QFile::encodeName(decoded) == bytes) return decoded;

    // The name holds bytes the codec cannot carry (not valid UTF-8): the folder is opened
    // once, by its bytes, and reached through this process's descriptor for it.
    static int folder = -1;
    // The descriptor and the folder bytes it was opened for persist across calls. It is reopened,
    // and the old one closed, only when the folder changes.
    static QByteArray folderBytes;
    const QByteArray wanted = slash == 0 ? QByteArray("/") : bytes.first(slash);
    if (folder < 0 || folderBytes != wanted) {
        // O_PATH only references the folder without reading it, and O_CLOEXEC keeps the descriptor
        // from programs this process starts.
        const int fd = ::open(wanted.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return {};
        if (folder >= 0) ::close(folder);
        folder = fd;
        folderBytes = wanted;
    }
    if (aliased) *aliased = true;
    // With descriptor 7 and file "calc" this gives "/proc/self/fd/7/calc".
    return QStringLiteral("/proc/self/fd/%1/").arg(folder) +
           QFile::decodeName(bytes.sliced(slash + 1));
}

ProgramFolders RunningProgramFolders() {
    bool aliased = false;
    const QString exe = RunningExecutablePath(&aliased);
    // An aliased path gets no launch entries.
    return WithDesktopFolders(
        DecideProgramFolders(exe, CurrentXdgHomes(), CompiledInstallPlace(), !aliased));
}

QString RunningProgramSettingsFile() {
    bool aliased = false;
    const QString exe = RunningExecutablePath(&aliased);
    // The same decision without the desktop folders, for a caller that needs only the settings
    // file.
    return DecideProgramFolders(exe, CurrentXdgHomes(), CompiledInstallPlace(), !aliased)
        .SettingsFile;
}

ProgramFolders ProgramFoldersFor(const QString& exePath) {
    if (exePath.isEmpty()) return RunningProgramFolders();
    // A given path is made absolute against the current folder; an empty one falls back to the
    // running executable.
    return WithDesktopFolders(DecideProgramFolders(QFileInfo(exePath).absoluteFilePath(),
                                                   CurrentXdgHomes(), CompiledInstallPlace()));
}

bool IsDevelopmentFolder(const ProgramFolders& folders) {
    // Upper-casing makes the prefix test ignore case, so "/devqx/" matches as well.
    const QString folder = folders.AppFolder.toUpper();
    return folder.startsWith(QStringLiteral("/DEVOLM/")) ||
           folder.startsWith(QStringLiteral("/DEVQX/"));
}
