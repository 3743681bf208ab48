// A label that opens an address when clicked: blue and underlined with a hand cursor, purple
// (#800080) once the address has been opened. It is also a link for the keyboard: Tab reaches
// it (a frame in its text's colour shows the focus), Return or Space opens it, and assistive
// technology meets it as a link whose action opens it.
#pragma once

#include <QLabel>
#include <QString>
#include <QUrl>

#include <functional>

class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(const QString& caption, QWidget* parent = nullptr);

    // The address opened on a click; when empty the caption itself is opened.
    QString Address;
    // How the address is handed to the desktop; true when it was opened. Defaults to
    // QDesktopServices::openUrl.
    std::function<bool(const QUrl&)> Opener;

    // Opens the address (or the caption) and takes the visited colour when that worked.
    void Open();
    bool Visited() const { return visited_; }
    // The colour of the text until the first successful opening (blue by default).
    void SetLinkColor(const QColor& color);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void SetTextColor(const QColor& color);
    bool visited_ = false;
};
