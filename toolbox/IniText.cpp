#include "toolbox/IniText.h"

#include <QStringDecoder>
#include <cstring>

namespace {

struct Line {
    qsizetype begin = 0; // first byte of the line
    qsizetype end = 0;   // one past the last byte, line end excluded
    qsizetype next = 0;  // first byte of the next line (or the text's size)
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

QByteArrayView Trimmed(QByteArrayView v) {
    qsizetype b = 0;
    qsizetype e = v.size();
    while (b < e && IsBlank(v[b]))
        ++b;
    while (e > b && IsBlank(v[e - 1]))
        --e;
    return v.sliced(b, e - b);
}

// Walks the text line by line; "\n" ends a line, a "\r" before it belongs to the line end.
class LineReader {
public:
    explicit LineReader(QByteArrayView text) : text_(text) {
        // A UTF-8 byte-order mark is not part of the first line.
        if (text_.size() >= 3 && std::memcmp(text_.data(), "\xEF\xBB\xBF", 3) == 0) pos_ = 3;
    }
    bool Next(Line& line) {
        if (pos_ >= text_.size()) return false;
        line.begin = pos_;
        const void* nl = std::memchr(text_.data() + pos_, '\n', size_t(text_.size() - pos_));
        if (nl) {
            const qsizetype at = static_cast<const char*>(nl) - text_.data();
            line.next = at + 1;
            line.end = (at > pos_ && text_[at - 1] == '\r') ? at - 1 : at;
        } else {
            line.next = line.end = text_.size();
        }
        pos_ = line.next;
        return true;
    }

private:
    QByteArrayView text_;
    qsizetype pos_ = 0;
};

bool IsAscii(QByteArrayView v) {
    for (char c : v)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Compares names from the file with one wanted name, without regard to case.
class NameMatcher {
public:
    explicit NameMatcher(QStringView wanted)
        : wanted_(wanted.toString()), ascii_(wanted_.toUtf8()) {
        asciiOnly_ = IsAscii(ascii_);
    }
    bool Matches(QByteArrayView stored) const {
        if (asciiOnly_ && IsAscii(stored))
            return stored.size() == ascii_.size() &&
                   qstrnicmp(stored.data(), ascii_.constData(), size_t(stored.size())) == 0;
        // A UTF-8 character takes at most 3 bytes per UTF-16 unit: longer names cannot match.
        if (stored.size() > 3 * wanted_.size()) return false;
        return IniDecode(stored).compare(wanted_, Qt::CaseInsensitive) == 0;
    }

private:
    QString wanted_;
    QByteArray ascii_;
    bool asciiOnly_ = false;
};

// The section name of a "[...]" line, or nullopt for any other line.
std::optional<QByteArrayView> SectionName(QByteArrayView trimmedLine) {
    if (trimmedLine.isEmpty() || trimmedLine[0] != '[') return std::nullopt;
    QByteArrayView inner = trimmedLine.sliced(1);
    const qsizetype close = inner.indexOf(']');
    if (close >= 0) inner = inner.first(close);
    return Trimmed(inner);
}

struct KeyLine {
    QByteArrayView name;  // trimmed
    QByteArrayView value; // trimmed
    qsizetype nameBegin = 0;
};

std::optional<KeyLine> KeyOf(QByteArrayView text, const Line& line) {
    const QByteArrayView whole = text.sliced(line.begin, line.end - line.begin);
    const qsizetype eq = whole.indexOf('=');
    if (eq < 0) return std::nullopt;
    KeyLine k;
    k.name = Trimmed(whole.first(eq));
    k.value = Trimmed(whole.sliced(eq + 1));
    k.nameBegin = k.name.data() - text.data();
    return k;
}

// Where a key is, or where it would go.
struct Place {
    bool keyFound = false;
    Line keyLine;              // the key's line when found
    KeyLine key;               // its parts when found
    bool sectionFound = false; // a matching section exists
    Line lastContent;          // last non-blank line of the first matching section
};

Place Locate(QByteArrayView text, QStringView section, QStringView key) {
    Place place;
    const NameMatcher sectionMatcher(section);
    const NameMatcher keyMatcher(key);
    bool inSection = false;
    bool inFirstSection = false;
    LineReader reader(text);
    Line line;
    while (reader.Next(line)) {
        const QByteArrayView trimmed = Trimmed(text.sliced(line.begin, line.end - line.begin));
        if (const auto name = SectionName(trimmed)) {
            inSection = sectionMatcher.Matches(*name);
            inFirstSection = inSection && !place.sectionFound;
            if (inFirstSection) {
                place.sectionFound = true;
                place.lastContent = line;
            }
            continue;
        }
        if (!inSection) continue;
        if (inFirstSection && !trimmed.isEmpty()) place.lastContent = line;
        if (const auto k = KeyOf(text, line); k && keyMatcher.Matches(k->name)) {
            place.keyFound = true;
            place.keyLine = line;
            place.key = *k;
            return place;
        }
    }
    return place;
}

QByteArray LineEndOf(QByteArrayView text) {
    const qsizetype nl = text.indexOf('\n');
    if (nl > 0 && text[nl - 1] == '\r') return "\r\n";
    return "\n";
}

// True when the last line of a text ending in a line end holds only blanks.
bool EndsWithBlankLine(QByteArrayView text) {
    qsizetype end = text.size() - 1; // the final "\n"
    if (end > 0 && text[end - 1] == '\r') --end;
    const qsizetype begin = text.first(end).lastIndexOf('\n') + 1;
    return Trimmed(text.sliced(begin, end - begin)).isEmpty();
}

bool StartsWith(QByteArrayView bytes, const char* mark) {
    const qsizetype n = qsizetype(std::strlen(mark));
    return bytes.size() >= n && std::memcmp(bytes.data(), mark, size_t(n)) == 0;
}

// A UTF-16 text as UTF-8, or the bytes themselves when they do not start with its mark.
QByteArray FromUtf16(QByteArrayView bytes) {
    const bool little = StartsWith(bytes, "\xFF\xFE");
    if (!little && !StartsWith(bytes, "\xFE\xFF")) return bytes.toByteArray();
    QStringDecoder decoder(little ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                           QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes.sliced(2));
    return text.toUtf8();
}

bool HoldsOnlyText(QByteArrayView bytes) {
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f') return false;
    }
    return true;
}

// Every CR that is not followed by LF ends its line with `eol`.
QByteArray WithLoneCarriageReturnsEnded(QByteArray bytes) {
    qsizetype lone = bytes.indexOf('\r');
    while (lone >= 0 && lone + 1 < bytes.size() && bytes[lone + 1] == '\n')
        lone = bytes.indexOf('\r', lone + 2);
    if (lone < 0) return bytes;
    const QByteArray eol = bytes.contains("\r\n") ? "\r\n" : "\n";
    QByteArray out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r') {
            out.append(bytes[i]);
        } else if (i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            out.append("\r\n");
            ++i;
        } else {
            out.append(eol);
        }
    }
    return out;
}

} // namespace

