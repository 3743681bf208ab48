// The texts a paste accepts as a number, and how the X field then holds them.
#include "ui/Clipboard.h"

#include <QString>
#include <QTest>

// Each row holds a pasted text, whether it is accepted, and the normalised number expected when it
// is.
class PastedNumberTest : public QObject {
    Q_OBJECT
private slots:
    void texts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("number");
        const auto yes = [](const char* text, const char* number) {
            QTest::newRow(text) << QString::fromUtf8(text) << true << QString::fromUtf8(number);
        };
        // Refused rows take a separate name because their text may be empty, blank or hard to read
        // as a row name.
        const auto no = [](const char* name, const char* text) {
            QTest::newRow(name) << QString::fromUtf8(text) << false << QString();
        };
        yes("12", "12");
        yes("3.5", "3.5");
        // A comma becomes a point, a leading + and surrounding blanks are dropped, a bare leading
        // point gains a 0, and a trailing point and leading zeros stay.
        yes("3,5", "3.5");
        yes("  -42  ", "-42");
        yes("+7", "7");
        yes("\t0.25\n", "0.25");
        yes(".5", "0.5");
        yes("-,5", "-0.5");
        yes("12.", "12.");
        yes("1.5E-7", "1.5E-7");
        // The exponent letter is upper-cased and its + sign dropped.
        yes("2e10", "2E10");
        yes("2E+10", "2E10");
        yes("-6,02e23", "-6.02E23");
        yes("007", "007");
        yes("1.79769313486232E308", "1.79769313486232E308");
        no("empty", "");
        no("blanks", "   ");
        no("sign alone", "-");
        no("separator alone", ".");
        no("two separators", "1.2.3");
        // A point and a comma together are refused, so no thousands grouping is read.
        no("point and comma", "1,234.5");
        no("blank inside", "1 234");
        no("two signs", "--5");
        no("sign after", "5-");
        no("exponent without digits", "1E");
        no("exponent sign alone", "1E-");
        no("exponent without mantissa", "E5");
        no("decimal exponent", "1E2.5");
        no("letters", "abc");
        no("trailing letter", "12a");
        no("expression", "3+4");
        no("hexadecimal", "0x1F");
        no("infinity", "inf");
        no("not a number", "nan");
        // Only ASCII digits count, whatever the script.
        no("arabic-indic digits", "\u0663");
        no("fullwidth digit", "\uFF15");
        no("two lines", "1\n2");
        no("thousands blank", "1\u00A0000");
    }
    void texts() {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(QString, number);
        // An empty optional means the paste is refused; the text is compared only when it was
        // accepted.
        const std::optional<std::string> read = PastedNumber(text);
        QCOMPARE(read.has_value(), accepted);
        if (accepted) QCOMPARE(QString::fromStdString(*read), number);
    }
};

// PastedNumber needs no QApplication, so an application-less main is enough.
QTEST_APPLESS_MAIN(PastedNumberTest)
#include "PastedNumberTest.moc"
