// The calculator window's fonts (WindowFont): every character its keys and labels show is one
// the window's fonts are known to hold, and a font drawn by its face alone draws them exactly as
// the same font with its fallback faces.
#include "ui/Fonts.h"
#include "ui/keypad/KeypadKeys.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include <set>
#include <tuple>

namespace {

QString AsciiAndWindowCharacters() {
    QString all;
    for (char c = 0x20; c < 0x7F; ++c)
        all += QLatin1Char(c);
    return all + WindowCharacters();
}

QImage Drawn(const QFont& font, const QString& text) {
    QImage image(QFontMetrics(font).horizontalAdvance(text) + 8, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignLeft | Qt::AlignVCenter, text);
    return image;
}

} // namespace

class WindowFontTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { RegisterFontSubstitutions(); }

    // The keys' captions and the window's labels hold no character outside the window's set.
    void captionsUseTheWindowCharactersOnly() {
        const QString known = AsciiAndWindowCharacters();
        QStringList texts{QStringLiteral("Registres\nPile opérationnelle X Y Z T"),
                          QStringLiteral("Fix")};
        for (const KeypadKey& key : KeypadKeys())
            texts.append(QString::fromUtf8(key.caption));
        for (const QString& text : texts)
            for (const QChar c : text)
                QVERIFY2(c == QLatin1Char('\n') || known.contains(c), qPrintable(text));
    }

    // Each font of the window: drawn alone, its face holds every character of the window and
    // draws them as with its fallbacks.
    void facesDrawnAloneHoldEveryCharacter() {
        std::set<std::tuple<QString, int, bool>> fonts{{"Arial", 13, false},
                                                       {"Courier", 13, false},
                                                       {"Courier", 19, true},
                                                       {"Courier New", 13, false}};
        for (const KeypadKey& key : KeypadKeys())
            fonts.insert({QString::fromLatin1(key.font.family), key.font.pixelSize, key.font.bold});
        const QString all = AsciiAndWindowCharacters();
        int alone = 0;
        for (const auto& [family, size, bold] : fonts) {
            const QFont font = WindowFont(family, size, bold);
            if (!(font.styleStrategy() & QFont::NoFontMerging)) continue;
            ++alone;
            const QFontMetrics metrics(font);
            for (const uint c : all.toUcs4())
                QVERIFY2(metrics.inFontUcs4(c),
                         qPrintable(QStringLiteral("%1: U+%2").arg(family).arg(c, 4, 16)));
            QVERIFY2(Drawn(font, all) == Drawn(PixelFont(family, size, bold), all),
                     qPrintable(family));
        }
        QVERIFY(alone > 0); // the desktop's faces are the known ones here
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    WindowFontTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "WindowFontTest.moc"
