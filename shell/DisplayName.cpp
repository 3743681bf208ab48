/*
 * Names the display from the platform and the DISPLAY or WAYLAND_DISPLAY value: X11 values lose
 * their screen number, then every name is mapped to file-name characters and bounded in length.
 */
#include "shell/DisplayName.h"

#include <QCryptographicHash>
#include <QGuiApplication>

namespace {

constexpr qsizetype kMaxNameChars = 40;

// "host:D.S" without ".S"; the local "unix:D" as ":D".
QString X11DisplayWithoutScreen(QString display) {
    // "host:1.2" has its last colon at 4 and its dot at 6, leaving "host:1".
    const qsizetype colon = display.lastIndexOf(u':');
    if (colon < 0) return display;
    const qsizetype dot = display.indexOf(u'.', colon);
    if (dot >= 0) display.truncate(dot);
    // Four characters go and the colon stays: "unix:0" becomes ":0".
    if (display.startsWith(QStringLiteral("unix:"))) display.remove(0, 4);
    return display;
}

QString FitForFileName(const QString& name) {
    QString fit = name;
    for (QChar& c : fit) {
        const char16_t u = c.unicode();
        const bool kept = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') ||
                          (u >= u'0' && u <= u'9') || u == u'.' || u == u':' || u == u'_' ||
                          u == u'-';
        if (!kept) c = u'_';
    }
    // The digest hashes the original name, so names that map to the same text stay apart; 32 hex
    // characters fit within the 40.
    if (fit.size() <= kMaxNameChars) return fit;
    const QByteArray digest =
        QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QString::fromLatin1(digest.first(32));
}

} // namespace

QString DisplayNameFor(const QString& platform, const QString& x11Display,
                       const QString& waylandDisplay) {
    if (platform == u"xcb") return FitForFileName(X11DisplayWithoutScreen(x11Display));
    // Any platform name starting with "wayland" counts as Wayland.
    if (platform.startsWith(u"wayland"))
        return FitForFileName(waylandDisplay.isEmpty() ? QStringLiteral("wayland-0")
                                                       : waylandDisplay);
    return FitForFileName(platform);
}

QString CurrentDisplayName() {
    return DisplayNameFor(QGuiApplication::platformName(), qEnvironmentVariable("DISPLAY"),
                          qEnvironmentVariable("WAYLAND_DISPLAY"));
}
