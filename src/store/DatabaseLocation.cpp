#include "store/DatabaseLocation.h"

#include <QFile>
#include <QRegularExpression>

namespace tessaro {
namespace {

std::string WithDbExtension(const std::string& chosen) {
    // Every ".db" goes, in any case and also inside folder names, so "my.db.db" becomes "my.db".
    QString path = QString::fromStdString(chosen);
    path.remove(
        QRegularExpression(QStringLiteral("\\.db"), QRegularExpression::CaseInsensitiveOption));
    return path.toStdString() + ".db";
}

bool CanOpenForReading(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly);
}

// Whether a new file can be made there. An existing file is never opened for writing (that
// would empty it) nor removed: only a file this test made itself goes again.
bool CanCreate(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;
    file.close();
    file.remove();
    return true;
}

}  // namespace

std::string LocateDatabaseFile(Dialogs& dialogs, const std::string& path) {
    for (;;) {
        const std::string chosen = dialogs.ChooseFileToOpen(
            "Locate Tessaro Database", "Library files (*.db)|*.db", path, /*allowNewFile=*/true);
        if (chosen.empty()) return {};
        const std::string named = WithDbExtension(chosen);
        if (dialogs.AskYesNo("Information", "You have selected:\n" + named) != DialogAnswer::Yes)
            continue;
        if (CanOpenForReading(named) || CanCreate(named)) return named;
        dialogs.ShowMessage("Tessaro",
                            "Sorry, we are unable to create that file. Please select a different "
                            "filename/location.");
    }
}

DatabaseCheck CheckClipDatabase(SqlLayer& sql, Connection connection) {
    Recordset sets;
    if (!sql.Query("select * from sets", connection, sets)) return DatabaseCheck::QueryFailed;
    DatabaseCheck result = DatabaseCheck::Ok;
    sql.FirstRow(sets);
    for (int row = 1; row <= sets.rows && result == DatabaseCheck::Ok; ++row) {
        if (sql.FieldByName("setName", sets) != 1)
            result = DatabaseCheck::SetNameMissing;
        else if (sql.FieldByName("setID", sets) != 1)
            result = DatabaseCheck::SetIdMissing;
        sql.NextRow(sets);
    }
    sql.FreeRecordset(sets);
    return result;
}

}  // namespace tessaro
