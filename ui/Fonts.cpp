#include "ui/Fonts.h"

#include <QStringList>

void RegisterFontSubstitutions() {
    static bool done = false;
    if (done) return;
    done = true;
    QFont::insertSubstitutions("Arial", QStringList{"Liberation Sans", "Arimo"});
    QFont::insertSubstitutions("Verdana", QStringList{"DejaVu Sans"});
    QFont::insertSubstitutions("Courier", QStringList{"Liberation Mono", "Cousine"});
    QFont::insertSubstitutions("Courier New", QStringList{"Liberation Mono", "Cousine"});
    QFont::insertSubstitutions("Arial Black", QStringList{"Liberation Sans", "Arimo"});
}

QFont PixelFont(const QString& family, int pixelSize, bool bold) {
    QFont font(family);
    font.setPixelSize(pixelSize);
    // Arial Black has no free counterpart: its substitute is drawn bold instead.
    font.setBold(bold || family == QLatin1String("Arial Black"));
    return font;
}
