// The keypad's speed button: a flat button that never takes the keyboard focus, shows a caption
// or a picture, and switches to its hot-track font (same face and size, never bold) while the
// mouse is over it. A button marked "no tooltip" keeps its hint but never shows it. A button
// that shows both its picture and its caption puts them side by side, centred, IconTextGap
// pixels apart.
#pragma once

#include <QToolButton>

class FlatButton : public QToolButton {
    Q_OBJECT
public:
    explicit FlatButton(QWidget* parent = nullptr);

    // Pixels between the picture and the caption when the button shows both.
    static constexpr int IconTextGap = 10;

    void SetHint(const QString& hint);
    QString Hint() const { return hint_; }
    void SetShowsTooltip(bool shows);
    bool ShowsTooltip() const { return showsTooltip_; }

    // The keyboard keys that press the button, as a person names them: reported to screen
    // readers (ui/keypad/KeypadButtonAccessible), never a shortcut of the button's own.
    void SetKeys(const QString& keys) { keys_ = keys; }
    QString Keys() const { return keys_; }

    void SetNormalFont(const QFont& font);
    QFont NormalFont() const { return normalFont_; }
    QFont HotTrackFont() const;

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString hint_;
    QString keys_;
    bool showsTooltip_ = true;
    QFont normalFont_;
};
