/*
 * Holds two kinds of regional format settings, number/currency and date/time, each both as a
 * process-wide copy and as a per-storage copy that previews a sample value. The process copy is
 * taken from the system QLocale on first use. A storage starts from the process copy, and each of
 * its setters marks it as customised. Loaded, called at the end of loading, copies the storage's
 * settings back into the process copy unless the storage still follows the system default.
 * Previews are built by local formatters that read only the storage's settings, never the C or Qt
 * locale.
 */
#include "toolbox/LocaleStorage.h"

#include <QLocale>
#include <clocale>

namespace {

// The C numeric format for the C library and Qt alike.
void ImposeCNumericFormat() {
    // Both calls are needed because the C library and Qt's default QLocale each keep their own
    // numeric format.
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale::c());
}

QChar FirstChar(const QString& text) {
    // An empty separator gives a null QChar, which FormatAmount reads as no grouping.
    return text.isEmpty() ? QChar() : text.at(0);
}

NumberFormatSettings SystemNumberFormat() {
    const QLocale system = QLocale::system();
    NumberFormatSettings s;
    // Cut to 10 characters, the same limit SetCurrencyString keeps; the two currency patterns and
    // the decimals keep the struct defaults 0, 0 and 2.
    s.CurrencyString = system.currencySymbol().left(10);
    s.ThousandSeparator = FirstChar(system.groupSeparator());
    s.DecimalSeparator = FirstChar(system.decimalPoint());
    return s;
}

DateTimeFormatSettings SystemDateTimeFormat() {
    const QLocale system = QLocale::system();
    DateTimeFormatSettings s;
    s.ShortDateFormat = system.dateFormat(QLocale::ShortFormat);
    s.LongDateFormat = system.dateFormat(QLocale::LongFormat);
    // The separators are fixed rather than read from the system; they replace '/' and ':' only
    // when FormatDateTime writes a format.
    s.DateSeparator = u'/';
    s.TimeSeparator = u':';
    s.TimeAMString = system.amText();
    s.TimePMString = system.pmText();
    s.ShortTimeFormat = system.timeFormat(QLocale::ShortFormat);
    s.LongTimeFormat = system.timeFormat(QLocale::LongFormat);
    // Qt numbers months from 1 and weekdays from 1 = Monday, so the lists come out January first
    // and Monday first, as the month - 1 and dayOfWeek - 1 indexes in FormatDateTime expect.
    for (int m = 1; m <= 12; ++m) {
        s.ShortMonthNames << system.monthName(m, QLocale::ShortFormat);
        s.LongMonthNames << system.monthName(m, QLocale::LongFormat);
    }
    for (int d = 1; d <= 7; ++d) {
        s.ShortDayNames << system.dayName(d, QLocale::ShortFormat);
        s.LongDayNames << system.dayName(d, QLocale::LongFormat);
    }
    return s;
}

// The amount with its decimals and separators, without sign; locale-free.
QString FormatAmount(double amount, const NumberFormatSettings& s) {
    // QString::number always writes '.', so the storage's separators are put in by hand
    // afterwards; 1234567.891 with 2 decimals gives "1234567.89".
    const QString plain = QString::number(qAbs(amount), 'f', s.CurrencyDecimals);
    const qsizetype dot = plain.indexOf(u'.');
    const QString whole = dot < 0 ? plain : plain.first(dot);
    QString grouped;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        // A separator goes before each digit that has a multiple of three digits after it: for
        // "1234567" (size 7) before i = 1 and i = 4, giving "1 234 567" with a blank as separator.
        if (i > 0 && (whole.size() - i) % 3 == 0 && !s.ThousandSeparator.isNull())
            grouped += s.ThousandSeparator;
        grouped += whole.at(i);
    }
    // With 0 decimals QString::number writes no '.', so no decimal separator is added either.
    if (dot >= 0) grouped += s.DecimalSeparator + plain.sliced(dot + 1);
    return grouped;
}

// Windows currency patterns: "$" stands for the currency text, "1" for the amount.
QString CurrencyPattern(double amount, const NumberFormatSettings& s) {
    static const char* const positive[] = {"$1", "1$", "$ 1", "1 $"};
    static const char* const negative[] = {"($1)", "-$1",  "$-1",   "$1-",  "(1$)", "-1$",
                                           "1-$",  "1$-",  "-1 $",  "-$ 1", "1 $-", "$ 1-",
                                           "$ -1", "1- $", "($ 1)", "(1 $)"};
    // The modulo keeps any stored format number inside the tables, so NegCurrFormat 17 uses entry
    // 1; zero counts as positive.
    if (amount < 0) return QString::fromLatin1(negative[s.NegCurrFormat % 16]);
    return QString::fromLatin1(positive[s.CurrencyFormat % 4]);
}

QString FormatCurrency(double amount, const NumberFormatSettings& s) {
    QString result;
    // Only the pattern's own characters are scanned, so a '$' or '1' in the currency text or the
    // amount is copied as it is. With format 3, "€", a no-break space and '.', 1234.5 gives "1
    // 234.50 €".
    for (QChar c : CurrencyPattern(amount, s)) {
        if (c == u'$')
            result += s.CurrencyString;
        else if (c == u'1')
            result += FormatAmount(amount, s);
        else
            result += c;
    }
    return result;
}

