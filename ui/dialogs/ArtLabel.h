// A decorated title: the caption's letters drawn as a path with a shadow, a raised and sunken
// relief, a fill of horizontal bands running through the first four gradient colours, and an
// outline. Transparent: only the letters and their effects are painted.
#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

class ArtLabel : public QWidget {
    Q_OBJECT
public:
    explicit ArtLabel(const QString& caption, QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    // The plain text colour, used for the letters when no gradient colours are set.
    QColor TextColor{0x00, 0x00, 0x6F};
    QColor OutlineColor{0x64, 0x64, 0x00};
    QColor ShadowColor{0x28, 0x28, 0x00};
    int ShadowLength = 3;
    // The fill runs from the first to the fourth of these colours, top to bottom.
    QList<QColor> GradientColors;
    // Height of each band of the fill.
    int LineHeight = 2;

    // The colour of the band that starts at row y of the letters' box of height h.
    QColor BandColor(qreal y, qreal h) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
};
