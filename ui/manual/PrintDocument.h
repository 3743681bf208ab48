// Printing a text document through the print module (ui/manual/print/), loaded from the program's
// module folder (the folders' Modules, see toolbox/ProgramFolders.h) only when the user prints.
#pragma once

#include <QString>

class QTextDocument;
class QWidget;

enum class PrintOutcome { Printed, Cancelled, Unavailable };

// The print module's file in modulesFolder; empty when the module folder is unknown (empty).
QString PrintModulePath(const QString& modulesFolder);

// Shows the print dialog titled `title` over parent and prints the document when the user
// accepts it. When the module is missing or cannot be loaded, tells the user in a message box
// over parent and returns Unavailable; nothing else changes.
// The module is looked for in modulesFolder.
PrintOutcome PrintDocument(QWidget* parent, QTextDocument* document, const QString& title,
                           const QString& modulesFolder);