// A date-time in a format of Qt's syntax, with the storage's own names and texts.
QString FormatDateTime(const QDateTime& value, const QString& format,
                       const DateTimeFormatSettings& s) {
    const QDate date = value.date();
    const QTime time = value.time();
    // An index outside the list, as with a list shorter than 12 or 7 names, gives an empty name
    // instead of failing.
    auto name = [](const QStringList& names, int index) {
        return index >= 0 && index < names.size() ? names.at(index) : QString();
    };
    auto padded = [](int n, int width) { return QString::number(n).rightJustified(width, u'0'); };
    // Any "ap", in any case, switches 'h' to the 12-hour clock for the whole format.
    const bool twelveHour = format.contains(u"ap", Qt::CaseInsensitive);
    QString out;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        // A run counts the same character repeated; each branch consumes the whole run, so "dddd"
        // gives one long day name, not four days.
        qsizetype run = 1;
        while (i + run < format.size() && format.at(i + run) == c)
            ++run;
        if (c == u'\'') { // quoted text
            // Text between single quotes is copied without interpretation; an unclosed quote takes
            // the rest of the format.
            const qsizetype close = format.indexOf(u'\'', i + 1);
            const qsizetype end = close < 0 ? format.size() : close;
            out += format.sliced(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        // (hour + 11) % 12 + 1 maps 0 to 12, 12 to 12 and 13 to 1.
        const int hour = twelveHour ? (time.hour() + 11) % 12 + 1 : time.hour();
        if (c == u'd') {
            if (run >= 4)
                out += name(s.LongDayNames, date.dayOfWeek() - 1);
            else if (run == 3)
                out += name(s.ShortDayNames, date.dayOfWeek() - 1);
            else
                out += padded(date.day(), int(run));
        } else if (c == u'M') {
            if (run >= 4)
                out += name(s.LongMonthNames, date.month() - 1);
            else if (run == 3)
                out += name(s.ShortMonthNames, date.month() - 1);
            else
                out += padded(date.month(), int(run));
        } else if (c == u'y') {
            // Four or more 'y' give the year padded to 4 digits, fewer give its last two: 2024
            // with "yy" or "yyy" gives "24".
            out += run >= 4 ? padded(date.year(), 4) : padded(date.year() % 100, 2);
        } else if (c == u'h' || c == u'H') {
            // 'H' stays on the 24-hour clock even in a format with "ap".
            out += padded(c == u'H' ? time.hour() : hour, run >= 2 ? 2 : 1);
        } else if (c == u'm') {
            out += padded(time.minute(), run >= 2 ? 2 : 1);
        } else if (c == u's') {
            out += padded(time.second(), run >= 2 ? 2 : 1);
        } else if ((c == u'a' || c == u'A') && i + 1 < format.size() &&
                   format.at(i + 1).toLower() == u'p') {
            // Exactly two characters are consumed whatever the run, and the AM/PM texts come from
            // the storage, not from the locale.
            out += time.hour() < 12 ? s.TimeAMString : s.TimePMString;
            i += 2;
            continue;
        } else if (c == u'/') {
            // Each '/' or ':' becomes the storage's separator, repeated as often as it is in the
            // format.
            out += QString(run, s.DateSeparator);
        } else if (c == u':') {
            out += QString(run, s.TimeSeparator);
        } else {
            out += QString(run, c);
        }
        i += run;
    }
    return out;
}

} // namespace

NumberFormatSettings& ProcessNumberFormat() {
    // Function-local static: built from the system on the first call, then the single copy that
    // every storage loads from and applies to.
    static NumberFormatSettings settings = SystemNumberFormat();
    return settings;
}

DateTimeFormatSettings& ProcessDateTimeFormat() {
    static DateTimeFormatSettings settings = SystemDateTimeFormat();
    return settings;
}

void TLocaleStorage::SetSysDefault(bool value) {
    // True first copies the process settings and rebuilds the preview; false leaves the settings
    // as they are.
    if (value) LoadFromProcess();
    sysDefault_ = value;
}

void TLocaleStorage::Loaded() {
    // Cleared before RefreshPreview because the currency preview is skipped while loading_ is
    // true.
    loading_ = false;
    // Customised clears the flag on any setter call, so a storage changed during loading imposes
    // its settings here.
    if (!sysDefault_) ApplyToProcess();
    RefreshPreview();
}

void TLocaleStorage::Customised() {
    // Any setter leaves the system default, so that a later Loaded imposes the storage's settings
    // on the process.
    sysDefault_ = false;
    RefreshPreview();
}

TCurrencyStorage::TCurrencyStorage() {
    // No preview is built here: RefreshPreview returns early while loading_ is true, and text_
    // stays empty until Loaded.
    LoadFromProcess();
    text_.clear();
}

void TCurrencyStorage::SetCurrencyString(const QString& value) {
    settings_.CurrencyString = value.left(10);
    Customised();
}

