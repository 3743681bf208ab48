// Fuzz target of the check of a skin's style sheet: any text must either be refused, with a
// reason, or keep the check's promises, verified here independently of its grammar: bounded
// size, printable ASCII only, no escape, quote, comment, path or rich text, no whole word that
// names a file or a widget property, only allowed property names, blocks never nested and
// parentheses at most two deep, every number plain and bounded. Built for libFuzzer with clang
// (-DPIVELLA_FUZZ=ON); the replay test runs the same function over a corpus and the hostile sheets
// it lists.
#include "ui/skins/SkinSheetCheck.h"

#include <QByteArrayView>
#include <QRegularExpression>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

// Every name before a ':' at brace depth 1 and parenthesis depth 0 is a property name.
void RequireOnlyLookProperties(const QString& sheet) {
    static const QRegularExpression look(QStringLiteral(
        "^(color|background(-color)?|alternate-background-color|selection(-background)?-color|"
        "border(-(top|right|bottom|left))?(-(color|style|width))?|border-radius|"
        "border-(top|bottom)-(left|right)-radius|(padding|margin)(-(top|right|bottom|left))?|"
        "font(-(family|size|style|weight))?)$"));
    int braces = 0, parens = 0;
    qsizetype nameStart = -1;
    for (qsizetype i = 0; i < sheet.size(); ++i) {
        const QChar c = sheet[i];
        if (c == u'{') {
            Require(++braces == 1);
            nameStart = i + 1;
        } else if (c == u'}') {
            Require(--braces == 0 && parens == 0);
        } else if (c == u'(') {
            Require(braces == 1 && ++parens <= MaxSkinSheetParenDepth);
        } else if (c == u')') {
            Require(--parens >= 0);
        } else if (c == u';' && braces == 1) {
            nameStart = i + 1;
        } else if (c == u':' && braces == 1 && parens == 0 && nameStart >= 0) {
            Require(look.match(sheet.mid(nameStart, i - nameStart).trimmed()).hasMatch());
            nameStart = -1;
        }
    }
    Require(braces == 0 && parens == 0);
}

// No whole word (a run of letters and digits, in any case) names a file or a widget property:
// "url", "image", "icon", "qproperty", or "file" followed by a colon.
void RequireNoFileOrPropertyWord(const QString& sheet) {
    static const QRegularExpression word(QStringLiteral("[A-Za-z0-9]+"));
    for (auto it = word.globalMatch(sheet); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString lower = match.captured().toLower();
        const bool colonFollows =
            match.capturedEnd() < sheet.size() && sheet[match.capturedEnd()] == u':';
        Require(lower != u"url" && lower != u"image" && lower != u"icon" && lower != u"qproperty");
        Require(lower != u"file" || !colonFollows);
    }
}

// Every number is a plain decimal of at most 1000 in size (the largest bound: a font weight),
// never written with an exponent, and no word Qt reads as a number (nan, inf) is left.
void RequireBoundedNumbers(const QString& sheet) {
    static const QRegularExpression number(
        QStringLiteral("(?<![A-Za-z0-9_#.-])[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
    for (auto it = number.globalMatch(sheet); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        bool read = false;
        const double value = match.captured().toDouble(&read);
        Require(read && value >= -1000 && value <= 1000);
        const qsizetype end = match.capturedEnd();
        if (end + 1 < sheet.size() && (sheet[end] == u'e' || sheet[end] == u'E'))
            Require(!sheet[end + 1].isDigit() && sheet[end + 1] != u'+' && sheet[end + 1] != u'-');
    }
    static const QRegularExpression numberWord(
        QStringLiteral("(?<![A-Za-z0-9_])(?<![A-Za-z0-9_]-)(nan|inf|infinity)(?![A-Za-z0-9_-])"),
        QRegularExpression::CaseInsensitiveOption);
    Require(!numberWord.match(sheet).hasMatch());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString sheet =
        QString::fromUtf8(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    const QString fault = CheckSkinStyleSheet(sheet);
    if (!fault.isEmpty()) return 0;
    Require(sheet.size() <= MaxSkinStyleSheetChars);
    for (QChar c : sheet)
        Require(c == u'\n' || c == u'\t' || (c >= u' ' && c <= u'~'));
    for (const char* banned : {"\\", "<", "/", "\"", "'", "@"})
        Require(!sheet.contains(QLatin1String(banned)));
    RequireNoFileOrPropertyWord(sheet);
    RequireOnlyLookProperties(sheet);
    RequireBoundedNumbers(sheet);
    return 0;
}
