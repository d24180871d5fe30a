#pragma once

#include <QDBusArgument>
#include <QDBusConnection>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantMap>

// The desktop portal's GlobalShortcuts interface as it appears on the session bus: its names,
// the shortcut list its calls carry, and the question whether a portal offers it.
namespace tessaro::portal {

inline constexpr char kService[] = "org.freedesktop.portal.Desktop";
inline constexpr char kPath[] = "/org/freedesktop/portal/desktop";
inline constexpr char kGlobalShortcuts[] = "org.freedesktop.portal.GlobalShortcuts";
inline constexpr char kRequest[] = "org.freedesktop.portal.Request";
inline constexpr char kSession[] = "org.freedesktop.portal.Session";

// One entry of the a(sa{sv}) list that BindShortcuts takes and its Response hands back: the id
// and its properties ("description", "preferred_trigger"; back: "trigger_description").
struct Shortcut {
    QString id;
    QVariantMap properties;
};
using ShortcutList = QList<Shortcut>;

QDBusArgument& operator<<(QDBusArgument& argument, const Shortcut& shortcut);
const QDBusArgument& operator>>(const QDBusArgument& argument, Shortcut& shortcut);

// Makes the types of the portal's calls and signals known to QtDBus: before a call or reply
// carries a shortcut list, and before a slot taking an object path is connected (QtDBus refuses
// a slot whose types it cannot name yet).
void RegisterPortalTypes();

// The version of the GlobalShortcuts interface the portal on `bus` offers: 0 when no portal
// answers within `timeoutMs` or it has no such interface. Waits for the answer (a portal that is
// not running yet is started by the bus for it), so it is asked once, at start.
unsigned GlobalShortcutsVersion(const QDBusConnection& bus, int timeoutMs);

}  // namespace tessaro::portal

Q_DECLARE_METATYPE(tessaro::portal::Shortcut)
