#include "toolbox/IniFile.h"

#include "toolbox/IniText.h"
#include "toolbox/WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <optional>
#include <sys/stat.h>

namespace {

// A settings file is a few hundred bytes; anything far beyond that is not ours to load.
constexpr qint64 MaxSettingsFileBytes = 128 * 1024 * 1024;
// How long a write waits for another copy's write of the same file (a few milliseconds each)
// before it goes on without waiting: a copy stopped in the middle of a write never holds the
// window up for longer.
constexpr int WriteLockWaitMs = 2000;
// Values are read as through a buffer of 2048 characters, its last one the terminator.
constexpr qsizetype MaxValueChars = 2047;

// A plain file the program may write: a value it already holds needs no new copy of the file.
bool IsWritablePlainFile(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode) &&
           (st.st_mode & S_IWUSR) != 0;
}

// Names arrive with their surrounding blanks removed; a name that would break the line
// structure of the file (a line end, a NUL, "=" in a key, "]" in a section) is refused.
bool IsUsableSection(const QString& section) {
    return !section.isEmpty() && !section.contains(u'\n') && !section.contains(u'\r') &&
           !section.contains(QChar(0)) && !section.contains(u']');
}

bool IsUsableKey(const QString& key) {
    return !key.isEmpty() && !key.contains(u'\n') && !key.contains(u'\r') &&
           !key.contains(QChar(0)) && !key.contains(u'=') && !key.startsWith(u'[');
}

bool IsUsableValue(const QString& value) {
    return !value.contains(u'\n') && !value.contains(u'\r') && !value.contains(QChar(0));
}

// True when `path` is the file of the running program itself (a program named like its
// settings file would otherwise have settings appended to it).
bool IsRunningProgram(const QString& path) {
    struct stat file {};
    struct stat program {};
    return ::stat(QFile::encodeName(path).constData(), &file) == 0 &&
           ::stat("/proc/self/exe", &program) == 0 && file.st_dev == program.st_dev &&
           file.st_ino == program.st_ino;
}

void SayNotSettingsOnce(const QString& path) {
    static QString said;
    if (said == path) return;
    said = path;
    QString shown = path;
    for (QChar& c : shown)
        if (c.category() == QChar::Other_Control) c = u'?';
    const QByteArray line = "pivella : " + shown.toUtf8() +
                            " n'est pas un fichier de réglages : il ne sera pas modifié et les "
                            "réglages par défaut servent jusqu'à la fin.\n";
    std::fputs(line.constData(), stderr);
}

// The settings file as it stands.
struct SettingsText {
    WholeFileState state = WholeFileState::Missing; // Failed also for a file that is no text
    QByteArray bytes;                               // the bytes on disk when Read
    QByteArray text;                                // those bytes as IniText edits them
};

// Reads the settings file. A file that is not a settings text (the running program, a
// binary file, a script) is never read nor written: it counts as a file that cannot be
// read, and the user is told once.
SettingsText ReadSettingsText(const QString& path) {
    SettingsText result;
    const WholeFileContents file = ReadWholeFile(path, MaxSettingsFileBytes);
    result.state = file.state;
    if (file.state != WholeFileState::Read) return result;
    std::optional<QByteArray> text = IniEditableText(file.bytes);
    if (!text || IsRunningProgram(path)) {
        SayNotSettingsOnce(path);
        result.state = WholeFileState::Failed;
        return result;
    }
    result.bytes = file.bytes;
    result.text = std::move(*text);
    return result;
}

// The stored value text, or nullopt when the key is missing or the file unreadable.
std::optional<QString> StoredText(const QString& path, const QString& section, const QString& key) {
    const QString s = section.trimmed();
    const QString k = key.trimmed();
    if (s.isEmpty() || k.isEmpty() || path.isEmpty()) return std::nullopt;
    const SettingsText file = ReadSettingsText(path);
    if (file.state != WholeFileState::Read) return std::nullopt;
    const std::optional<QByteArray> bytes = IniValueBytes(file.text, s, k);
    if (!bytes) return std::nullopt;
    // As the profile functions read it: one pair of double quotes around the value is not
    // part of it (SkinFile="/path/Minuit.skn" is the path).
    QByteArrayView value(*bytes);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.sliced(1, value.size() - 2);
    // Decode no more than the characters that can be returned, without splitting a
    // UTF-8 sequence (4 bytes at most for one character).
    qsizetype limit = qMin(value.size(), MaxValueChars * 4);
    while (limit > 0 && limit < value.size() && (uchar(value.at(limit)) & 0xC0) == 0x80)
        --limit;
    QString text = IniDecode(value.first(limit));
    if (text.size() > MaxValueChars) {
        qsizetype cut = MaxValueChars;
        if (text.at(cut - 1).isHighSurrogate()) --cut;
        text.truncate(cut);
    }
    return text;
}

