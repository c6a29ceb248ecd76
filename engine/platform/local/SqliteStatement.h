// A prepared SQLite statement. Values only ever reach SQL through bind(); the
// statement text itself is always a constant of ours.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace frost {

class SqliteStatement {
  public:
    // Check ok() before use; error() says why it failed.
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool ok() const { return stmt_ != nullptr && !failed_; }
    const std::string& error() const { return error_; }

    // Parameters count from 1.
    SqliteStatement& bind(int index, std::string_view text);
    SqliteStatement& bind(int index, int64_t value);
    SqliteStatement& bind(int index, double value);

    // True while a row is ready; false when done or on failure (then ok() is false).
    bool step();
    // Runs to the end; false on failure.
    bool run();

    std::string text(int column) const;
    int64_t integer(int column) const;
    double real(int column) const;

  private:
    void fail();

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    bool failed_ = false;
    std::string error_;
};

}  // namespace frost
