#include "engine/storage/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

std::optional<std::string> processEnv(const std::string& name) {
    if (const char* value = std::getenv(name.c_str())) return std::string(value);
    return std::nullopt;
}

std::filesystem::path homeFolder(const DataFolder::EnvLookup& env) {
    if (auto home = env("HOME"); home && !home->empty()) return *home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir) return entry->pw_dir;
    // No home at all (a bare service account): keep the data next to where we run.
    std::error_code ec;
    return std::filesystem::current_path(ec);
}

}  // namespace

DataFolder::DataFolder(const std::filesystem::path& overridePath) : path_(resolve(overridePath)) {}

DataFolder::DataFolder(const std::filesystem::path& overridePath, const EnvLookup& env)
    : path_(resolve(overridePath, env)) {}

std::filesystem::path DataFolder::resolve(const std::filesystem::path& overridePath) {
    return resolve(overridePath, processEnv);
}

std::filesystem::path DataFolder::resolve(const std::filesystem::path& overridePath, const EnvLookup& env) {
    std::error_code ec;
    if (!overridePath.empty()) {
        // Absolute so that a later change of working folder cannot move the saves.
        auto absolute = std::filesystem::absolute(overridePath, ec);
        return (ec ? overridePath : absolute).lexically_normal();
    }
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
    if (auto xdg = env("XDG_DATA_HOME"); xdg && !xdg->empty() && std::filesystem::path(*xdg).is_absolute())
        return (std::filesystem::path(*xdg) / kFolderName).lexically_normal();
    return (homeFolder(env) / ".local" / "share" / kFolderName).lexically_normal();
}

bool DataFolder::create(std::string* error) const {
    std::error_code ec;
    std::filesystem::create_directories(path_, ec);
    if (!ec && std::filesystem::is_directory(path_, ec)) return true;
    if (error) {
        *error = "cannot use data folder " + path_.string() + ": " +
                 (ec ? ec.message() : std::string("a file of that name is in the way")) +
                 " (choose another folder or fix its permissions)";
    }
    return false;
}

}  // namespace engine