std::optional<QByteArray> IniEditableText(QByteArrayView bytes) {
    QByteArray text = FromUtf16(bytes);
    if (!HoldsOnlyText(text) || text.startsWith("#!")) return std::nullopt;
    return WithLoneCarriageReturnsEnded(std::move(text));
}

QString IniDecode(QByteArrayView bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) return QString::fromLatin1(bytes);
    return text;
}

std::optional<QByteArray> IniValueBytes(QByteArrayView text, QStringView section, QStringView key) {
    const Place place = Locate(text, section, key);
    if (!place.keyFound) return std::nullopt;
    return place.key.value.toByteArray();
}

QByteArray IniWithValue(QByteArrayView text, QStringView section, QStringView key,
                        QByteArrayView value) {
    const Place place = Locate(text, section, key);
    const QByteArray eol = LineEndOf(text);
    QByteArray out;
    out.reserve(text.size() + section.size() + key.size() + value.size() + 16);
    if (place.keyFound) {
        // Rewrite the key's line, keeping the name as the file spells it.
        out.append(text.first(place.key.nameBegin));
        out.append(place.key.name);
        out.append('=');
        out.append(value);
        out.append(text.sliced(place.keyLine.end));
        return out;
    }
    QByteArray keyLine = key.toUtf8();
    keyLine.append('=');
    keyLine.append(value);
    if (place.sectionFound) {
        // After the last non-blank line of the section, so blank separators stay below.
        const Line& after = place.lastContent;
        out.append(text.first(after.next));
        if (after.next == after.end) out.append(eol); // that line had no line end
        out.append(keyLine);
        out.append(eol);
        out.append(text.sliced(after.next));
        return out;
    }
    out.append(text);
    if (!text.isEmpty()) {
        if (!text.endsWith('\n')) out.append(eol);
        if (!EndsWithBlankLine(out)) out.append(eol); // a blank line between sections
    }
    out.append('[');
    out.append(section.toUtf8());
    out.append(']');
    out.append(eol);
    out.append(keyLine);
    out.append(eol);
    return out;
}
