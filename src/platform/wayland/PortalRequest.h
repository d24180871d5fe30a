#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <functional>

namespace tessaro {

// One call of a GlobalShortcuts method that answers at once with a Request object and later with
// that object's Response signal (the portal's way for anything that may ask the user). Nothing
// waits: the call and its answer arrive through the event loop.
class PortalRequest : public QObject {
    Q_OBJECT
  public:
    // The Response's code (0 done, 1 the user cancelled, 2 otherwise ended; also 2 when the call
    // itself was refused) and its results.
    using Answer = std::function<void(unsigned response, const QVariantMap& results)>;

    // Calls `method` with `arguments` and then `options`, which get a handle_token: the path of
    // the Request follows from it and is listened to before the call goes out, so a quick
    // Response cannot be missed. The request is a child of `owner`: once `owner` is gone, no
    // answer comes.
    static void Send(const QDBusConnection& bus, const QString& method,
                     const QVariantList& arguments, QVariantMap options, QObject* owner,
                     Answer answer);

  private slots:
    void OnResponse(uint response, const QVariantMap& results);

  private:
    PortalRequest(const QDBusConnection& bus, QObject* owner, Answer answer);
    ~PortalRequest() override;
    void Listen(const QString& path);
    void Finish(unsigned response, const QVariantMap& results);

    QDBusConnection bus_;
    Answer answer_;
    QString path_;
    bool done_ = false;
};

}  // namespace tessaro
