#include "library/ClipRowBinding.h"

#include <initializer_list>
#include <limits>

namespace tessaro {
namespace {

constexpr int kPictureParameter = 12;

// The layer refuses some values before the engine sees them; then its own text says why.
std::string BindFailure(const SqlLayer& sql, Connection database) {
    return sql.LastResultCode() == SQLITE_OK ? sql.LastMessage() : sql.EngineText(database);
}

}  // namespace

std::string BindClipRow(SqlLayer& sql, Connection database, Statement statement,
                        const WorkingClip& clip) {
    int parameter = 2;  // 1 is the key, which the engine assigns
    for (const std::string* value : std::initializer_list<const std::string*>{
             &clip.date, &clip.set, &clip.rtfFlag, &clip.htmlFlag, &clip.imageFlag, &clip.source,
             &clip.note, &clip.text.str(), &clip.rtf, &clip.html}) {
        const bool large = value == &clip.text.str() || value == &clip.rtf;
        const int bound = large ? sql.BindTextInPlace(statement, parameter++, *value)
                                : sql.BindText(statement, parameter++, *value);
        if (bound != 1) return BindFailure(sql, database);
    }
    if (clip.imageFlag != "Y" || clip.picture.empty()) return {};
    // The engine takes lengths as int; a larger picture cannot be passed on at all.
    if (clip.picture.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return "the picture is larger than the database can hold";
    if (sql.BindBlob(statement, kPictureParameter, clip.picture.data(),
                     static_cast<int>(clip.picture.size())) == 1)
        return {};
    return BindFailure(sql, database);
}

}  // namespace tessaro