bool HexDigitValue(QChar c, unsigned& digit) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        digit = u - u'0';
    else if (u >= u'a' && u <= u'f')
        digit = u - u'a' + 10;
    else if (u >= u'A' && u <= u'F')
        digit = u - u'A' + 10;
    else
        return false;
    return true;
}

// Hexadecimal digits as a 32-bit pattern.
std::optional<quint32> ParseHex(QStringView digits) {
    if (digits.isEmpty()) return std::nullopt;
    quint64 value = 0;
    for (QChar c : digits) {
        unsigned d = 0;
        if (!HexDigitValue(c, d)) return std::nullopt;
        value = value * 16 + d;
        if (value > 0xFFFFFFFFu) return std::nullopt;
    }
    return quint32(value);
}

// "0x1F", "$1F", "-$1F", "+12", "-12"; nullopt for anything else.
std::optional<qint32> ParseInteger(QStringView text) {
    if (text.size() > 2 && (text.startsWith(u"0x") || text.startsWith(u"0X"))) {
        const auto hex = ParseHex(text.sliced(2));
        if (!hex) return std::nullopt;
        return qint32(*hex);
    }
    bool negative = false;
    if (!text.isEmpty() && (text[0] == u'-' || text[0] == u'+')) {
        negative = text[0] == u'-';
        text = text.sliced(1);
    }
    if (!text.isEmpty() && text[0] == u'$') {
        const auto hex = ParseHex(text.sliced(1));
        if (!hex) return std::nullopt;
        return qint32(negative ? 0u - *hex : *hex);
    }
    if (text.isEmpty()) return std::nullopt;
    qint64 value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        if (value > qint64(1) << 31) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<qint32>::max()) return std::nullopt;
    return qint32(value);
}

} // namespace

SettingsFile::SettingsFile(const QString& path)
    : path_(path.trimmed().isEmpty() ? QString() : path) {}

QString SettingsFile::ReadString(const QString& section, const QString& key,
                                 const QString& defaultValue) const {
    return StoredText(path_, section, key).value_or(defaultValue);
}

bool SettingsFile::WriteString(const QString& section, const QString& key,
                               const QString& value) const {
    return WriteStrings(section, {{key, value}});
}

bool SettingsFile::WriteStrings(const QString& section, const IniKeyValues& values) const {
    const QString s = section.trimmed();
    if (path_.isEmpty() || !IsUsableSection(s) || values.isEmpty()) return false;
    for (const auto& [key, value] : values)
        if (!IsUsableKey(key.trimmed()) || !IsUsableValue(value)) return false;
    // From the read to the rename, no other copy of the program writes the file: each write
    // starts from what the one before it stored.
    const ReplaceLock lock(path_, WriteLockWaitMs);
    const SettingsText file = ReadSettingsText(path_);
    // A file that is there but cannot be read is never replaced: its lines would be lost.
    if (file.state == WholeFileState::Failed) return false;
    // A file in another encoding or with other line ends is written back whole in the form
    // the program writes (UTF-8), every line kept.
    QByteArray updated = file.text;
    for (const auto& [key, value] : values)
        updated = IniWithValue(updated, s, key.trimmed(), value.toUtf8());
    // Never a file the next read would refuse: every later setting would be lost.
    if (updated.size() > MaxSettingsFileBytes) return false;
    // Values written back unchanged (each start records its mode) leave the file as it is,
    // sparing a rewrite and its waits for the disk.
    if (file.state == WholeFileState::Read && updated == file.bytes && IsWritablePlainFile(path_))
        return true;
    return ReplaceWholeFile(path_, updated);
}

bool SettingsFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const {
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool SettingsFile::WriteBool(const QString& section, const QString& key, bool value) const {
    return WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

qint32 SettingsFile::ReadInteger(const QString& section, const QString& key,
                                 qint32 defaultValue) const {
    const std::optional<QString> text = StoredText(path_, section, key);
    if (!text) return defaultValue;
    return ParseInteger(*text).value_or(defaultValue);
}

bool SettingsFile::WriteInteger(const QString& section, const QString& key, qint32 value) const {
    return WriteString(section, key, QString::number(value));
}

int SettingsFile::RemoveStaleCopies() const {
    return path_.isEmpty() ? 0 : RemoveLeftoverSiblings(path_);
}
