// Marker replacement and name comparison, as tables of cases.
#include "toolbox/TextHelpers.h"

#include <gtest/gtest.h>

namespace {

// Each row gives text, search string, replacement, case sensitivity and expected result. An empty
// search string leaves the text unchanged. Case-insensitive search matches accented capitals too
// ("É" by "é"). An empty replacement deletes the match.
TEST(TextHelpers, ReplaceText) {
    const struct {
        const char* text;
        const char* find;
        const char* replacement;
        bool caseSensitive;
        const char* result;
    } cases[] = {
        {"aAbA", "a", "x", false, "xxbx"},
        {"aAbA", "a", "x", true, "xAbA"},
        {"aaa", "a", "aa", true, "aaaaaa"}, // replacements are not scanned again
        {"abc", "", "x", true, "abc"},
        {"", "a", "x", true, ""},
        {"Élan élan", "é", "e", false, "elan elan"},
        {"one two", "two", "", true, "one "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReplaceText(QString::fromUtf8(c.text), QString::fromUtf8(c.find),
                              QString::fromUtf8(c.replacement), c.caseSensitive),
                  QString::fromUtf8(c.result))
            << c.text << " / " << c.find;
}

// Each marker §N takes value N. A single QString serves as value 0, and an empty one leaves
// nothing behind ("Version ").
TEST(TextHelpers, FormatPlaceholders) {
    EXPECT_EQ(FormatPlaceholders("Version §0", QString("1.0.0.0")), "Version 1.0.0.0");
    EXPECT_EQ(FormatPlaceholders("Version §0", QString()), "Version ");
    // Markers may appear in any order and more than once: "§1 et §0" with {"a","b"} gives "b et
    // a".
    EXPECT_EQ(FormatPlaceholders("§1 et §0", QStringList{"a", "b"}), "b et a");
    EXPECT_EQ(FormatPlaceholders("§0§0", QStringList{"x"}), "xx");
    // §1 is replaced before §10, which then shows value 1 followed by "0".
    const QStringList eleven{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K"};
    // With eleven values, "§10" becomes "B0" rather than "K", because the shorter marker §1 is
    // replaced before §10 is reached.
    EXPECT_EQ(FormatPlaceholders("§10", eleven), "B0");
    // Leftover markers go in ascending order too: "§5" is taken out of "§50".
    EXPECT_EQ(FormatPlaceholders("[§0] [§3] [§50] [§] [§51]", QStringList{"a"}),
              "[a] [] [0] [§] [1]");
    // Text without markers comes back unchanged even when values are given.
    EXPECT_EQ(FormatPlaceholders("no markers", QStringList{"a"}), "no markers");
}

// TextEquals compares whole strings, so a prefix never matches ("a" against "ab"). Without case
// sensitivity it folds accented letters too ("Été" equals "éTÉ").
TEST(TextHelpers, TextEqualsAndUpperChar) {
    EXPECT_TRUE(TextEquals("Pivella", "PIVELLA", false));
    EXPECT_FALSE(TextEquals("Pivella", "PIVELLA", true));
    EXPECT_TRUE(TextEquals(QString::fromUtf8("Été"), QString::fromUtf8("éTÉ"), false));
    EXPECT_FALSE(TextEquals("a", "ab", false));
    const struct {
        char16_t in;
        char16_t out;
    } chars[] = {{u'a', u'A'}, {u'z', u'Z'}, {u'A', u'A'},
                 {u'1', u'1'}, {u'é', u'é'}, {u'{', u'{'}};
    // The rows show that UpperChar raises only 'a' to 'z'. Capitals, digits, 'é' and '{' come back
    // unchanged.
    for (const auto& c : chars)
        EXPECT_EQ(UpperChar(QChar(c.in)), QChar(c.out)) << int(c.in);
}

} // namespace
