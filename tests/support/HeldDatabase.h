#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "store/SqlLayer.h"

namespace tessaro::test {

// Other programs that hold the clip database, so ours fails to read or write it.
//
// Another program that opened the database while ours had it closed (as during a restart) and
// keeps it for itself: it wrote in exclusive locking mode, so the file stays locked until it
// closes. Our connection, opened again behind it, then fails every read and every write with
// "database is locked", also with the write-ahead log, where a plain BEGIN EXCLUSIVE of another
// connection blocks writers only.
class HeldDatabase {
  public:
    HeldDatabase(SqlLayer& sql, Connection& ours, const std::string& path) {
        if (ours != nullptr) sql.CloseDatabase(ours);
        sqlite3_open_v2(path.c_str(), &holder_, SQLITE_OPEN_READWRITE, nullptr);
        // Writing the header's user version leaves every table as it was.
        EXPECT_EQ(sqlite3_exec(holder_, "PRAGMA locking_mode=EXCLUSIVE; PRAGMA user_version=0",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(holder_);
        ours = sql.OpenDatabase(path);
        EXPECT_NE(ours, nullptr) << sql.LastMessage();
    }
    ~HeldDatabase() { sqlite3_close(holder_); }
    HeldDatabase(const HeldDatabase&) = delete;
    HeldDatabase& operator=(const HeldDatabase&) = delete;

  private:
    sqlite3* holder_ = nullptr;
};

// Another connection holding the write lock, as another program writing the file would: every
// write waits and fails, while reads go on from the write-ahead log.
class ExclusiveLock {
  public:
    explicit ExclusiveLock(const std::string& path) {
        sqlite3_open_v2(path.c_str(), &other_, SQLITE_OPEN_READWRITE, nullptr);
        EXPECT_EQ(sqlite3_exec(other_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(other_);
    }
    ~ExclusiveLock() {
        sqlite3_exec(other_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other_);
    }
    ExclusiveLock(const ExclusiveLock&) = delete;
    ExclusiveLock& operator=(const ExclusiveLock&) = delete;

  private:
    sqlite3* other_ = nullptr;
};

}  // namespace tessaro::test
