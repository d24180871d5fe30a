/*
 * Teaches QtDBus to carry the portal's shortcut entries and asks the bus which version of the
 * interface is there. The two operators define the wire form that RegisterPortalTypes hands to
 * QtDBus.
 */
#include "platform/wayland/GlobalShortcutsPortal.h"

#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace tessaro::portal {

// The structure must come out as (sa{sv}), id first; operator>> reads in the same order, so both
// change together.
QDBusArgument& operator<<(QDBusArgument& argument, const Shortcut& shortcut) {
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, Shortcut& shortcut) {
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

void RegisterPortalTypes() {
    qRegisterMetaType<QDBusObjectPath>();
    // The list's signature is built from its element's, so Shortcut needs registering as well as
    // ShortcutList.
    qDBusRegisterMetaType<Shortcut>();
    qDBusRegisterMetaType<ShortcutList>();
}

unsigned GlobalShortcutsVersion(const QDBusConnection& bus, int timeoutMs) {
    if (!bus.isConnected()) return 0;
    QDBusMessage get = QDBusMessage::createMethodCall(
        QString::fromLatin1(kService), QString::fromLatin1(kPath),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QString::fromLatin1(kGlobalShortcuts) << QStringLiteral("version");
    // Blocks without running the event loop: nothing of the program runs meanwhile.
    const QDBusMessage reply = bus.call(get, QDBus::Block, timeoutMs);
    // A timeout or a missing service or interface comes back as an error message, and so counts as
    // 0.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return 0;
    return qvariant_cast<QDBusVariant>(reply.arguments().constFirst()).variant().toUInt();
}

}  // namespace tessaro::portal
