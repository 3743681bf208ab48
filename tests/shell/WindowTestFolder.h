#pragma once
// One window test's own little world, made fresh for each test: a temporary folder holding the
// program ("pivella", not a real file: the window takes its folders from the path), its settings
// file ("pivella.Ini") and a home ("home", with a Desktop) that HOME and the XDG configuration
// and data variables point to. The settings path is the program's file from the start.
#include "toolbox/IniFile.h"
#include "toolbox/ToolBoxValues.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

class WindowTestFolder {
public:
    WindowTestFolder() {
        QDir().mkpath(Home() + "Desktop");
        qputenv("HOME", Path("home").toUtf8());
        qputenv("XDG_CONFIG_HOME", (Home() + ".config").toUtf8());
        qputenv("XDG_DATA_HOME", (Home() + ".local/share").toUtf8());
        SetIniFileName(IniPath()); // the settings file path is kept once set
    }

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

    // The toolbox's folders as the window's toolbox sets them, for code that runs before it.
    void PresetToolboxFolders() const {
        AppFolder = Root();
        SkinsFolder = Root() + "AppSkins/";
        DesktopFolder = Home() + "Desktop/";
        StartupFolder = Home() + ".config/autostart/";
    }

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
    QTemporaryDir dir_;
};
