// Fuzz target for the manual's RTF reader: any bytes must give a document (possibly empty)
// within the reader's limits, without a fault. Built as a libFuzzer executable with
// PIVELLA_FUZZ, and always into the replay test, which feeds it a corpus and hostile inputs.
#include "ui/manual/RtfReader.h"

#include <QGuiApplication>
#include <QSet>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>

namespace {

// The text document needs the fonts of a GUI application; the replay test makes its own.
void EnsureApplication() {
    if (QCoreApplication::instance() != nullptr) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "rtf_reader_fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    EnsureApplication();
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QTextDocument document;
    const rtf::ReadStatus status = ReadRtf(bytes, &document);
    // The reader's promises, checked on every input.
    if (status == rtf::ReadStatus::NotRtf && !document.isEmpty()) std::abort();
    if (document.characterCount() > rtf::MaxCharacters + 1) std::abort();
    if (document.blockCount() > rtf::MaxParagraphs) std::abort();
    QSet<QString> families;
    QSet<qreal> sizes;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.length() > rtf::MaxParagraphCharacters + 1) std::abort();
        int runs = 0;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (++runs > rtf::MaxParagraphRuns) std::abort();
            const QTextCharFormat format = it.fragment().charFormat();
            for (const QString& family : format.fontFamilies().toStringList())
                families.insert(family);
            if (format.hasProperty(QTextFormat::FontPointSize))
                sizes.insert(format.fontPointSize());
        }
        // No character carries more combining marks in a row than the limit.
        int marks = 0;
        for (QChar c : block.text()) {
            const bool mark = c.category() == QChar::Mark_NonSpacing ||
                              c.category() == QChar::Mark_SpacingCombining ||
                              c.category() == QChar::Mark_Enclosing;
            marks = mark ? marks + 1 : 0;
            if (marks > rtf::MaxCombiningMarks) std::abort();
        }
    }
    if (families.size() > rtf::MaxFontFamilies || sizes.size() > rtf::MaxFontSizes) std::abort();
    // The viewer lays the document out: that must stay quick too (libFuzzer's -timeout).
    document.setTextWidth(700);
    if (document.size().height() < 0) std::abort();
    return 0;
}
