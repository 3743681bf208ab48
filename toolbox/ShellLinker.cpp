#include "toolbox/ShellLinker.h"

#include "toolbox/WholeFile.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

bool HasControlCharacter(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) return true;
    return false;
}

// The escapes of a Desktop Entry string value; a leading blank is kept with "\s".
QString EscapeValue(const QString& text) {
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c == u' ' && i == 0)
            out += QStringLiteral("\\s");
        else
            out += c;
    }
    return out;
}

// One Exec argument: always double-quoted, with '"', '`', '$' and '\' escaped inside the
// quotes and '%' doubled so it is never read as a field code.
QString QuoteExecArgument(const QString& argument) {
    QString out = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            out += u'\\';
        else if (c == u'%')
            out += u'%';
        out += c;
    }
    out += u'"';
    return out;
}

// The start of the Exec line: the program, quoted. Launchers look the program up by the
// Exec line's first word as written, before "%%" becomes "%", so a path holding '%' is
// never found there; such a program is started through the shell instead, which gets the
// path (its "%%" by then turned back into '%') as its $0 and runs it with the arguments.
QString ProgramPart(const QString& program) {
    if (!program.contains(u'%')) return QuoteExecArgument(program);
    return QStringLiteral("/bin/sh -c ") + QuoteExecArgument(QStringLiteral("exec \"$0\" \"$@\"")) +
           u' ' + QuoteExecArgument(program);
}

// A target without "/" is a program name for the desktop to find through PATH.
bool IsBareName(const QString& target) {
    return !target.contains(u'/');
}

bool CreateLink(const QString& name, const QString& folder, const QString& target,
                const QString& description, const QString& arguments, const QString& iconFile,
                LinkStyle style) {
    const QString path = ShortcutPath(folder, name);
    if (path.isEmpty() || target.isEmpty()) return false;
    if (IsBareName(target))
        return CreateShellLink(path, target, description, style, 0, 0,
                               iconFile.isEmpty() ? target : iconFile, arguments, QString());
    const QFileInfo targetInfo(target);
    const QString program = targetInfo.absoluteFilePath();
    return CreateShellLink(path, program, description, style, 0, 0,
                           iconFile.isEmpty() ? program : iconFile, arguments,
                           targetInfo.absolutePath() + u'/');
}

} // namespace

bool ShortcutExists(const QString& path) {
    struct stat st {};
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &st) == 0 &&
           S_ISREG(st.st_mode);
}

QString ShortcutPath(const QString& folder, const QString& name) {
    if (folder.isEmpty() || name.isEmpty() || name.contains(u'/') || name == u"." || name == u"..")
        return {};
    return folder + (folder.endsWith(u'/') ? QString() : QStringLiteral("/")) + name +
           QStringLiteral(".desktop");
}

bool CreateShellLink(const QString& shortcutPath, const QString& target, const QString& description,
                     int linkStyle, quint16 /*hotKey*/, int /*iconNumber*/, const QString& iconFile,
                     const QString& arguments, const QString& workingFolder) {
    const QString name = QFileInfo(shortcutPath).completeBaseName();
    for (const QString* text : {&target, &description, &iconFile, &arguments, &workingFolder})
        if (HasControlCharacter(*text)) return false;
    if (name.isEmpty() || HasControlCharacter(name) || target.isEmpty()) return false;

    QString exec = ProgramPart(IsBareName(target) ? target : QFileInfo(target).absoluteFilePath());
    if (linkStyle == LinkMinimized) exec += QStringLiteral(" --minimized");
    if (!arguments.isEmpty()) exec += u' ' + QuoteExecArgument(arguments);

    QString entry = QStringLiteral("[Desktop Entry]\nType=Application\n");
    entry += QStringLiteral("Name=") + EscapeValue(name) + u'\n';
    if (!description.isEmpty())
        entry += QStringLiteral("Comment=") + EscapeValue(description) + u'\n';
    entry += QStringLiteral("Exec=") + EscapeValue(exec) + u'\n';
    if (!workingFolder.isEmpty())
        entry += QStringLiteral("Path=") + EscapeValue(workingFolder) + u'\n';
    if (!iconFile.isEmpty()) entry += QStringLiteral("Icon=") + EscapeValue(iconFile) + u'\n';

    // Desktop launchers must be executable for file managers to run them. An entry that is a
    // link is only ever updated in place of a file of the user's own (WholeFile.h).
    return ReplaceWholeFile(shortcutPath, entry.toUtf8(), 0755);
}

bool CreateLinkNormal(const QString& name, const QString& folder, const QString& target,
                      const QString& description, const QString& arguments,
                      const QString& iconFile) {
    return CreateLink(name, folder, target, description, arguments, iconFile, LinkNormal);
}

bool CreateLinkMinimized(const QString& name, const QString& folder, const QString& target,
                         const QString& description, const QString& arguments,
                         const QString& iconFile) {
    return CreateLink(name, folder, target, description, arguments, iconFile, LinkMinimized);
}
