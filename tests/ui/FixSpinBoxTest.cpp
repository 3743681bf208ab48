// The Fix spin box shows its widest value, 10, whole: the value's field between the frame and
// the arrow column is wide enough for both digits in every skin's sheet, and the arrows keep
// their column.
#include "ui/FixSpinBox.h"
#include "ui/Fonts.h"
#include "ui/skins/SkinFile.h"
#include "ui/skins/SkinSheet.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>

class FixSpinBoxTest : public QObject {
    Q_OBJECT
private slots:
    void tenShowsWhole_data() {
        QTest::addColumn<QString>("sheet");
        QTest::newRow("no skin") << QString();
        const QDir skins(QStringLiteral(PIVELLA_SHIPPED_SKINS));
        for (const QString& name : skins.entryList({QStringLiteral("*.skn")}, QDir::Files)) {
            const SkinReadResult read = ReadSkinFile(skins.filePath(name));
            QTest::newRow(qPrintable(name)) << MakeSkinStyleSheet(read.Skin);
        }
    }
    void tenShowsWhole() {
        QFETCH(QString, sheet);
        QWidget parent;
        parent.setStyleSheet(sheet);
        FixSpinBox box(&parent);
        box.setGeometry(261, 61, 47, 22); // as the window lays it out
        box.setRange(0, 10);
        box.setFont(PixelFont(QStringLiteral("Courier New"), 13));
        box.setValue(10);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        const QLineEdit* field = box.findChild<QLineEdit*>();
        QVERIFY(field != nullptr);
        const int needed = field->fontMetrics().horizontalAdvance(QStringLiteral("10"));
        // QLineEdit keeps 2 pixels of margin on each side of its text.
        const int room = field->contentsRect().width() - 4;
        QVERIFY2(
            room >= needed,
            qPrintable(QStringLiteral("%1 pixels for the %2 of \"10\"").arg(room).arg(needed)));
        // The field ends where the arrow column starts.
        QVERIFY(field->geometry().right() < box.UpButtonRect().left());
    }

    // The value is written in the Western digits of every other field, whatever the language
    // the system gives the program.
    void digitsAreWesternInEveryLanguage_data() {
        QTest::addColumn<QString>("language");
        for (const char* name : {"ar_EG", "fa_IR", "hi_IN", "fr_FR", "C"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void digitsAreWesternInEveryLanguage() {
        QFETCH(QString, language);
        const QLocale before;
        QLocale::setDefault(QLocale(language));
        FixSpinBox box;
        box.setRange(0, 10);
        box.setValue(4);
        const QString shown = box.text();
        box.setValue(10);
        const QString ten = box.text();
        QLocale::setDefault(before);
        QCOMPARE(shown, QStringLiteral("4"));
        QCOMPARE(ten, QStringLiteral("10"));
    }
};

QTEST_MAIN(FixSpinBoxTest)
#include "FixSpinBoxTest.moc"
