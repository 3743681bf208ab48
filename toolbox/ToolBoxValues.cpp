#include "toolbox/ToolBoxValues.h"

QString ExePath;
QString AppFolder;
QString ExeBaseName;
QString IniFileName;
QString ImagesFolder;
QString DatasFolder;
QString AppTempFolder;
QString SkinsFolder;
QString DesktopFolder;
QString StartupFolder;
QString CommonDesktopFolder;
QString CommonStartupFolder;
QString PlaceholderPicture;
QString CurrentSkinFile;
QColor ThemeColor;
