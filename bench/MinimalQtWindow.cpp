// The yardstick of startup.sh: the least a Qt Widgets program does to put one window on
// screen. pivella's start-up time and memory are compared with this program's.
// With --label the window also shows one line of text, so the font database is loaded as
// in any window that shows text.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("minimal-qt-window"));
    if (argc > 1 && QString::fromLocal8Bit(argv[1]) == QLatin1String("--label"))
        window.setCentralWidget(new QLabel(QStringLiteral("1234567890 Entrée")));
    window.resize(416, 286);
    window.show();
    return app.exec();
}
