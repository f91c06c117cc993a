#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// A failed SQLite call: the primary result code and SQLite's own message.
class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
    int code() const { return code_; }
    int primaryCode() const { return code_ & 0xff; }

private:
    int code_;
};

struct SqliteCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using SqliteHandle = std::unique_ptr<sqlite3, SqliteCloser>;

// Throws SqliteError with the connection's message when rc is not OK/ROW/DONE.
void checkSqlite(sqlite3* db, int rc);
// Runs SQL that takes no parameters (pragmas, BEGIN/COMMIT).
void execSql(sqlite3* db, const char* sql);

// A prepared statement. Values only ever reach SQL through the bind calls.
class Statement {
public:
    Statement(sqlite3* db, const char* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bind(int index, std::string_view text);
    void bind(int index, std::int64_t value);
    void bind(int index, double value);
    // True while rows come; false when done. Throws on error.
    bool step();
    void reset();

    int columnType(int column) const { return sqlite3_column_type(stmt_, column); }
    std::int64_t columnInt(int column) const { return sqlite3_column_int64(stmt_, column); }
    double columnDouble(int column) const { return sqlite3_column_double(stmt_, column); }
    // The bytes of a text column, embedded zero bytes included.
    std::string columnText(int column) const;

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace engine
