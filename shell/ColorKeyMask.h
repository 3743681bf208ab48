// The transparent mode of a window by a colour key: every pixel of the window whose colour is
// the key colour is left out of the window's shape, so what lies behind shows through there.
// No alpha is ever applied.
#pragma once

#include <QColor>
#include <QObject>

class QWidget;

// Switches the colour key on (the shape is rebuilt from the window's current look) or off.
void SetColorKeyTransparency(QWidget* window, const QColor& key, bool on);

// The colour key kept on a window: while it is on, the shape is rebuilt from the window's look
// after every change of its size (the stack panel, a mode switch) and every repaint of its
// content, once the window has painted, so that no part the window shows is ever cut away and
// no key-coloured part stays drawn. Rebuilds that find the shape unchanged leave it alone.
class ColorKeyShape : public QObject {
public:
    explicit ColorKeyShape(QWidget* window);

    // On: the shape from the key colour now and after each change; off: the whole window again.
    void Set(const QColor& key, bool on);
    bool On() const { return on_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RebuildSoon();
    void Rebuild();

    QWidget* const window_;
    QColor key_;
    bool on_ = false;
    bool rebuildDue_ = false;
};
