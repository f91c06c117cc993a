/*
 * Helpers that let storage tests look at results from outside the code under test. Log capture
 * swaps spdlog's default logger for one writing to a string and puts the old one back at the end.
 * The database helpers open their own SQLite connection per call and close it before returning,
 * and the byte helpers read or replace a whole file.
 */
#include "StorageTestSupport.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace storage_test {
namespace fs = std::filesystem;

LogCapture::LogCapture() : stream_(std::make_shared<std::ostringstream>()), previous_(spdlog::default_logger()) {
    auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(*stream_);
    auto logger = std::make_shared<spdlog::logger>("capture", sink);
    logger->set_level(spdlog::level::trace);
    // Lines hold the level name, then the message, so a search can match either.
    logger->set_pattern("%l %v");
    spdlog::set_default_logger(logger);
}

LogCapture::~LogCapture() { spdlog::set_default_logger(previous_); }

std::string LogCapture::text() const {
    // Flushes whichever logger is the default now, so read the text while this capture is the
    // current one.
    spdlog::default_logger()->flush();
    return stream_->str();
}

int LogCapture::count(const std::string& needle) const {
    std::istringstream lines(text());
    int n = 0;
    // Counts matching lines, not matches: a line holding the needle twice adds one.
    for (std::string line; std::getline(lines, line);) n += line.find(needle) != std::string::npos;
    return n;
}

namespace {

struct Db {
    sqlite3* db = nullptr;
    explicit Db(const fs::path& file) {
        // Without the create flag a missing file is an error, not a new empty database.
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            throw std::runtime_error("cannot open " + file.string());
        }
    }
    ~Db() { sqlite3_close(db); }
};

std::string storageClass(int type) {
    switch (type) {
        case SQLITE_INTEGER:
            return "integer";
        case SQLITE_FLOAT:
            return "real";
        case SQLITE_TEXT:
            return "text";
        case SQLITE_BLOB:
            return "blob";
        default:
            return "null";
    }
}

}  // namespace

std::map<std::string, StoredRow> readStoredRows(const fs::path& file) {
    Db db(file);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db.db, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr) != SQLITE_OK) {
        throw std::runtime_error(sqlite3_errmsg(db.db));
    }
    std::map<std::string, StoredRow> rows;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        // Asks for the text before its byte count, so the length fits the converted text and
        // embedded zero bytes survive. NULL becomes an empty string.
        const auto text = [&](int column) {
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
            return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
        };
        // Braces evaluate left to right, so the storage class is read before text(2) may convert
        // the value; after a conversion SQLite leaves the reported type undefined.
        rows[text(0)] = StoredRow{text(1), storageClass(sqlite3_column_type(stmt, 2)), text(2)};
    }
    // Must come before Db's destructor, as sqlite3_close refuses while a statement is open.
    sqlite3_finalize(stmt);
    return rows;
}

void runSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    // Unlike Db, this creates a missing file, so a fixture can start from nothing.
    sqlite3_open(file.c_str(), &db);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // Copied before SQLite's buffer is freed, so the exception can still carry it.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    if (rc != SQLITE_OK) throw std::runtime_error("fixture SQL failed: " + message);
}

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace storage_test
