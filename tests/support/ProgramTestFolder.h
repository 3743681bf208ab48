#pragma once
// One test's own little world of the program, made fresh for each test: a temporary folder
// holding the program ("pivella", not a real file: its folders follow from the path in the
// portable layout), its settings file ("pivella.Ini") and a home ("home", with a Desktop) that
// HOME and the XDG configuration, data and cache variables point to while the folder lives;
// they are put back as they were when it goes. Context() is the program's context for that
// world, as the program start would decide it.
#include "toolbox/ProgramContext.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <array>
#include <optional>
#include <utility>

class ProgramTestFolder {
public:
    ProgramTestFolder() {
        for (auto& [name, value] : saved_)
            if (qEnvironmentVariableIsSet(name)) value = qgetenv(name);
        QDir().mkpath(Home() + "Desktop");
        qputenv("HOME", QFile::encodeName(Path("home")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(Home() + ".config"));
        qputenv("XDG_DATA_HOME", QFile::encodeName(Home() + ".local/share"));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(Home() + ".cache"));
    }
    ~ProgramTestFolder() {
        for (const auto& [name, value] : saved_)
            if (value)
                qputenv(name, *value);
            else
                qunsetenv(name);
    }
    ProgramTestFolder(const ProgramTestFolder&) = delete;
    ProgramTestFolder& operator=(const ProgramTestFolder&) = delete;

    bool IsValid() const { return dir_.isValid(); }
    // The program's folder, without and with its final slash.
    QString Folder() const { return dir_.path(); }
    QString Root() const { return dir_.path() + "/"; }
    QString Path(const QString& relative) const { return dir_.filePath(relative); }
    QString Program() const { return Path("pivella"); }
    QString IniPath() const { return Path("pivella.Ini"); }
    QString Home() const { return Path("home") + "/"; }
    QString DesktopEntry() const { return Home() + "Desktop/Pivella.desktop"; }
    QString StartupEntry() const { return Home() + ".config/autostart/Pivella.desktop"; }

    // The program's folders and settings file, as the start decides them for Program().
    ProgramFolders Folders() const { return ProgramFoldersFor(Program()); }
    ProgramContext Context() const { return ProgramContext(Folders()); }
    SettingsFile Settings() const { return SettingsFile(IniPath()); }

    // A file of the folder (its folders made as needed); false when it could not be written.
    bool Write(const QString& relative, const QByteArray& bytes) const {
        const QString path = Path(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
    // A file's bytes; empty when it cannot be read.
    QByteArray Read(const QString& relative) const {
        QFile file(Path(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    std::array<std::pair<const char*, std::optional<QByteArray>>, 4> saved_{{
        {"HOME", std::nullopt},
        {"XDG_CONFIG_HOME", std::nullopt},
        {"XDG_DATA_HOME", std::nullopt},
        {"XDG_CACHE_HOME", std::nullopt},
    }};
    QTemporaryDir dir_;
};