void TCurrencyStorage::SetCurrencyFormat(quint8 value) {
    // Unlike the date-time setters, each currency setter counts as customised even when it stores
    // the value already held.
    settings_.CurrencyFormat = value;
    Customised();
}

void TCurrencyStorage::SetNegCurrFormat(quint8 value) {
    settings_.NegCurrFormat = value;
    Customised();
}

void TCurrencyStorage::SetThousandSeparator(QChar value) {
    settings_.ThousandSeparator = value;
    Customised();
}

void TCurrencyStorage::SetDecimalSeparator(QChar value) {
    settings_.DecimalSeparator = value;
    Customised();
}

void TCurrencyStorage::SetCurrencyDecimals(quint8 value) {
    settings_.CurrencyDecimals = value;
    Customised();
}

void TCurrencyStorage::SetValue(double value) {
    value_ = value;
    RefreshPreview();
}

void TCurrencyStorage::RefreshPreview() {
    // While loading, setter calls build no preview; Loaded builds it once.
    if (loading_) return;
    text_ = FormatCurrency(value_, settings_);
}

void TCurrencyStorage::LoadFromProcess() {
    settings_ = ProcessNumberFormat();
    RefreshPreview();
}

void TCurrencyStorage::ApplyToProcess() {
    ProcessNumberFormat() = settings_;
    // The C numeric format is imposed only with '.' as decimal separator; another separator leaves
    // the C and Qt locales untouched, and nothing restores them later.
    if (settings_.DecimalSeparator == u'.') ImposeCNumericFormat();
}

TDateTimeStorage::TDateTimeStorage() : value_(QDateTime::currentDateTime()) {
    // Unlike the currency storage, the preview is built at once, from the current time, since this
    // RefreshPreview has no loading_ check.
    LoadFromProcess();
}

template <typename T> void TDateTimeStorage::SetIfChanged(T& field, const T& value) {
    // Setting a field to the value it already holds neither marks the storage customised nor
    // rebuilds the preview.
    if (field == value) return;
    field = value;
    Customised();
}

void TDateTimeStorage::SetShortDateFormat(const QString& v) {
    SetIfChanged(settings_.ShortDateFormat, v);
}
void TDateTimeStorage::SetLongDateFormat(const QString& v) {
    SetIfChanged(settings_.LongDateFormat, v);
}
void TDateTimeStorage::SetDateSeparator(QChar v) {
    SetIfChanged(settings_.DateSeparator, v);
}
void TDateTimeStorage::SetTimeSeparator(QChar v) {
    SetIfChanged(settings_.TimeSeparator, v);
}
void TDateTimeStorage::SetTimeAMString(const QString& v) {
    SetIfChanged(settings_.TimeAMString, v);
}
void TDateTimeStorage::SetTimePMString(const QString& v) {
    SetIfChanged(settings_.TimePMString, v);
}
void TDateTimeStorage::SetShortTimeFormat(const QString& v) {
    SetIfChanged(settings_.ShortTimeFormat, v);
}
void TDateTimeStorage::SetLongTimeFormat(const QString& v) {
    SetIfChanged(settings_.LongTimeFormat, v);
}
// A change to a name list always counts as a custom change.
void TDateTimeStorage::SetShortMonthNames(const QStringList& v) {
    settings_.ShortMonthNames = v;
    Customised();
}
void TDateTimeStorage::SetLongMonthNames(const QStringList& v) {
    settings_.LongMonthNames = v;
    Customised();
}
void TDateTimeStorage::SetShortDayNames(const QStringList& v) {
    settings_.ShortDayNames = v;
    Customised();
}
void TDateTimeStorage::SetLongDayNames(const QStringList& v) {
    settings_.LongDayNames = v;
    Customised();
}

void TDateTimeStorage::SetValue(const QDateTime& value) {
    value_ = value;
    RefreshPreview();
}

void TDateTimeStorage::RefreshPreview() {
    // The preview pairs the short date format with the long time format, joined by a blank.
    textDate_ = FormatDateTime(value_, settings_.ShortDateFormat, settings_);
    textTime_ = FormatDateTime(value_, settings_.LongTimeFormat, settings_);
    text_ = textDate_ + u' ' + textTime_;
}

void TDateTimeStorage::LoadFromProcess() {
    settings_ = ProcessDateTimeFormat();
    RefreshPreview();
}

void TDateTimeStorage::ApplyToProcess() {
    // Only the process copy changes; no C or Qt locale setting is touched for dates.
    ProcessDateTimeFormat() = settings_;
}

void LoadSysNum(TCurrencyStorage& storage) {
    // Each setter marks the storage customised, so Loaded then imposes these values and, with '.'
    // as decimal separator, the C numeric format; while still loading, their order is of no
    // consequence because no preview is built before Loaded.
    storage.SetDecimalSeparator(u'.');
    storage.SetThousandSeparator(QChar(0x00A0));
    storage.SetCurrencyString(QStringLiteral("€"));
    storage.SetCurrencyFormat(3);
    storage.SetNegCurrFormat(8);
    storage.SetCurrencyDecimals(2);
    storage.Loaded();
}
