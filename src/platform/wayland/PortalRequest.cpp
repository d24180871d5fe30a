/*
 * Turns a portal call, whose result comes later as a signal, into one callback. Send subscribes to
 * the expected Request path, makes the call and moves the subscription if the reply names another
 * path. The Response signal and a failed call both end in Finish, which delivers the answer once
 * and lets the object delete itself.
 */
#include "platform/wayland/PortalRequest.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QUuid>
#include <utility>

#include "platform/wayland/GlobalShortcutsPortal.h"

namespace tessaro {
namespace {

// Also used for a call that got an error or an empty reply, so the caller handles both kinds of
// failure alike.
constexpr unsigned kEnded = 2;

// Where the portal puts the Request of a call with `token` from the connection `sender`
// (":1.42" becomes "1_42").
QString RequestPath(const QString& sender, const QString& token) {
    QString name = sender;
    if (name.startsWith(QLatin1Char(':'))) name.remove(0, 1);
    name.replace(QLatin1Char('.'), QLatin1Char('_'));
    return QString::fromLatin1(portal::kPath) + QStringLiteral("/request/") + name +
           QLatin1Char('/') + token;
}

}  // namespace

PortalRequest::PortalRequest(const QDBusConnection& bus, QObject* owner, Answer answer)
    : QObject(owner), bus_(bus), answer_(std::move(answer)) {}

PortalRequest::~PortalRequest() {
    Listen({});
}

void PortalRequest::Send(const QDBusConnection& bus, const QString& method,
                         const QVariantList& arguments, QVariantMap options, QObject* owner,
                         Answer answer) {
    // Not held by the caller: it goes through deleteLater in Finish, or with owner if that is
    // destroyed first.
    auto* request = new PortalRequest(bus, owner, std::move(answer));
    // Id128 writes the UUID as 32 hex digits without braces or dashes; a dash would not be allowed
    // in a D-Bus object path, where the token ends up.
    const QString token = QStringLiteral("tessaro_") + QUuid::createUuid().toString(QUuid::Id128);
    options.insert(QStringLiteral("handle_token"), token);
    request->Listen(RequestPath(bus.baseService(), token));

    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(portal::kService), QString::fromLatin1(portal::kPath),
        QString::fromLatin1(portal::kGlobalShortcuts), method);
    call.setArguments(QVariantList(arguments) << options);
    // A child of the request, so the watcher dies with it and the lambda cannot run on a deleted
    // request.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), request);
    connect(watcher, &QDBusPendingCallWatcher::finished, request,
            [request](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                // The Response can be handled before this reply; the request is then finished and
                // only awaits its deletion.
                if (request->done_) return;
                const QDBusMessage reply = finished->reply();
                if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
                    request->Finish(kEnded, {});
                    return;
                }
                // A portal older than handle_token chose its own path; its Response may still
                // be ahead.
                const QString path =
                    qvariant_cast<QDBusObjectPath>(reply.arguments().constFirst()).path();
                if (path != request->path_) request->Listen(path);
            });
}

void PortalRequest::Listen(const QString& path) {
    // Any sender: asking the bus who owns the portal's name would wait for its answer.
    const QString request = QString::fromLatin1(portal::kRequest);
    // The old subscription goes first, so at most one path is listened to. An empty path only
    // unsubscribes, which is how Finish and the destructor use it.
    if (!path_.isEmpty())
        bus_.disconnect({}, path_, request, QStringLiteral("Response"), this,
                        SLOT(OnResponse(uint, QVariantMap)));
    path_ = path;
    if (!path_.isEmpty())
        bus_.connect({}, path_, request, QStringLiteral("Response"), this,
                     SLOT(OnResponse(uint, QVariantMap)));
}

void PortalRequest::OnResponse(uint response, const QVariantMap& results) {
    Finish(response, results);
}

void PortalRequest::Finish(unsigned response, const QVariantMap& results) {
    // Whichever of Response and failed call comes first wins; a later one is dropped.
    if (done_) return;
    done_ = true;
    Listen({});
    // Deletion waits for the event loop, so answer_ still exists while it runs. It is called last,
    // with done_ set and the signal disconnected, because it may send further requests, as the
    // callbacks in PortalShortcuts do.
    deleteLater();
    answer_(response, results);
}

}  // namespace tessaro
