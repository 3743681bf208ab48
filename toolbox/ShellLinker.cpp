#include "toolbox/ShellLinker.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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

// A target without "/" is a program name for the desktop to find through PATH.
bool IsBareName(const QString& target) {
    return !target.contains(u'/');
}

bool CreateLink(const QString& name, const QString& folder, const QString& target,
                const QString& description, const QString& arguments, const QString& iconFile,
                TLinkStyle style) {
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

    QString exec =
        QuoteExecArgument(IsBareName(target) ? target : QFileInfo(target).absoluteFilePath());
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

    QSaveFile file(shortcutPath);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const QByteArray bytes = entry.toUtf8();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) return false;
    // Desktop launchers must be executable for file managers to run them.
    QFile::setPermissions(shortcutPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                            QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                            QFile::ExeOther);
    return true;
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
