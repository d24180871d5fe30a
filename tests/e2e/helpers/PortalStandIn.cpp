// A stand-in for the desktop portal's GlobalShortcuts on the session bus it is started on (a
// private one: dbus-run-session). CreateSession and BindShortcuts answer through Request objects
// as the portal does, and each call is written to standard output as one line:
//   ready | session <path> | bind <session path> <id>=<trigger> ... | close <session path>
// Lines on standard input make it act:
//   activate <id>         Activated for the newest session
//   activate-closed <id>  Activated for the session closed last (a late one)
// Options: --version N (the interface's version, default 1); --without-shortcuts (a portal
// that lacks the interface). It ends when standard input does.
#include <unistd.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QSocketNotifier>
#include <QStringList>
#include <cstdio>

#include "platform/wayland/GlobalShortcutsPortal.h"

namespace tessaro::portal {
namespace {

// Makes a QString of a constant such as kPath, so that it can be compared and joined with the
// strings Qt D-Bus hands over; Latin-1 is enough because D-Bus names and paths are ASCII.
QString Name(const char* name) {
    return QString::fromLatin1(name);
}

// Flushes after each line: standard output into a pipe is buffered in blocks, and a script waiting
// for the line would otherwise hang.
void Say(const QString& line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

class StandIn : public QDBusVirtualObject {
  public:
    StandIn(unsigned version, bool withShortcuts) : version_(version), with_(withShortcuts) {}

    // Receives the calls for kPath and for the paths below it, so a session needs no object of its
    // own. Each handler sends its own reply and returns true; false leaves it to Qt D-Bus to
    // answer the call with an error.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        QDBusConnection bus(connection);
        const QString call = message.interface() + QLatin1Char('.') + message.member();
        if (call == QLatin1String("org.freedesktop.DBus.Properties.Get")) return Get(message, bus);
        if (call == Name(kGlobalShortcuts) + QStringLiteral(".CreateSession"))
            return CreateSession(message, bus);
        if (call == Name(kGlobalShortcuts) + QStringLiteral(".BindShortcuts"))
            return BindShortcuts(message, bus);
        if (call == Name(kSession) + QStringLiteral(".Close")) {
            // Close is called on the session's own object, so the message's path is the session.
            // newest_ stays as it is, and may name the same session.
            closed_ = message.path();
            Say(QStringLiteral("close ") + closed_);
            bus.send(message.createReply());
            return true;
        }
        return false;
    }
    QString introspect(const QString&) const override { return {}; }

    // The signal comes from the portal's main object, not from the session's: listeners tell
    // sessions apart by the first argument. The timestamp is a fixed 1, as qulonglong because the
    // signature asks for a 64-bit unsigned number.
    void Activate(const QString& session, const QString& id) {
        QDBusMessage activated =
            QDBusMessage::createSignal(Name(kPath), Name(kGlobalShortcuts), "Activated");
        activated << QVariant::fromValue(QDBusObjectPath(session)) << id << qulonglong(1)
                  << QVariantMap();
        QDBusConnection::sessionBus().send(activated);
    }
    QString newest_;
    QString closed_;

  private:
    // Answers only the version of the GlobalShortcuts interface. A missing argument reads as an
    // empty string and so ends in the error too, which is also how a caller learns that the
    // interface is absent. The QDBusVariant is needed because Properties.Get returns a variant,
    // not a bare number.
    bool Get(const QDBusMessage& message, QDBusConnection& bus) {
        const QVariantList arguments = message.arguments();
        if (!with_ || arguments.value(0).toString() != Name(kGlobalShortcuts) ||
            arguments.value(1).toString() != QLatin1String("version"))
            bus.send(
                message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
                                         QStringLiteral("No such interface or property")));
        else
            bus.send(message.createReply(QVariant::fromValue(QDBusVariant(version_))));
        return true;
    }

    // Where the portal puts an object of `kind` named `token` for the caller of `message`.
    static QString PathFor(const QDBusMessage& message, const char* kind, const QString& token) {
        // The caller's unique name without its colon and with dots replaced: ":1.42" becomes
        // "1_42", giving kPath/request/1_42/token. The token must not be empty, since an object
        // path cannot end in a slash.
        QString sender = message.service().mid(1);
        sender.replace(QLatin1Char('.'), QLatin1Char('_'));
        return Name(kPath) + QLatin1Char('/') + QLatin1String(kind) + QLatin1Char('/') + sender +
               QLatin1Char('/') + token;
    }

