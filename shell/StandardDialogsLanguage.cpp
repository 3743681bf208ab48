/*
 * Loads qtbase_fr from Qt's translations folder into the caller's translator, then installs it for
 * the application; false when either step fails.
 */
#include "shell/StandardDialogsLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool UseFrenchForStandardDialogs(QTranslator& translations) {
    if (!translations.load(QStringLiteral("qtbase_fr"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return QCoreApplication::installTranslator(&translations);
}
