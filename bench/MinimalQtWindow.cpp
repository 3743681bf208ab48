// The yardstick of startup.sh: the least a Qt Widgets program does to put one window on
// screen. pivella's start-up time and memory are compared with this program's.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("minimal-qt-window"));
    window.resize(416, 286);
    window.show();
    return app.exec();
}
