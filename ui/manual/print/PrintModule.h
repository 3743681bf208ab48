// The print module's entry function, as the program and the module both see it. The module
// (libpivella-print.so, built from this folder) holds everything that needs Qt Print Support,
// so the program loads that library only when the user prints (see ui/manual/PrintDocument.h).
#pragma once

class QString;
class QTextDocument;
class QWidget;

// What the entry function reports.
enum PivellaPrintResult : int {
    PivellaPrintCancelled = 0, // the user closed the print dialog without printing
    PivellaPrintPrinted = 1,   // the document was sent to the printer (or the PDF file)
};

// Shows the print dialog, titled `title`, over `parent` for a high-resolution printer and,
// when the user accepts it, prints `document` there. Returns a PivellaPrintResult.
extern "C" int PivellaPrintDocument(QWidget* parent, QTextDocument* document, const QString* title);

// The name the program resolves in the module.
inline constexpr const char* PivellaPrintEntryName = "PivellaPrintDocument";
