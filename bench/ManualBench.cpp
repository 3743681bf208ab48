// How long the manual viewer takes with a given RTF file, and how long the event loop stalls
// meanwhile: the viewer's construction, the first turn of the event loop after showing it, when
// the text read in the background is shown, the longest gap between two turns over the next
// seconds (reading, laying out and painting, then scrolled to the end), and printing it to a
// PDF file.
//   manual_bench FILE.rtf [seconds [PICTURE.png]]     (offscreen: QT_QPA_PLATFORM=offscreen)
// PICTURE.png receives the viewer's text as it shows the top of the file.
#include "ui/manual/ManualViewer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPdfWriter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: manual_bench FILE.rtf [seconds]\n");
        return 2;
    }
    const double seconds = argc > 2 ? QByteArray(argv[2]).toDouble() : 5.0;
    QElapsedTimer clock;
    clock.start();
    ManualViewer viewer(QString::fromLocal8Bit(argv[1]), nullptr, ManualReading::InTheBackground);
    const qint64 read = clock.elapsed();
    viewer.show();
    qint64 shown = -1, longestBeforeScrolling = 0;
    qint64 firstTurn = -1, last = clock.elapsed(), longest = 0;
    bool scrolled = false;
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        if (firstTurn < 0) firstTurn = now;
        longest = std::max(longest, now - last);
        if (!scrolled) longestBeforeScrolling = longest;
        if (shown < 0 && viewer.IsRead()) {
            shown = now;
            if (argc > 3) viewer.textView->grab().save(QString::fromLocal8Bit(argv[3]));
            last = clock.elapsed(); // the picture is not the viewer's own work
        } else {
            last = now;
        }
        if (!scrolled && now - read > seconds * 500) {
            scrolled = true;
            QScrollBar* bar = viewer.textView->verticalScrollBar();
            bar->setValue(bar->maximum());
        }
        if (now - read > seconds * 1000) app.quit();
    });
    tick.start();
    app.exec();
    std::printf("viewer made in %lld ms, first turn after %lld ms, text shown after %lld ms, "
                "longest stall %lld ms (%lld ms before scrolling to the end), %d blocks\n",
                read, firstTurn, shown, longest, longestBeforeScrolling,
                viewer.textView->document()->blockCount());
    QTemporaryDir dir;
    QPdfWriter pdf(dir.filePath("manual.pdf"));
    clock.restart();
    viewer.PrintOn(&pdf);
    std::printf("printed to PDF in %lld ms\n", clock.elapsed());
    return 0;
}
