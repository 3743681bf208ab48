// Every style sheet the skin check accepts can be painted: seeded random sheets put extreme
// numbers (huge and tiny magnitudes, both signs, NaN, infinities, long exponents, zero) and
// ordinary ones in every numeric place a skin's sheet has (gradient points, radii, angles and
// stops, colour arguments, widths, radii, padding, margins, font sizes and weights). Each
// sheet the check accepts is applied as a skin to the real calculator window, which is then
// painted; a refused one must leave the look as it was. The seed is printed, and
// PIVELLA_SHEET_SEED replays one run.
#include "shell/CalculatorWindow.h"
#include "ui/skins/SkinSheet.h"
#include "ui/skins/SkinSheetCheck.h"

#include <QAbstractButton>
#include <QImage>
#include <QRandomGenerator>
#include <QTest>

#include <memory>

#include "ProgramTestFolder.h"

namespace {

// Numbers as a hostile skin writes them.
const char* const ExtremeNumbers[] = {
    "1e308",    "-1e308",   "1e-308",  "-1e-308",    "1.7976931348623157e308",
    "4.9e-324", "NaN",      "nan",     "-nan",       "inf",
    "-inf",     "Infinity", "1e99999", "1E+400",     "1e200",
    "0",        "-0",       "0.0",     "-1",         "-0.5",
    "-100",     "100000",   "1e5",     "2147483648", "99999999999999999999999999999999999",
    "1e-7",     "0.000001", ".5",      "5.",         "+3",
    "1.5.5",    "0x10",     "#ff",
};

// Units glued to a number.
const char* const Units[] = {"", "", "", "px", "pt", "em", "ex", "%"};

// Sheet parts with numeric places: "@" a number and a unit, "$" a bare number.
const char* const Templates[] = {
    "color: qradialgradient(cx:$, cy:$, radius:$, fx:$, fy:$, stop:$ red, stop:$ blue)",
    "background: qradialgradient(cx:$, cy:$, radius:$, stop:$ rgb(@, @, @), stop:$ blue)",
    "background: qlineargradient(x1:$, y1:$, x2:$, y2:$, stop:$ red, stop:$ #102030)",
    "background-color: qconicalgradient(cx:$, cy:$, angle:$, stop:$ red, stop:$ white)",
    "border: @ solid qlineargradient(x1:$, y1:$, x2:$, y2:$, stop:$ red, stop:$ blue)",
    "color: rgb(@, @, @)",
    "background: rgba(@, @, @, @)",
    "selection-background-color: hsv(@, @, @)",
    "color: hsla(@, @, @, @)",
    "font-size: @",
    "font: bold @ DejaVu Sans",
    "font: @ @ Liberation Sans",
    "font-weight: @",
    "border-width: @",
    "border-radius: @",
    "border-top-left-radius: @ @",
    "padding: @ @ @ @",
    "margin: @",
    "margin-left: @",
    "border: @ solid red",
    "border-bottom: @ dashed #336699",
};

const char* const Selectors[] = {"QLabel",  "QToolButton", "QPushButton", "QLineEdit",
                                 "QWidget", "*",           "QListWidget", "QSpinBox"};

// A number for one place: in a wild sheet a third of them are extreme; a tame sheet holds
// ordinary numbers only, most of them inside the ranges a look uses.
QString Number(QRandomGenerator& random, bool withUnit, bool wild) {
    QString number;
    switch (random.bounded(wild ? 3 : 2) + (wild ? 0 : 1)) {
    case 0:
        number =
            QString::fromLatin1(ExtremeNumbers[random.bounded(int(std::size(ExtremeNumbers)))]);
        break;
    case 1:
        number = QString::number(random.bounded(1.0), 'f', random.bounded(4));
        break;
    default:
        number = random.bounded(2) == 0
                     ? QString::number(random.bounded(14.0) - 2.0, 'f', random.bounded(3))
                     : QString::number(random.bounded(120));
        break;
    }
    if (withUnit) {
        const int units = wild ? int(std::size(Units)) : 5; // tame: none, px or pt
        number += QString::fromLatin1(Units[random.bounded(units)]);
    }
    return number;
}

QString Declaration(QRandomGenerator& random, bool wild) {
    const QString shape = QString::fromLatin1(Templates[random.bounded(int(std::size(Templates)))]);
    QString out;
    for (QChar c : shape) {
        if (c == u'@')
            out += Number(random, true, wild);
        else if (c == u'$')
            out += Number(random, false, wild);
        else
            out += c;
    }
    return out;
}

QString RandomSheet(QRandomGenerator& random) {
    QString sheet;
    const bool wild = random.bounded(2) == 0;
    const int rules = 1 + random.bounded(2);
    for (int r = 0; r < rules; ++r) {
        sheet += QString::fromLatin1(Selectors[random.bounded(int(std::size(Selectors)))]);
        sheet += QStringLiteral(" { ");
        const int declarations = 1 + random.bounded(2);
        for (int d = 0; d < declarations; ++d)
            sheet += Declaration(random, wild) + QStringLiteral("; ");
        sheet += QStringLiteral("}\n");
    }
    return sheet;
}

QByteArray SkinWith(const QString& sheet) {
    return "[Skin]\nFormat = 1\nWindow = #336699\n[StyleSheet]\n" + sheet.toUtf8() +
           "[EndStyleSheet]\n";
}

} // namespace

class SkinSheetPaintTest : public QObject {
    Q_OBJECT
private slots:
    void everyAcceptedSheetPaints() {
        ProgramTestFolder folder;
        QVERIFY(folder.IsValid());
        CalculatorWindow window(folder.Context());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const quint32 seed = qEnvironmentVariableIsSet("PIVELLA_SHEET_SEED")
                                 ? quint32(qEnvironmentVariableIntValue("PIVELLA_SHEET_SEED"))
                                 : 20261213u;
        qInfo("seed %u (PIVELLA_SHEET_SEED replays it)", seed);
        QRandomGenerator random(seed);
        const QString path = folder.Path("AppSkins/Random.skn");
        int accepted = 0, refused = 0;
        for (int round = 0; round < 1000; ++round) {
            const QString sheet = RandomSheet(random);
            const bool passes = CheckSkinStyleSheet(sheet).isEmpty();
            QVERIFY(folder.Write("AppSkins/Random.skn", SkinWith(sheet)));
            const QString before = MakeSkinStyleSheet(window.Skins().Engine().Current());
            QString refusal;
            const bool applied = window.Skins().Engine().SetSkinFile(path, &refusal);
            QVERIFY2(applied == passes, qPrintable(sheet + refusal));
            if (!applied) {
                QCOMPARE(MakeSkinStyleSheet(window.Skins().Engine().Current()), before);
                QVERIFY(!refusal.isEmpty());
                ++refused;
                continue;
            }
            ++accepted;
            // Painted as the screen would be: the whole window, then a key and the X field
            // on their own.
            const QImage shot = window.grab().toImage();
            QVERIFY2(!shot.isNull(), qPrintable(sheet));
            window.findChild<QAbstractButton*>("Nbt_7")->grab();
            window.Controls().xField->grab();
        }
        qInfo("%d sheets accepted and painted, %d refused", accepted, refused);
        // Both sides are well represented, so the run proves something either way.
        QVERIFY(accepted >= 100);
        QVERIFY(refused >= 100);
    }
};

QTEST_MAIN(SkinSheetPaintTest)
#include "SkinSheetPaintTest.moc"
