/*
 * Wraps one prepared statement for its whole life: prepare, bind, step through the rows, finalize.
 * The first failure is remembered with its message, and later bind() and step() calls then do
 * nothing, so a chain of binds can be checked once at the end.
 */
#include "engine/platform/local/SqliteStatement.h"

#include <sqlite3.h>

namespace frost {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db) {
    if (!db_) {
        failed_ = true;
        error_ = "no database";
        return;
    }
    // The length is passed along, so the view need not end in a zero byte.
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) !=
        SQLITE_OK)
        fail();
}

SqliteStatement::~SqliteStatement() {
    // Finalizing null does nothing, which covers a statement that was never prepared.
    sqlite3_finalize(stmt_);
}

void SqliteStatement::fail() {
    failed_ = true;
    error_ = db_ ? sqlite3_errmsg(db_) : "no database";
}

SqliteStatement& SqliteStatement::bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may go away before
    // step().
    if (ok() && sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                                  SQLITE_TRANSIENT) != SQLITE_OK)
        fail();
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, int64_t value) {
    if (ok() && sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) fail();
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, double value) {
    if (ok() && sqlite3_bind_double(stmt_, index, value) != SQLITE_OK) fail();
    return *this;
}

bool SqliteStatement::step() {
    if (!ok()) return false;
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    // Running out of rows is a normal end; any other code is recorded, and ok() tells the two
    // apart.
    if (rc != SQLITE_DONE) fail();
    return false;
}

bool SqliteStatement::run() {
    while (step()) {
    }
    return ok();
}

std::string SqliteStatement::text(int column) const {
    // Fetch the text before its byte count, since the fetch may convert the value and change its
    // length. NULL gives an empty string.
    const unsigned char* value = sqlite3_column_text(stmt_, column);
    if (!value) return {};
    return std::string(reinterpret_cast<const char*>(value),
                       static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
}

int64_t SqliteStatement::integer(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

double SqliteStatement::real(int column) const {
    return sqlite3_column_double(stmt_, column);
}

}  // namespace frost
