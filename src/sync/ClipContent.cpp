#include "sync/ClipContent.h"

#include <QCryptographicHash>
#include <array>
#include <limits>

#include "sync/SyncStatement.h"

namespace tessaro {
namespace {

// The columns in the order ContentFields lists them.
constexpr const char* kColumns = "cDate, cRTFsw, cHTMLsw, cImageSW, cSource, cNote, cText, cRTF, cHTML";
constexpr int kTextFields = 9;  // the picture comes after them

// The text fields in column order, of a clip to read (`Content` const) or to fill.
template <typename Content>
auto TextFields(Content& content) {
    return std::array{&content.date,      &content.rtfFlag, &content.htmlFlag,
                      &content.imageFlag, &content.source,  &content.note,
                      &content.text,      &content.rtf,     &content.html};
}

// Binds the text fields from `first` on, then the picture (none: NULL, as a clip without one).
bool BindContent(SqlLayer& sql, Statement statement, int first, const ClipContent& content) {
    int index = first;
    for (const std::string* field : TextFields(content))
        if (sql.BindText(statement, index++, *field) != 1) return false;
    if (content.picture.empty()) return true;
    if (content.picture.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return false;
    return sql.BindBlob(statement, index, content.picture.data(),
                        static_cast<int>(content.picture.size())) == 1;
}

}  // namespace

std::string ContentHash(const ClipContent& content) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const auto add = [&hash](const std::string& field) {
        // Each field's length first, so moving bytes from one field to the next changes it.
        const QByteArray length = QByteArray::number(static_cast<qulonglong>(field.size()));
        hash.addData(length);
        hash.addData(QByteArrayView(":"));
        hash.addData(QByteArrayView(field.data(), static_cast<qsizetype>(field.size())));
    };
    for (const std::string* field : TextFields(content)) add(*field);
    add(content.picture);
    return hash.result().toHex().toStdString();
}

bool ReadClipRow(SqlLayer& sql, Connection database, long long key, ClipRow& row) {
    const std::string query =
        std::string("SELECT cSet, ") + kColumns + ", cImage FROM cTbl WHERE cKey = ?";
    SyncStatement statement(sql, database, query.c_str());
    const int stepped = statement.Bind({std::to_string(key)}).Step();
    row = ClipRow{};
    if (stepped == SQLITE_DONE) return true;
    if (stepped != SQLITE_ROW) return false;
    row.found = true;
    row.set = statement.Text(0);
    int column = 1;
    for (std::string* field : TextFields(row.content)) *field = statement.Text(column++);
    // A picture counts only where the row says it has one, as the viewer reads it.
    if (row.content.imageFlag == "Y") row.content.picture = statement.Text(kTextFields + 1);
    return true;
}

long long InsertClipRow(SqlLayer& sql, Connection database, const std::string& set,
                        const ClipContent& content) {
    const std::string insert = std::string("INSERT INTO cTbl (cSet, ") + kColumns +
                               ", cImage) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    SyncStatement statement(sql, database, insert.c_str());
    statement.Bind({set});
    if (!BindContent(sql, statement.Raw(), 2, content) ||
        sql.Step(statement.Raw()) != SQLITE_DONE)
        return 0;
    return sql.LastInsertKey(database);
}

bool UpdateClipRow(SqlLayer& sql, Connection database, long long key, const std::string& set,
                   const ClipContent& content) {
    SyncStatement statement(sql, database,
                            "UPDATE cTbl SET cSet = ?, cDate = ?, cRTFsw = ?, cHTMLsw = ?, "
                            "cImageSW = ?, cSource = ?, cNote = ?, cText = ?, cRTF = ?, cHTML = ?, "
                            "cImage = ? WHERE cKey = ?");
    statement.Bind({set});
    if (!BindContent(sql, statement.Raw(), 2, content)) return false;
    const std::string keyText = std::to_string(key);
    if (sql.BindText(statement.Raw(), 12, keyText) != 1) return false;
    return sql.Step(statement.Raw()) == SQLITE_DONE;
}

}  // namespace tessaro
