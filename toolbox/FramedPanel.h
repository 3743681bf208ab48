// The framed panel every container of the program's windows is made of: a flat frame whose
// border colour follows the panel colour, a "resized" notice once the size has settled, and an
// option to keep its children enabled when the panel itself is disabled.
#pragma once

#include <QColor>
#include <QFrame>
#include <QTimer>
#include <functional>

class FramedPanel : public QFrame {
    Q_OBJECT
public:
    explicit FramedPanel(QWidget* parent = nullptr);
    ~FramedPanel() override;

    // Called once the size has stopped changing for resizedDelay ms; its sender is the
    // resize timer.
    std::function<void(QObject* sender)> OnResized;
    int resizedDelay = 300;
    bool borderFollowsColor = true;
    bool keepChildrenEnabled = false;

    // Panel colour (fill) and border colour/width.
    void SetColor(const QColor& color);
    QColor Color() const { return color_; }
    void SetBorderColor(const QColor& color);
    QColor BorderColor() const { return borderColor_; }
    void SetBorderWidth(int width);
    int BorderWidth() const { return borderWidth_; }

    // End of loading: the resize delay takes effect and the start-up guard period begins
    // (during it only height changes count as resizes).
    void Loaded();
    bool GuardPeriodOver() const { return guardOver_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ResizeTimerTick();

    QColor color_;
    QColor borderColor_;
    int borderWidth_ = 0;
    QTimer resizeTimer_;
    QTimer guardTimer_;
    bool guardOver_ = false;
    int lastWidth_ = 0;
    int lastHeight_ = 0;
    bool restoringChildren_ = false;
};
