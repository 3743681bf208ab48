// Number and date format storages: the toolbox's number storage fixes "." for the whole
// process even when the default locale was one with a decimal comma; the previews use each
// storage's own settings.
#include "toolbox/LocaleStorage.h"

#include <QLocale>
#include <clocale>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

TEST(LocaleStorage, SysNumFixesTheDecimalPointForTheProcess) {
    // Starts from a default locale that writes 1.5 as "1,5", so every "." seen after loading comes
    // from loading the storage alone.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    ASSERT_EQ(QLocale().toString(1.5), "1,5");

    TCurrencyStorage sysNum;
    // LoadSysNum reads the process locale into the storage and rewrites the process number
    // settings; afterwards the storage no longer reports that it follows the system default.
    LoadSysNum(sysNum);
    EXPECT_FALSE(sysNum.SysDefault());
    // The decimal point is now "." both for Qt's default locale and for the C runtime's
    // LC_NUMERIC, checked through QLocale, setlocale and snprintf.
    EXPECT_EQ(QLocale().toString(1.5), "1.5");
    EXPECT_EQ(QLocale().toDouble("2.25"), 2.25);
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", 2.25);
    EXPECT_STREQ(text, "2.25");
    // Only the decimal separator is forced: the process settings keep a no-break space as thousand
    // separator and the euro sign as currency string.
    const NumberFormatSettings& process = ProcessNumberFormat();
    EXPECT_EQ(process.DecimalSeparator, u'.');
    EXPECT_EQ(process.ThousandSeparator, QChar(0x00A0));
    EXPECT_EQ(process.CurrencyString, QString::fromUtf8("€"));
    EXPECT_EQ(process.CurrencyFormat, 3);
    EXPECT_EQ(process.NegCurrFormat, 8);
    EXPECT_EQ(process.CurrencyDecimals, 2);

    // A new storage following the system default now mirrors these settings.
    TCurrencyStorage mirror;
    EXPECT_TRUE(mirror.SysDefault());
    EXPECT_EQ(mirror.DecimalSeparator(), u'.');
}

// Each case keeps the process settings and changes only the two currency format numbers. The "."
// decimals and no-break-space grouping come from the process; sign, parentheses and symbol
// placement come from the formats. For example, 3 with 8 turns -1234.5 into "-1 234.50 €", and 0
// with 0 turns -12 into "(€12.00)".
TEST(LocaleStorage, CurrencyPreviewUsesTheStoragesOwnSettings) {
    const QString nbsp(QChar(0x00A0));
    const struct {
        quint8 format;
        quint8 negFormat;
        double value;
        QString text;
    } cases[] = {
        {3, 8, 1234567.891, "1" + nbsp + "234" + nbsp + "567.89 €"},
        {3, 8, -1234.5, "-1" + nbsp + "234.50 €"},
        {0, 0, -12, "(€12.00)"},
        {1, 5, 999, "999.00€"},
        {2, 12, -0.5, "€ -0.50"},
        {3, 15, -100, "(100.00 €)"},
    };
    for (const auto& c : cases) {
        // A fresh storage for each case, so one case's formats cannot carry into the next.
        TCurrencyStorage storage;
        LoadSysNum(storage);
        storage.SetCurrencyFormat(c.format);
        storage.SetNegCurrFormat(c.negFormat);
        storage.SetValue(c.value);
        // The value is streamed so that a failure names its case.
        EXPECT_EQ(storage.Text(), c.text) << c.value;
    }
}

TEST(LocaleStorage, SettingsMarkTheStorageAsOwnAndSysDefaultReloads) {
    TCurrencyStorage storage;
    // Loaded on a storage with no settings of its own leaves it following the system default.
    storage.Loaded();
    EXPECT_TRUE(storage.SysDefault());
    // The currency string is cut to ten characters: the 11-letter "ABCDEFGHIJK" is stored as
    // "ABCDEFGHIJ". Setting it also takes the storage off the system default.
    storage.SetCurrencyString("ABCDEFGHIJK");
    EXPECT_EQ(storage.CurrencyString(), "ABCDEFGHIJ");
    EXPECT_FALSE(storage.SysDefault());
    // Returning to the system default reloads the process currency string. Switching it off again
    // keeps that reloaded value and does not bring back "ABCDEFGHIJ".
    storage.SetSysDefault(true);
    EXPECT_EQ(storage.CurrencyString(), ProcessNumberFormat().CurrencyString);
    storage.SetSysDefault(false);
    EXPECT_EQ(storage.CurrencyString(), ProcessNumberFormat().CurrencyString);
}

TEST(LocaleStorage, DateStorageAtSystemDefaultChangesNothing) {
    // The C locale gives a known baseline; loading a storage that follows the system default must
    // leave the process date settings and the default locale as they were.
    QLocale::setDefault(QLocale::c());
    const DateTimeFormatSettings before = ProcessDateTimeFormat();
    TDateTimeStorage storage;
    storage.Loaded();
    EXPECT_TRUE(storage.SysDefault());
    EXPECT_EQ(ProcessDateTimeFormat().LongDateFormat, before.LongDateFormat);
    EXPECT_EQ(ProcessDateTimeFormat().LongMonthNames, before.LongMonthNames);
    EXPECT_EQ(QLocale(), QLocale::c());
}

TEST(LocaleStorage, DatePreviewUsesOwnNamesAndSeparators) {
    TDateTimeStorage storage;
    storage.SetValue(QDateTime(QDate(2024, 7, 14), QTime(15, 4, 5)));
    // TextDate uses the short date format and TextTime the long time format; Text joins the two
    // with a space. Day and month names come from the storage's own lists, in which Sunday and
    // July are both index 6.
    storage.SetShortDateFormat("dddd d MMMM yyyy");
    storage.SetLongTimeFormat("hh:mm:ss");
    // The time separator stands in for each ':' of the format, so "hh:mm:ss" at 15:04:05 gives
    // "15h04h05".
    storage.SetTimeSeparator(u'h');
    storage.SetLongDayNames(
        {"lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi", "dimanche"});
    // Only July gets a real name; every other month is "?", so any other index would show up in
    // the text.
    QStringList months(12, "?");
    months[6] = "juillet";
    storage.SetLongMonthNames(months);
    EXPECT_FALSE(storage.SysDefault());
    EXPECT_EQ(storage.TextDate(), "dimanche 14 juillet 2024");
    EXPECT_EQ(storage.TextTime(), "15h04h05");
    EXPECT_EQ(storage.Text(), "dimanche 14 juillet 2024 15h04h05");
    // Here '/' takes the date separator "-", 'le' is quoted literal text, h is the 12-hour hour
    // (15 gives 3), and AP takes the PM string "soir".
    storage.SetShortDateFormat("dd/MM/yy 'le' h AP");
    storage.SetDateSeparator(u'-');
    storage.SetTimePMString("soir");
    EXPECT_EQ(storage.TextDate(), "14-07-24 le 3 soir");

    // Loaded on a storage with settings of its own writes them to the process, so the process
    // month list now holds this storage's name for July.
    storage.Loaded(); // its own settings now hold for the process
    EXPECT_EQ(ProcessDateTimeFormat().LongMonthNames.at(6), "juillet");
}

} // namespace
