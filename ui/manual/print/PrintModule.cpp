// The print module: the print dialog and the printing of a text document, the only code of
// the program that needs Qt Print Support.
#include "ui/manual/print/PrintModule.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QString>
#include <QTextDocument>

extern "C" Q_DECL_EXPORT int PivellaPrintDocument(QWidget* parent, QTextDocument* document,
                                                  const QString* title) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, parent);
    if (title) dialog.setWindowTitle(*title);
    if (dialog.exec() != QDialog::Accepted) return PivellaPrintCancelled;
    document->print(&printer);
    return PivellaPrintPrinted;
}
