#pragma once

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "platform/Hotkeys.h"
#include "platform/KeyMonitor.h"

namespace tessaro {

// The global keys of a Wayland desktop, where no program sees keys pressed in another one: the
// desktop portal's GlobalShortcuts binds them in one session of ours. The three Ctrl+Alt
// shortcuts are reported as their chords (the KeyMonitor side), the show-window hotkey as its
// press (the Hotkeys side; one hotkey at a time). The keys are the desktop's to decide: Ctrl+Alt+V,
// T, R and the stored hotkey are only proposed, and the user may confirm or change them there.
// Nothing waits on the portal except Offered, the one question at start. GUI thread only.
class PortalShortcuts : public QObject, public KeyMonitor, public Hotkeys {
    Q_OBJECT
  public:
    // How long start may wait for the portal to say whether it is there (the bus may have to
    // start it first).
    static constexpr int kProbeMs = 2000;

    explicit PortalShortcuts(const QDBusConnection& bus);
    ~PortalShortcuts() override;
    PortalShortcuts(const PortalShortcuts&) = delete;
    PortalShortcuts& operator=(const PortalShortcuts&) = delete;

    // Whether the portal offers global shortcuts: asked on the first call, then remembered.
    bool Offered();

    // False without the portal; the shortcuts are bound a moment later.
    bool Start() override;
    void SetChordHandler(std::function<void(const KeyChord&)> handler) override;
    void Stop() override;

    // False without the portal, for a key outside the hotkey table, or while a hotkey is held.
    bool Register(int id, long long code) override;
    bool Unregister(int id) override;
    void SetPressHandler(std::function<void(int id)> handler) override;
    // The desktop keeps the key bound (binding it again would ask the user each time), so the
    // key cannot reach our windows; suspended, its presses are only not reported.
    void SetSuspended(bool suspended) override { suspended_ = suspended; }

  private slots:
    void OnActivated(const QDBusObjectPath& session, const QString& shortcut, qulonglong timestamp,
                     const QVariantMap& options);

  private:
    // What a session binds: the Ctrl+Alt shortcuts once started, and the hotkey's code.
    struct Binding {
        bool chords = false;
        std::optional<long long> hotkey;
        bool operator==(const Binding& other) const {
            return chords == other.chords && hotkey == other.hotkey;
        }
        bool Empty() const { return !chords && !hotkey; }
    };

    Binding Wanted() const;
    void Schedule();
    void Reconcile();
    void SessionMade(unsigned response, const QVariantMap& results, const Binding& binding);
    void BindInSession(const QString& session, const Binding& binding);
    void CloseSession();

    QDBusConnection bus_;
    std::optional<bool> offered_;
    std::function<void(const KeyChord&)> chordHandler_;
    std::function<void(int id)> pressHandler_;
    bool started_ = false;
    bool stopped_ = false;
    std::optional<int> hotkeyId_;
    bool suspended_ = false;
    long long hotkeyCode_ = 0;
    // The session the portal made for us, and what it was asked to bind.
    QString session_;
    Binding bound_;
    bool listening_ = false;
    bool scheduled_ = false;
    // A session is being made and bound; its end looks again at what is wanted.
    bool pending_ = false;
};

}  // namespace tessaro
