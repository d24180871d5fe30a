// Asks Syncthing, through the program's own realisation, how the folder holding a path stands,
// and prints the answer: syncthing_status_probe <config file or ""> <folder>.
#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

#include "platform/qt/SyncthingRestStatus.h"

namespace {

// Puts one question to tessaro::SyncthingRestStatus from inside a Qt event loop and turns the
// answer into a word. main passes both arguments to Ask and runs the loop; the callback prints
// what NameOf gives, sets answered and quits. The exit status is 0 after an answer, 1 when the
// loop ended without one and 2 for a wrong argument count.
const char* NameOf(tessaro::FolderReplication replication) {
    using tessaro::FolderReplication;
    switch (replication) {
        case FolderReplication::Unknown:
            return "unknown";
        case FolderReplication::OutsideEngine:
            return "outside";
        case FolderReplication::UpToDate:
            return "up-to-date";
        case FolderReplication::Syncing:
            return "syncing";
        case FolderReplication::Paused:
            return "paused";
        case FolderReplication::Failing:
            return "failing";
    }
    // Only a value outside the enumerators gets here; having no default label lets a compiler warn
    // when an enumerator is added.
    return "?";
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <config file or \"\"> <folder>\n", argv[0]);
        return 2;
    }
    tessaro::SyncthingRestStatus status;
    bool answered = false;
    status.Ask(argv[1], argv[2], [&answered](tessaro::FolderReplication replication) {
        answered = true;
        std::printf("%s\n", NameOf(replication));
        QCoreApplication::quit();
    });
    QCoreApplication::exec();
    return answered ? 0 : 1;
}
