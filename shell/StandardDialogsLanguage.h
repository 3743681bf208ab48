// Qt's own dialogs and buttons (print, save, message boxes) in the program's language, French.
#pragma once

class QTranslator;

// Loads Qt's French translations (qtbase_fr from Qt's translations folder, Debian package
// qt6-translations-l10n) into `translations` and installs them for the whole application when
// they are installed; without them Qt's dialogs stay in English and nothing is said. Returns
// whether they were installed. `translations` must live as long as the application uses them.
bool UseFrenchForStandardDialogs(QTranslator& translations);
