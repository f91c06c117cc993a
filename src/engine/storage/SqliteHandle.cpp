/*
 * Turns SQLite's result codes into SqliteError exceptions and ties a prepared statement's life to
 * an object. A Statement is compiled on construction, takes its values through bind, then gives
 * one row for each step that returns true. The column reads apply to the row of the latest step,
 * and reset makes the statement ready for another run.
 */
#include "engine/storage/SqliteHandle.h"

namespace engine {

void checkSqlite(sqlite3* db, int rc) {
    if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE) return;
    const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    throw SqliteError(rc, message ? message : sqlite3_errstr(rc));
}

void execSql(sqlite3* db, const char* sql) { checkSqlite(db, sqlite3_exec(db, sql, nullptr, nullptr, nullptr)); }

Statement::Statement(sqlite3* db, const char* sql) : db_(db) {
    checkSqlite(db_, sqlite3_prepare_v2(db_, sql, -1, &stmt_, nullptr));
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

void Statement::bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the text may go away before
    // step runs.
    checkSqlite(db_, sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

void Statement::bind(int index, std::int64_t value) { checkSqlite(db_, sqlite3_bind_int64(stmt_, index, value)); }

void Statement::bind(int index, double value) { checkSqlite(db_, sqlite3_bind_double(stmt_, index, value)); }

bool Statement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // The extended code from the connection says more (SQLITE_IOERR_WRITE, ...).
    const int extended = sqlite3_extended_errcode(db_);
    throw SqliteError(extended ? extended : rc, sqlite3_errmsg(db_));
}

void Statement::reset() {
    // sqlite3_reset repeats the error of the last step, which step has already thrown, so its
    // result is dropped.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

std::string Statement::columnText(int column) const {
    // The text is fetched before its size: the fetch may convert the value to UTF-8, which changes
    // the byte count.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    const int size = sqlite3_column_bytes(stmt_, column);
    return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

}  // namespace engine
