#include "platform/wayland/PortalShortcuts.h"

#include <QDBusMessage>
#include <QTimer>
#include <QUuid>
#include <utility>

#include "platform/HotkeyCode.h"
#include "platform/wayland/GlobalShortcutsPortal.h"
#include "platform/wayland/PortalRequest.h"
#include "platform/wayland/ShortcutTrigger.h"

namespace tessaro {
namespace {

constexpr char kShowWindow[] = "show-window";

struct ChordShortcut {
    const char* id;
    MonitoredKey key;
    int virtualKey;
    const char* description;
};

// The shortcuts that stand for Ctrl+Alt+V, T and R; the portal is offered those keys.
constexpr ChordShortcut kChordShortcuts[] = {
    {"list-paste", MonitoredKey::V, 0x56, "List paste on or off"},
    {"top-list", MonitoredKey::T, 0x54, "List paste from the newest clip"},
    {"reverse-case", MonitoredKey::R, 0x52, "The newest clip with its case reversed"},
};

portal::Shortcut ShortcutOf(const char* id, const char* description, long long code) {
    QVariantMap properties{{QStringLiteral("description"), QString::fromUtf8(description)}};
    const std::string trigger = ShortcutTrigger(code);
    if (!trigger.empty())
        properties.insert(QStringLiteral("preferred_trigger"), QString::fromStdString(trigger));
    return {QString::fromLatin1(id), properties};
}

}  // namespace

PortalShortcuts::PortalShortcuts(const QDBusConnection& bus) : bus_(bus) {
    portal::RegisterPortalTypes();
}

PortalShortcuts::~PortalShortcuts() {
    CloseSession();
}

bool PortalShortcuts::Offered() {
    if (!offered_) offered_ = portal::GlobalShortcutsVersion(bus_, kProbeMs) > 0;
    return *offered_;
}

bool PortalShortcuts::Start() {
    if (stopped_ || !Offered()) return false;
    started_ = true;
    Schedule();
    return true;
}

void PortalShortcuts::SetChordHandler(std::function<void(const KeyChord&)> handler) {
    chordHandler_ = std::move(handler);
}

void PortalShortcuts::Stop() {
    stopped_ = true;
}

bool PortalShortcuts::Register(int id, long long code) {
    if (hotkeyId_ || ShortcutTrigger(code).empty() || !Offered()) return false;
    hotkeyId_ = id;
    hotkeyCode_ = code;
    Schedule();
    return true;
}

bool PortalShortcuts::Unregister(int id) {
    if (hotkeyId_ != id) return false;
    hotkeyId_.reset();
    Schedule();
    return true;
}

void PortalShortcuts::SetPressHandler(std::function<void(int id)> handler) {
    pressHandler_ = std::move(handler);
}

void PortalShortcuts::OnActivated(const QDBusObjectPath& session, const QString& shortcut,
                                  qulonglong, const QVariantMap&) {
    // A session closed for a change of the hotkey may still have activations on their way.
    if (session_.isEmpty() || session.path() != session_) return;
    if (shortcut == QLatin1String(kShowWindow)) {
        if (hotkeyId_ && pressHandler_ && !suspended_) pressHandler_(*hotkeyId_);
        return;
    }
    if (stopped_ || !chordHandler_) return;
    for (const ChordShortcut& chord : kChordShortcuts)
        if (shortcut == QLatin1String(chord.id)) chordHandler_(KeyChord{chord.key, true, true});
}

PortalShortcuts::Binding PortalShortcuts::Wanted() const {
    Binding wanted;
    wanted.chords = started_;
    if (hotkeyId_) wanted.hotkey = hotkeyCode_;
    return wanted;
}

void PortalShortcuts::Schedule() {
    // A change of the hotkey unregisters, tries, unregisters and registers again in one go:
    // only where that ends is bound.
    if (scheduled_) return;
    scheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        scheduled_ = false;
        Reconcile();
    });
}

void PortalShortcuts::Reconcile() {
    const Binding wanted = Wanted();
    if (pending_ || wanted == bound_) return;
    // Desktops differ on binding a session twice; a fresh session for each change works on all.
    CloseSession();
    bound_ = wanted;
    if (wanted.Empty()) return;
    pending_ = true;
    if (!listening_) {
        // Activations come from the portal's own object whichever session they belong to. Any
        // sender, as in PortalRequest.
        listening_ = bus_.connect(
            {}, QString::fromLatin1(portal::kPath), QString::fromLatin1(portal::kGlobalShortcuts),
            QStringLiteral("Activated"), this,
            SLOT(OnActivated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
    }
    const QString token = QStringLiteral("tessaro_") + QUuid::createUuid().toString(QUuid::Id128);
    PortalRequest::Send(bus_, QStringLiteral("CreateSession"), {},
                        {{QStringLiteral("session_handle_token"), token}}, this,
                        [this, wanted](unsigned response, const QVariantMap& results) {
                            SessionMade(response, results, wanted);
                        });
}

void PortalShortcuts::SessionMade(unsigned response, const QVariantMap& results,
                                  const Binding& binding) {
    const QString session = results.value(QStringLiteral("session_handle")).toString();
    if (response != 0 || session.isEmpty()) {
        // Not bound; the next change tries again.
        pending_ = false;
        Reconcile();
        return;
    }
    session_ = session;
    BindInSession(session, binding);
}

void PortalShortcuts::BindInSession(const QString& session, const Binding& binding) {
    portal::ShortcutList shortcuts;
    if (binding.hotkey)
        shortcuts << ShortcutOf(kShowWindow, "Bring the Tessaro window to the front",
                                *binding.hotkey);
    if (binding.chords)
        for (const ChordShortcut& chord : kChordShortcuts)
            shortcuts << ShortcutOf(chord.id, chord.description,
                                    hotkey::kCtrl | hotkey::kAlt | chord.virtualKey);
    // The user may cancel the desktop's question; the keys are then left as the desktop has
    // them, and asked for again only when the hotkey changes.
    PortalRequest::Send(
        bus_, QStringLiteral("BindShortcuts"),
        {QVariant::fromValue(QDBusObjectPath(session)), QVariant::fromValue(shortcuts), QString()},
        {}, this, [this](unsigned, const QVariantMap&) {
            pending_ = false;
            Reconcile();
        });
}

void PortalShortcuts::CloseSession() {
    if (session_.isEmpty()) return;
    // Sent without waiting for the answer; a session also ends with our connection.
    bus_.send(QDBusMessage::createMethodCall(QString::fromLatin1(portal::kService), session_,
                                             QString::fromLatin1(portal::kSession),
                                             QStringLiteral("Close")));
    session_.clear();
}

}  // namespace tessaro
