// The texts a paste reads as a number, written as the number text X takes, and the texts it
// refuses.
#include "engine/PastedNumber.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using pivella::ReadPastedNumber;

constexpr const char* kRefused = nullptr;

struct Case {
    const char* text;
    const char* number; // kRefused: the paste is refused
};

template <std::size_t N> void ExpectReads(const Case (&cases)[N]) {
    for (const Case& c : cases) {
        const std::optional<std::string> read = ReadPastedNumber(c.text);
        if (c.number == kRefused)
            EXPECT_FALSE(read.has_value()) << '"' << c.text << "\" read as " << read.value_or("");
        else
            EXPECT_EQ(read.value_or("(refused)"), c.number) << '"' << c.text << '"';
    }
}

TEST(ReadPastedNumber, ReadsPlainNumbers) {
    const Case cases[] = {
        {"12", "12"},
        {"3.5", "3.5"},
        {"3,5", "3.5"},
        {"  -42  ", "-42"},
        {"+7", "7"},
        {"\t0.25\n", "0.25"},
        {".5", "0.5"},
        {"-,5", "-0.5"},
        {"12.", "12."},
        {"1.5E-7", "1.5E-7"},
        {"2e10", "2E10"},
        {"2E+10", "2E10"},
        {"-6,02e23", "-6.02E23"},
        {"007", "007"},
        {"1.79769313486232E308", "1.79769313486232E308"},
        {"6.02E23", "6.02E23"},
        {"6,02E23", "6.02E23"},
        {"1,5E3", "1.5E3"},
        {"0,5", "0.5"},
        {",5", "0.5"},
        {"\r\n 12,50 \r\n", "12.50"},
        {"0", "0"},
        {"-0", "-0"},
        {"1E-300", "1E-300"},
        {"1E-320", "1E-320"},   // a double holds it (not at full precision)
        {"1E99999", "1E99999"}, // read: taking it into X is the overflow
    };
    ExpectReads(cases);
}

TEST(ReadPastedNumber, ReadsNumbersAsPeopleWriteThem) {
    const Case cases[] = {
        // Grouped thousands, the decimal separator last.
        {"1 234,56", "1234.56"},
        {"1\u00A0234,56", "1234.56"}, // no-break space
        {"1\u202F234,56", "1234.56"}, // narrow no-break space
        {"1\u2009234,56", "1234.56"}, // thin space
        {"1'234.56", "1234.56"},
        {"1\u2019234.56", "1234.56"},
        {"1.234,56", "1234.56"},
        {"1,234.56", "1234.56"},
        {"1 234 567,89", "1234567.89"},
        {"1.234.567", "1234567"},
        {"1,234,567", "1234567"},
        {"1.234.567,89", "1234567.89"},
        {"12 345 678", "12345678"},
        {"123 456", "123456"},
        {"1\u00A0000", "1000"},
        {"1\u202F234\u202F567.5", "1234567.5"},
        // A lone separator is decimal, "." or ",".
        {"1,234", "1.234"},
        {"1.234", "1.234"},
        // Currencies, before or after, with or without a blank.
        {"12,50 €", "12.50"},
        {"12,50\u00A0€", "12.50"},
        {"12,50€", "12.50"},
        {"€12.50", "12.50"},
        {"€ 12.50", "12.50"},
        {"$12.50", "12.50"},
        {"£12.50", "12.50"},
        {"CHF 12.50", "12.50"},
        {"CHF12.50", "12.50"},
        {"12.50 CHF", "12.50"},
        {"EUR 1.234,56", "1234.56"},
        {"1,234.56 USD", "1234.56"},
        {"GBP 5", "5"},
        {"Fr. 12.50", "12.50"},
        {"12.50 Fr.", "12.50"},
        {"1'234.50 CHF", "1234.50"},
        // Signs, before or after a leading currency mark.
        {"-€12.50", "-12.50"},
        {"€-12.50", "-12.50"},
        {"+€12.50", "12.50"},
        {"CHF -12.50", "-12.50"},
        {"-12,50 €", "-12.50"},
        {"\u221212,5", "-12.5"}, // the minus sign
        {"\u201312,5", "-12.5"}, // the en dash
        // Negative amounts as bank and accounting exports write them.
        {"12,50-", "-12.50"},
        {"12,50\u2212", "-12.50"},
        {"12,50- €", "-12.50"},
        {"(12,50)", "-12.50"},
        {"(1 234,56 €)", "-1234.56"},
        {"(€12.50)", "-12.50"},
        // Full-width digits and signs become ASCII.
        {"\uFF11\uFF12\uFF13", "123"},
        {"\uFF15", "5"},
        {"\uFF0D\uFF11\uFF0C\uFF15", "-1.5"},
        {"\u3000\uFF11\uFF12\u3000", "12"},
    };
    ExpectReads(cases);
}