    // The method's reply names its Request; the Response follows on that object.
    void Answer(const QDBusMessage& message, QDBusConnection& bus, const QVariantMap& options,
                const QVariantMap& results) {
        // The caller can work out this path from its own bus name and token, and so listen for the
        // Response before it makes the call.
        const QString request =
            PathFor(message, "request", options.value(QStringLiteral("handle_token")).toString());
        bus.send(message.createReply(QVariant::fromValue(QDBusObjectPath(request))));
        QDBusMessage response = QDBusMessage::createSignal(request, Name(kRequest), "Response");
        // Code 0 means success; it has to be unsigned to match the signal's signature.
        response << 0u << results;
        bus.send(response);
    }

    bool CreateSession(const QDBusMessage& message, QDBusConnection& bus) {
        // The map arrives still marshalled, hence qdbus_cast; without the argument it is empty.
        const QVariantMap options = qdbus_cast<QVariantMap>(message.arguments().value(0));
        newest_ = PathFor(message, "session",
                          options.value(QStringLiteral("session_handle_token")).toString());
        Say(QStringLiteral("session ") + newest_);
        // The portal's interface passes session_handle as a string, not as an object path, so the
        // QString goes in unwrapped.
        Answer(message, bus, options, {{QStringLiteral("session_handle"), newest_}});
        return true;
    }

    bool BindShortcuts(const QDBusMessage& message, QDBusConnection& bus) {
        const QVariantList arguments = message.arguments();
        const QString session = qvariant_cast<QDBusObjectPath>(arguments.value(0)).path();
        const ShortcutList shortcuts = qdbus_cast<ShortcutList>(arguments.value(1));
        // One word per shortcut, such as "paste=CTRL+v"; a shortcut without a preferred trigger
        // gives "paste=".
        QStringList line{QStringLiteral("bind"), session};
        for (const Shortcut& shortcut : shortcuts)
            line << shortcut.id + QLatin1Char('=') +
                        shortcut.properties.value(QStringLiteral("preferred_trigger")).toString();
        Say(line.join(QLatin1Char(' ')));
        // Options are the fourth argument, after the parent window. The list goes back just as it
        // came, so each requested shortcut counts as bound.
        Answer(message, bus, qdbus_cast<QVariantMap>(arguments.value(3)),
               {{QStringLiteral("shortcuts"), QVariant::fromValue(shortcuts)}});
        return true;
    }

    unsigned version_;
    bool with_;
};

}  // namespace
}  // namespace tessaro::portal

int main(int argc, char** argv) {
    using namespace tessaro::portal;
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const int versionAt = arguments.indexOf(QStringLiteral("--version"));
    // Index 0 is the program's name, so a found option is above 0 and an absent one gives -1. A
    // missing or non-numeric value becomes version 0.
    const unsigned version = versionAt > 0 ? arguments.value(versionAt + 1).toUInt() : 1;
    // Qt D-Bus can send a custom type such as ShortcutList only once it is registered, so this
    // precedes any call.
    RegisterPortalTypes();
    StandIn standIn(version, !arguments.contains(QStringLiteral("--without-shortcuts")));
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The object goes up before the name, so whoever sees the name appear finds the object already
    // there. SubPath is what brings calls on session paths to it.
    if (!bus.registerVirtualObject(Name(kPath), &standIn, QDBusConnection::SubPath) ||
        !bus.registerService(Name(kService))) {
        std::fprintf(stderr, "portal_stand_in: the portal's name or object is taken\n");
        return 1;
    }
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    // Holds the unfinished end of the input between reads: "activate pa" waits here until "ste"
    // and its newline arrive.
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, &application, [&] {
        char buffer[4096];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        // End of input and a read error both end the program.
        if (got <= 0) {
            QCoreApplication::quit();
            return;
        }
        pending.append(buffer, static_cast<int>(got));
        for (int end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            const QStringList words =
                QString::fromUtf8(pending.left(end)).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            pending.remove(0, end + 1);
            // Lines without exactly two words are skipped, so an id cannot contain a space.
            if (words.size() != 2) continue;
            if (words[0] == QLatin1String("activate")) standIn.Activate(standIn.newest_, words[1]);
            if (words[0] == QLatin1String("activate-closed"))
                standIn.Activate(standIn.closed_, words[1]);
        }
    });
    // Said only once the name is held; calls that arrive before the event loop starts wait in the
    // connection.
    Say(QStringLiteral("ready"));
    return QCoreApplication::exec();
}
