/*
 * Replaces text and "§n" markers in message texts and compares text; the marker work is built on
 * ReplaceText.
 */
#include "toolbox/TextHelpers.h"

namespace {

const QString Marker = QStringLiteral("§");

QString RemoveLeftoverMarkers(QString text) {
    // The removal loop stops early once no "§" remains.
    for (int i = 0; i <= 50 && text.contains(Marker); ++i)
        text = ReplaceText(text, Marker + QString::number(i), QString(), false);
    return text;
}

} // namespace

QString ReplaceText(const QString& text, const QString& find, const QString& replacement,
                    bool caseSensitive) {
    // An empty find would match at every position, so the text is returned unchanged.
    if (find.isEmpty()) return text;
    const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    QString result;
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(find, 0, cs); at >= 0; at = text.indexOf(find, from, cs)) {
        result += QStringView(text).sliced(from, at - from);
        result += replacement;
        // The next search starts after the match in the original text, so "aaa" with find "aa"
        // gives one replacement followed by "a".
        from = at + find.size();
    }
    result += QStringView(text).sliced(from);
    return result;
}

QString FormatPlaceholders(const QString& text, const QStringList& values) {
    QString result = text;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QString marker = Marker + QString::number(i);
        // Markers absent from the text are skipped without building a new string.
        if (result.contains(marker)) result = ReplaceText(result, marker, values.at(i), false);
    }
    return RemoveLeftoverMarkers(result);
}

QString FormatPlaceholders(const QString& text, const QString& value) {
    QString result = text;
    if (!value.isEmpty()) result = ReplaceText(result, Marker + u'0', value, false);
    return RemoveLeftoverMarkers(result);
}

bool TextEquals(const QString& a, const QString& b, bool caseSensitive) {
    if (caseSensitive) return a == b;
    return a.toLower() == b.toLower();
}

QChar UpperChar(QChar c) {
    // Subtracting 0x20 maps a to A; every other character, accented letters included, comes back
    // unchanged.
    if (c >= u'a' && c <= u'z') return QChar(c.unicode() - (u'a' - u'A'));
    return c;
}