TEST(ReadPastedNumber, RefusesWhatIsNotExactlyOneNumber) {
    const Case cases[] = {
        {"", kRefused},
        {"   ", kRefused},
        {"\n\t", kRefused},
        {"-", kRefused},
        {".", kRefused},
        {",", kRefused},
        {"€", kRefused},
        {"()", kRefused},
        {"1.2.3", kRefused},
        {"--5", kRefused},
        {"1E", kRefused},
        {"1E-", kRefused},
        {"E5", kRefused},
        {"1E2.5", kRefused},
        {"abc", kRefused},
        {"12a", kRefused},
        {"3+4", kRefused},
        {"3 + 4", kRefused},
        {"0x1F", kRefused},
        {"inf", kRefused},
        {"nan", kRefused},
        {"\u0663", kRefused},             // an Arabic-Indic digit
        {"\u0661\u0662\u0663", kRefused}, // Arabic-Indic digits
        {"1\u00B2", kRefused},            // a superscript is not a digit
        {"1\n2", kRefused},
        {"1\t234", kRefused},        // two spreadsheet cells
        {"1\n234", kRefused},        // two lines
        {"12 %", kRefused},          // a percentage
        {"12%", kRefused},           // a percentage
        {"12/05/2024", kRefused},    // a date
        {"12.05.2024", kRefused},    // a date
        {"2024-05-12", kRefused},    // a date
        {"CHF 12.\u2013", kRefused}, // a whole price, not a negative one
        {"CHF 12.-", kRefused},
        {"12.-", kRefused},
        {"1 2", kRefused},      // a group of one digit
        {"1 23", kRefused},     // a group of two digits
        {"1 2345", kRefused},   // a group of four digits
        {"1234 567", kRefused}, // a first group of four digits
        {" 1 234 5", kRefused},
        {"1,23,456", kRefused}, // groups of two
        {"1.23,4", kRefused},
        {"1 234'567", kRefused}, // two kinds of grouping marks
        {"1.234 567,8", kRefused},
        {"1,234.567,8", kRefused},
        {"1.234,567.8", kRefused},
        {"0,123 456", kRefused}, // no grouping after the decimal separator
        {"1..5", kRefused},
        {"1  234", kRefused},
        {"'234", kRefused},
        {"12 34", kRefused}, // two numbers
        {"1 234 €5", kRefused},
        {"€12 €", kRefused},
        {"12 € 5", kRefused},
        {"12,50  €", kRefused}, // two blanks
        {"12 50", kRefused},
        {"-12,50-", kRefused},
        {"(-12,50)", kRefused},
        {"(12,50)-", kRefused},
        {"(12,50", kRefused},
        {"12,50)", kRefused},
        {"- 12", kRefused},
        {"\u2212 CHF 1", kRefused},
        {"1E5-", kRefused},
        {"12 EUR EUR", kRefused},
        {"eur 12", kRefused},
        {"\xff", kRefused},     // not UTF-8
        {"1\xc3", kRefused},    // a cut sequence
        {"\xc0\xb1", kRefused}, // an overlong "1"
        {"1E-400", kRefused},   // X would hold 0
        {"-5E-99999", kRefused},
        {"0.000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "1",
         kRefused},
    };
    ExpectReads(cases);
}

TEST(ReadPastedNumber, ReadsZeroWrittenSmall) {
    EXPECT_EQ(ReadPastedNumber("0E-400"), "0E-400");
    EXPECT_EQ(ReadPastedNumber("0.0"), "0.0");
}

// Up to 1,000 characters are read; a longer text is refused whatever it holds.
TEST(ReadPastedNumber, RefusesTextsBeyondTheLengthLimit) {
    const std::string blanks(pivella::PasteLengthLimit - 1, ' ');
    EXPECT_EQ(ReadPastedNumber(blanks + "7"), "7");
    EXPECT_FALSE(ReadPastedNumber(blanks + "77"));
    std::string wide; // 1,000 characters of three bytes each
    for (std::size_t i = 0; i < pivella::PasteLengthLimit - 1; ++i)
        wide += "\u00A0";
    EXPECT_EQ(ReadPastedNumber(wide + "8"), "8");
    EXPECT_FALSE(ReadPastedNumber(wide + "88"));
    EXPECT_FALSE(ReadPastedNumber(std::string(100000, '1')));
}

// The rows that a paste read differently before: what each gives now, and why.
TEST(ReadPastedNumber, ChangedRows) {
    const Case cases[] = {
        // changed: "," grouping before the decimal point (it was refused)
        {"1,234.5", "1234.5"},
        // changed: a blank groups thousands (it was refused)
        {"1 234", "1234"},
        // changed: a trailing minus, as bank exports write negative amounts (it was refused)
        {"5-", "-5"},
        // changed: a full-width digit is normalised to its ASCII digit (it was refused)
        {"\uFF15", "5"},
        // changed: a no-break space groups thousands (it was refused)
        {"1\u00A0000", "1000"},
    };
    ExpectReads(cases);
}

} // namespace
