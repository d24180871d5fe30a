#pragma once

#include <string>
#include <vector>

#include "platform/Dialogs.h"
#include "library/ClipLibrary.h"
#include "library/ClipRecords.h"
#include "library/RepositoryEvents.h"
#include "library/SetQueries.h"
#include "store/SqlLayer.h"

namespace tessaro {

// The state the repository reads and writes, owned by the application.
struct RepositoryContext {
    SqlLayer& sql;
    Connection& database;
    ClipRecords& clips;
    CapturedRichText& capture;
    Dialogs& dialogs;
    std::string& activeSet;
    std::string& transferTarget;
    const int& emptyTrashOnExit;
    const std::string& timestampText;
    const bool& saveHtml;  // "SaveHTML": keep the rich text of captures
    const bool& usePng;    // "UsePNG": pictures are stored as PNG, else JPEG
    const std::string& userDataFolder;
    // Every change of a row goes to the library's writer; the repository reads on `database`.
    ClipLibrary& library;
};

// The operations on clip rows. Each works on the shared records (WorkingClip, StoredClip,
// workKey, lastInsertKey, the clip list entries); reads go through the window's connection, and
// each change of existing rows is a request to the library, waited for. Every value goes into
// its statement as a bound parameter.
class ClipRepository {
  public:
    enum class NoteKind { Single, Sequence };

    explicit ClipRepository(const RepositoryContext& context) : c_(context) {}
    ClipRepository(const ClipRepository&) = delete;
    ClipRepository& operator=(const ClipRepository&) = delete;

    // What the repository announces about its work; the program connects its answers to these.
    RepositoryEvents& Events() { return events_; }

    // Writes the working clip through the window's own connection: the start-up's first clip of
    // a new database, under its MaintenanceWrites (the library's writer takes every capture).
    int InsertClip();
    // What InsertClip gives the working clip before it is written: the blanks that stand for
    // "none", the date and set of the capture under way, its rich text when it is kept.
    void CompleteForInsert(WorkingClip& clip) const;
    // The box about an insert the engine refused, with its reason, and "Action Failed".
    void ReportRefusedInsert(const std::string& reason);
    int ReadClip();
    int ReadClipText();
    // 1 stored, 0 refused (the message is shown).
    int UpdateClipText(const std::string& text);
    int UpdateClipNote(const std::string& note, NoteKind kind);
    // Stores an edited copy of the clip `oldKey` (whose columns ReadClipText put in StoredClip)
    // as a new row and retires the old row; the library announces the new row in the old one's
    // place (ClipReplaced).
    int ReplaceClip(const std::string& oldKey, const std::string& newText,
                    const std::string& newRtf, bool deleteOld);
    // The exit's emptying of the trash set when "emptyTrashOnExit" asks for it, by the
    // library; a refusal is shown as "Database Delete not done = " + the engine's reason.
    void EmptyTrash();
    // Every set (the hidden ones left out) with its clip count, in the order they were added.
    std::vector<SetCount> ListedSets();
    void LoadActiveSet();

    // Set when the last ReadClip failed; the viewer shows nothing then.
    bool ReadFailed() const { return readFailed_; }

    std::string PictureWorkFile() const { return c_.userDataFolder + "tessaroimage.jpg"; }

  private:
    void AppendEntries();
    int ReadPictureColumn(Statement statement);
    // Runs `write` on the library's connection and waits for it; the reason of a refusal, or
    // empty once it is committed.
    std::string Change(ClipLibrary::RowWrite write);
    // Sets one column of the clip `workKey` through Change.
    std::string ChangeColumn(const char* column, const std::string& value);
    void ReportDatabaseFailure(const std::string& text);
    // An insert that stores nothing: the statement (when still held) is finalised, the reason
    // shown and the status line says "Action Failed". Returns 0.
    int RefuseInsert(Statement statement, const std::string& reason);

    RepositoryContext c_;
    RepositoryEvents events_;
    bool readFailed_ = false;
};

}  // namespace tessaro
