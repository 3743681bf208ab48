// On Linux, screen readers listen to AT-SPI on the accessibility bus, where Qt's bridge
// publishes the program's accessible objects. Qt 6.4 reports a change of a control's
// description without its new text (it sends the object instead), and Orca speaks a changed
// description only from the text the event carries: the news is therefore sent here, on the
// bridge's own connection and from the object's own path, exactly as the bridge sends its
// events, with the text. A second event, as Qt's own, makes readers that cached the text read
// the real description again.
#include "toolbox/ScreenReaderNews.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QString>
#include <QWidget>

namespace {

// The names the bridge gives its connection and its objects (Qt's atspiadaptor).
const char* const BridgeConnection = "a11y";
const char* const ObjectPathPrefix = "/org/a11y/atspi/accessible/";
const char* const RootPath = "/org/a11y/atspi/accessible/root";

void SendDescriptionChange(QDBusConnection& bus, const QString& path, const QVariant& data) {
    QDBusMessage signal = QDBusMessage::createSignal(
        path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("PropertyChange"));
    QDBusArgument application;
    application.beginStructure();
    application << bus.baseService() << QDBusObjectPath(QString::fromLatin1(RootPath));
    application.endStructure();
    signal << QStringLiteral("accessible-description") << 0 << 0
           << QVariant::fromValue(QDBusVariant(data)) << QVariant::fromValue(application);
    bus.send(signal);
}

} // namespace

void SayToScreenReader(QWidget* control, const QString& text) {
    if (control == nullptr || !QAccessible::isActive()) return;
    SayToScreenReader(QAccessible::queryAccessibleInterface(control), text);
}

void SayToScreenReader(QAccessibleInterface* object, const QString& text) {
    if (object == nullptr || text.isEmpty() || !QAccessible::isActive()) return;
    QDBusConnection bus(QString::fromLatin1(BridgeConnection));
    if (!bus.isConnected()) return;
    const QString path =
        QString::fromLatin1(ObjectPathPrefix) + QString::number(QAccessible::uniqueId(object));
    SendDescriptionChange(bus, path, text);
    SendDescriptionChange(bus, path, QVariant::fromValue(QDBusObjectPath(path)));
}
