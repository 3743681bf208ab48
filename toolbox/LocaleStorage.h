// Regional format settings held by the program (number and currency, or date and time)
// that, unless they follow the system default, are imposed on the whole process once, at
// the end of loading, and stay in force for the rest of the run.
//
// The program never converts numbers through the C/C++ locale or the system's QLocale:
// its conversions are explicit and always use ".". The number storage of the toolbox
// (Sys_Num, see LoadSysNum) still fixes the process to the C numeric format (setlocale
// LC_NUMERIC "C" and the C QLocale as default) so that no library code run in the process
// can pick up another decimal separator either. Nothing on Linux changes these settings
// behind the program's back while it runs, so they need no guard against refreshes.
#pragma once

#include <QChar>
#include <QDateTime>
#include <QString>
#include <QStringList>

// The process-wide number and currency settings (Windows numbering of the formats:
// CurrencyFormat 0 "€1", 1 "1€", 2 "€ 1", 3 "1 €"; NegCurrFormat 0 to 15, e.g. 8 "-1 €").
struct NumberFormatSettings {
    QString CurrencyString;
    quint8 CurrencyFormat = 0;
    quint8 NegCurrFormat = 0;
    QChar ThousandSeparator;
    QChar DecimalSeparator;
    quint8 CurrencyDecimals = 2;
};

// The process-wide date and time settings; formats in Qt's date-time format syntax.
struct DateTimeFormatSettings {
    QString ShortDateFormat;
    QString LongDateFormat;
    QChar DateSeparator;
    QChar TimeSeparator;
    QString TimeAMString;
    QString TimePMString;
    QString ShortTimeFormat;
    QString LongTimeFormat;
    QStringList ShortMonthNames; // 12
    QStringList LongMonthNames;  // 12
    QStringList ShortDayNames;   // 7, Monday first
    QStringList LongDayNames;    // 7, Monday first
};

// The settings in force; taken from the system's regional settings on first use.
NumberFormatSettings& ProcessNumberFormat();
DateTimeFormatSettings& ProcessDateTimeFormat();

class TLocaleStorage {
public:
    virtual ~TLocaleStorage() = default;

    bool SysDefault() const { return sysDefault_; }
    // True reloads every setting from the process; false only marks the settings as own.
    void SetSysDefault(bool value);
    // Preview of the sample value in the storage's own settings.
    QString Text() const { return text_; }

    // End of loading: a storage that does not follow the system default imposes its
    // settings on the process.
    void Loaded();

protected:
    virtual void RefreshPreview() = 0;
    virtual void LoadFromProcess() = 0;
    virtual void ApplyToProcess() = 0;
    // A format setting was changed by the program.
    void Customised();

    bool loading_ = true;
    QString text_;

private:
    bool sysDefault_ = true;
};

class TCurrencyStorage : public TLocaleStorage {
public:
    TCurrencyStorage();

    QString CurrencyString() const { return settings_.CurrencyString; }
    void SetCurrencyString(const QString& value); // at most 10 characters, the rest is cut
    quint8 CurrencyFormat() const { return settings_.CurrencyFormat; }
    void SetCurrencyFormat(quint8 value);
    quint8 NegCurrFormat() const { return settings_.NegCurrFormat; }
    void SetNegCurrFormat(quint8 value);
    QChar ThousandSeparator() const { return settings_.ThousandSeparator; }
    void SetThousandSeparator(QChar value);
    QChar DecimalSeparator() const { return settings_.DecimalSeparator; }
    void SetDecimalSeparator(QChar value);
    quint8 CurrencyDecimals() const { return settings_.CurrencyDecimals; }
    void SetCurrencyDecimals(quint8 value);
    double Value() const { return value_; }
    void SetValue(double value);

protected:
    void RefreshPreview() override;
    void LoadFromProcess() override;
    void ApplyToProcess() override;

private:
    NumberFormatSettings settings_;
    double value_ = 0;
};

class TDateTimeStorage : public TLocaleStorage {
public:
    TDateTimeStorage();

    const DateTimeFormatSettings& Settings() const { return settings_; }
    void SetShortDateFormat(const QString& value);
    void SetLongDateFormat(const QString& value);
    void SetDateSeparator(QChar value);
    void SetTimeSeparator(QChar value);
    void SetTimeAMString(const QString& value);
    void SetTimePMString(const QString& value);
    void SetShortTimeFormat(const QString& value);
    void SetLongTimeFormat(const QString& value);
    void SetShortMonthNames(const QStringList& value);
    void SetLongMonthNames(const QStringList& value);
    void SetShortDayNames(const QStringList& value);
    void SetLongDayNames(const QStringList& value);
    QDateTime Value() const { return value_; }
    void SetValue(const QDateTime& value);

    QString TextDate() const { return textDate_; }
    QString TextTime() const { return textTime_; }

protected:
    void RefreshPreview() override;
    void LoadFromProcess() override;
    void ApplyToProcess() override;

private:
    template <typename T> void SetIfChanged(T& field, const T& value);

    DateTimeFormatSettings settings_;
    QDateTime value_;
    QString textDate_;
    QString textTime_;
};

// The toolbox's number storage as the program sets it up: decimal separator ".",
// thousands separator the no-break space, currency "€" after the amount and a blank
// (format 3), negative amounts "-1 €" (format 8), 2 decimals; then loaded, which imposes
// these settings (and the C numeric format) on the process.
void LoadSysNum(TCurrencyStorage& storage);
