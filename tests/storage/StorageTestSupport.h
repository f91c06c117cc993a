#pragma once

#include <spdlog/logger.h>

#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace storage_test {

using test_support::TempFolder;

// Sends everything logged while it lives to a string instead of the console.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    std::string text() const;
    // How many logged lines contain `needle`.
    int count(const std::string& needle) const;

private:
    std::shared_ptr<std::ostringstream> stream_;
    std::shared_ptr<spdlog::logger> previous_;
};

// One row of the prefs table as read by an independent connection:
// type column, then the value's SQLite storage class and its text.
struct StoredRow {
    std::string type;
    std::string storageClass;  // "integer", "real", "text", "blob", "null"
    std::string text;
    bool operator==(const StoredRow&) const = default;
};
std::map<std::string, StoredRow> readStoredRows(const std::filesystem::path& file);

// Runs SQL on the file through its own connection (fixtures).
void runSql(const std::filesystem::path& file, const std::string& sql);

std::string readBytes(const std::filesystem::path& file);
void writeBytes(const std::filesystem::path& file, const std::string& bytes);

}  // namespace storage_test
