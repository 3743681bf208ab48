// How long the manual viewer takes with a given RTF file, and how long the event loop stalls
// meanwhile: the reading (the viewer's construction), the first turn of the event loop after
// showing it, the longest gap between two turns over the next seconds (laying out and painting,
// then scrolled to the end), and printing it to a PDF file.
//   manual_bench FILE.rtf [seconds [PICTURE.png]]     (offscreen: QT_QPA_PLATFORM=offscreen)
// PICTURE.png receives the viewer as it shows the top of the file.
#include "ui/ManualViewer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPdfWriter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBrowser>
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
    TManualViewer viewer(QString::fromLocal8Bit(argv[1]));
    const qint64 read = clock.elapsed();
    viewer.show();
    if (argc > 3) viewer.grab().save(QString::fromLocal8Bit(argv[3]));
    qint64 firstTurn = -1, last = clock.elapsed(), longest = 0;
    bool scrolled = false;
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        if (firstTurn < 0) firstTurn = now;
        longest = std::max(longest, now - last);
        last = now;
        if (!scrolled && now - read > seconds * 500) {
            scrolled = true;
            QScrollBar* bar = viewer.Chp_Manual->verticalScrollBar();
            bar->setValue(bar->maximum());
        }
        if (now - read > seconds * 1000) app.quit();
    });
    tick.start();
    app.exec();
    std::printf("read %lld ms, first turn after %lld ms, longest stall %lld ms, %d blocks\n",
                read, firstTurn, longest, viewer.Chp_Manual->document()->blockCount());
    QTemporaryDir dir;
    QPdfWriter pdf(dir.filePath("manual.pdf"));
    clock.restart();
    viewer.PrintOn(&pdf);
    std::printf("printed to PDF in %lld ms\n", clock.elapsed());
    return 0;
}
