/*
 * Defines the storage for the process-wide path texts, each starting empty, and the theme colour,
 * which falls back to the system button colour while unset or invalid.
 */
#include "toolbox/ToolBoxValues.h"

#include <QGuiApplication>
#include <QPalette>

QString ExePath;
QString AppFolder;
QString ExeBaseName;
QString IniFileName;
QString ImagesFolder;
QString DatasFolder;
QString AppTempFolder;
QString SkinsFolder;
QString ShippedSkinsFolder;
QString ManualFile;
QString ModulesFolder;
QString ProgramDataFolder;
QString LaunchTarget;
QString LaunchIcon;
QString DesktopFolder;
QString StartupFolder;
QString CommonDesktopFolder;
QString CommonStartupFolder;
QString PlaceholderPicture;

namespace {
// Default-constructed, so invalid until SetThemeColor is given a valid colour.
QColor themeColor;
}

QColor ThemeColor() {
    return themeColor.isValid() ? themeColor : QGuiApplication::palette().color(QPalette::Button);
}

void SetThemeColor(const QColor& color) {
    themeColor = color;
}
