/*
 * Prints a text document through a print module loaded from a folder only when printing is asked
 * for. PrintModulePath builds the module's path, and PrintDocument checks that it is absolute and
 * an existing file, resolves the entry symbol and calls it with the document and title. A missing
 * or unloadable module ends in a warning box and Unavailable.
 */
#include "ui/manual/PrintDocument.h"

#include "toolbox/PlainText.h"
#include "ui/manual/print/PrintModule.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QMessageBox>

namespace {

using PrintEntry = decltype(&PivellaPrintDocument);

void SayUnavailable(QWidget* parent, const QString& why, const QString& detail) {
    QString text = QStringLiteral("L'impression n'est pas disponible : %1").arg(why);
    if (!detail.isEmpty()) text += QStringLiteral("\n\n") + detail;
    ShowPlainMessage(parent, QMessageBox::Warning, QStringLiteral("Pivella"), text);
}

} // namespace

QString PrintModulePath(const QString& modulesFolder) {
    // The module name is appended directly, so modulesFolder must already end with a separator; an
    // empty folder yields an empty path, which PrintDocument then rejects.
    return modulesFolder.isEmpty() ? QString()
                                   : modulesFolder + QStringLiteral(PIVELLA_PRINT_MODULE_NAME);
}

PrintOutcome PrintDocument(QWidget* parent, QTextDocument* document, const QString& title,
                           const QString& modulesFolder) {
    const QString path = PrintModulePath(modulesFolder);
    // Only ever by its absolute path: never a library of that name found elsewhere.
    if (!path.startsWith(u'/') || !QFileInfo(path).isFile()) {
        SayUnavailable(parent, QStringLiteral("le module d'impression est introuvable."),
                       path.isEmpty() ? QStringLiteral("Le dossier du programme est inconnu.")
                                      : QDir::toNativeSeparators(path));
        return PrintOutcome::Unavailable;
    }
    QLibrary module(path); // stays loaded once loaded: the next print finds it ready
    // resolve loads the library if needed, so a null entry covers both a failed load and a missing
    // symbol.
    const auto entry = reinterpret_cast<PrintEntry>(module.resolve(PivellaPrintEntryName));
    if (!entry) {
        SayUnavailable(parent, QStringLiteral("le module d'impression n'a pas pu être chargé."),
                       module.errorString());
        return PrintOutcome::Unavailable;
    }
    // Any result other than PivellaPrintPrinted is reported as Cancelled.
    return entry(parent, document, &title) == PivellaPrintPrinted ? PrintOutcome::Printed
                                                                  : PrintOutcome::Cancelled;
}
