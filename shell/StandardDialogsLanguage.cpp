#include "shell/StandardDialogsLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool UseFrenchForStandardDialogs() {
    // Lives as long as the application; only the start of the program calls this.
    static QTranslator translations;
    if (!translations.load(QStringLiteral("qtbase_fr"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return QCoreApplication::installTranslator(&translations);
}
