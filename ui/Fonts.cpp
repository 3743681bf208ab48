#include "ui/Fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

namespace {

// Whether the font database has `family` under that very name: "Arial" is one only on a
// desktop that has the Microsoft fonts installed.
bool InstalledUnderItsName(const QString& family) {
    static const QStringList installed = QFontDatabase::families();
    return installed.contains(family, Qt::CaseInsensitive);
}

} // namespace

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
    // A family missing under its own name is asked for by its substitutes first. Asked for by
    // the missing name, Qt has fontconfig sort every installed font into a fallback list
    // before it tries the substitutes, which costs more than loading the font itself; the
    // font it ends with is the same.
    if (!InstalledUnderItsName(family)) font.setFamilies(QFont::substitutes(family) << family);
    font.setPixelSize(pixelSize);
    // Arial Black has no free counterpart: its substitute is drawn bold instead.
    font.setBold(bold || family == QLatin1String("Arial Black"));
    return font;
}

QString WindowCharacters() {
    return QStringLiteral("£²³É×àèéêçô÷π—…€←↑→↓↔−√");
}

QFont WindowFont(const QString& family, int pixelSize, bool bold) {
    // Faces that hold every character of the window (each has the whole of the WGL4 set): the
    // free faces the substitutions name, and the Microsoft faces they stand for.
    static const QStringList completeFaces{
        QStringLiteral("Liberation Sans"), QStringLiteral("Liberation Mono"),
        QStringLiteral("Arimo"),           QStringLiteral("Cousine"),
        QStringLiteral("DejaVu Sans"),     QStringLiteral("Arial"),
        QStringLiteral("Courier New"),     QStringLiteral("Verdana")};
    QFont font = PixelFont(family, pixelSize, bold);
    // The face drawn is that of the first family the desktop has.
    for (const QString& name : font.families()) {
        if (!InstalledUnderItsName(name)) continue;
        if (completeFaces.contains(name, Qt::CaseInsensitive))
            font.setStyleStrategy(QFont::NoFontMerging);
        break;
    }
    return font;
}

DefaultFontWhileBuilding::DefaultFontWhileBuilding(const QFont& font)
    : saved_(QGuiApplication::font()) {
    // The application's own setter, not QApplication's: that one would send every widget a
    // change of font and drop the fonts set for classes (the hints' font among them).
    QGuiApplication::setFont(font);
}

DefaultFontWhileBuilding::~DefaultFontWhileBuilding() {
    QGuiApplication::setFont(saved_);
}
