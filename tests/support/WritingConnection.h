#pragma once

#include <string>

#include "context/App.h"
#include "store/SqlLayer.h"

namespace tessaro::test {

// A connection of the test's own to the database file the application has open, for the rows,
// sets and triggers a test puts there before it acts, as another program would write them: the
// application's own connection only reads. It waits for the library's writer as the window's
// connection does, and it stands wherever a connection does:
//   app().sql.Execute("DELETE FROM cTbl", test::WritingConnection(app()))
// A statement prepared on it needs a named one that outlives the statement.
class WritingConnection {
  public:
    explicit WritingConnection(const App& app)
        : WritingConnection(app, SqlLayer::FileOf(app.state.database)) {}
    WritingConnection(const App& app, const std::string& path) {
        sql_.WaitWhileOwnWriterWorks(&app.library.Writing());
        connection_ = sql_.OpenDatabase(path);
    }
    ~WritingConnection() {
        sql_.FinalizeAll(connection_);
        if (connection_ != nullptr) sql_.CloseDatabase(connection_);
    }
    WritingConnection(const WritingConnection&) = delete;
    WritingConnection& operator=(const WritingConnection&) = delete;

    operator Connection() const { return connection_; }

  private:
    SqlLayer sql_;
    Connection connection_ = nullptr;
};

}  // namespace tessaro::test
