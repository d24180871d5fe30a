#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <set>
#include <string>

namespace tessaro {

class App;

// Shows what other devices' files did: clips committed to a set count afresh in a sets list in
// view and, for the active set, fill the clip list again, the clip chosen before staying chosen
// where it is still there. While the window waits for the user or for work (a box, a command
// working on the list's lines) the lines are left alone and the set is shown once that is over.
class ArrivedClips : public QObject {
    Q_OBJECT

  public:
    // How often a set that arrived while the window was busy looks again; only while one waits.
    static constexpr int kBusyRetryMs = 300;

    ArrivedClips(App& app, QObject* parent);
    void Arrived(const std::string& setName);

  private:
    void ShowWaiting();

    App& app_;
    std::set<std::string> waiting_;
    QTimer retry_;
};

// A file of a synchronised folder was left unapplied: a note in the status line.
void NoteSkippedFile(App& app, const QString& fileName, const QString& reason);

}  // namespace tessaro
