// The Fix setting's spin box `fixBox`: a flat field with two arrow buttons (up above down) that
// fill the right side of the box, each with an arrow drawn large enough to see and to hit. The
// value changes only through the buttons, and a step leaves no part of the value selected. Its
// value is written in Western digits whatever the system's language.
#pragma once

#include <QSpinBox>

class FixSpinBox : public QSpinBox {
    Q_OBJECT
public:
    explicit FixSpinBox(QWidget* parent = nullptr);

    // Size of each arrow button: the column is 15 wide and the two buttons share the 20 pixels
    // inside the 22-pixel frame.
    static constexpr int ButtonWidth = 15;
    static constexpr int ButtonHeight = 10;

    // The rectangles of the up and down buttons in the widget's coordinates.
    QRect UpButtonRect() const;
    QRect DownButtonRect() const;
    // True while the value's text shows a selection.
    bool HasSelectedText() const;

    void stepBy(int steps) override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
