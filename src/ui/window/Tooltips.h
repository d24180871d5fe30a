#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QWidget;

namespace tessaro {

class App;

enum class TipIcon { Information, Warning };

struct Tip {
    QString title;
    QString text;
    TipIcon icon = TipIcon::Information;
    bool centredBelow = false;  // shown centred below the control instead of at the pointer
};

// The main window's tooltips: a bold title with an icon above the text, at most 200 pixels wide,
// on the program's tooltip colour ("ToolTipBG") in the system's tooltip text colour. A tip shows 800 ms after the pointer rests on its control
// (100 ms when another tip was just showing) and stays up to 12 seconds.
class Tooltips : public QObject {
    Q_OBJECT
  public:
    static constexpr int kShowDelayMs = 800;
    static constexpr int kReshowDelayMs = 100;
    static constexpr int kShownMs = 12000;
    static constexpr int kMaxWidth = 200;

    explicit Tooltips(QObject* parent = nullptr);

    void Attach(QWidget* control, const Tip& tip);
    void DetachAll();
    const Tip* TipFor(const QWidget* control) const;
    int Count() const { return static_cast<int>(tips_.size()); }

    // The rich text a tip is shown as.
    static QString TipHtml(const Tip& tip);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ShowPending();

    QHash<const QWidget*, Tip> tips_;
    QPointer<QWidget> pending_;
    QPointer<QWidget> showing_;
    QTimer wait_;
};

// The tips of the table, while the "DisplayTooltips" setting is on; titles that quote a button
// take its caption as it is now. Every tip of the program, one showing included, takes the
// "ToolTipBG" colour.
void CreateTooltips(App& app);
// Every tip detached from its control at once.
void RemoveTooltips(App& app);

}  // namespace tessaro
