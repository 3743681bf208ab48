// Qt's own dialogs and buttons (print, save, message boxes) in the program's language, French.
#pragma once

// Installs Qt's French translations (qtbase_fr from Qt's translations folder, Debian package
// qt6-translations-l10n) for the whole application when they are installed; without them
// Qt's dialogs stay in English and nothing is said. Returns whether they were installed.
bool UseFrenchForStandardDialogs();
