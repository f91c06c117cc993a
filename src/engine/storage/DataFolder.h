#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The folder where the game keeps what it writes between runs (saved progress,
// downloaded files, optional data overrides). Resolution order:
//   1. the folder the app was told to use (command line), made absolute;
//   2. $XDG_DATA_HOME/railwright when XDG_DATA_HOME is set to an absolute path;
//   3. $HOME/.local/share/railwright (the account's home folder when HOME is unset).
class DataFolder {
public:
    // Reads one environment variable; nullopt when it is not set.
    using EnvLookup = std::function<std::optional<std::string>(const std::string&)>;

    static constexpr std::string_view kFolderName = "railwright";

    explicit DataFolder(const std::filesystem::path& overridePath = {});
    DataFolder(const std::filesystem::path& overridePath, const EnvLookup& env);

    // The resolved folder, whether or not it exists yet.
    static std::filesystem::path resolve(const std::filesystem::path& overridePath = {});
    static std::filesystem::path resolve(const std::filesystem::path& overridePath, const EnvLookup& env);

    const std::filesystem::path& path() const { return path_; }
    // A file directly inside the folder.
    std::filesystem::path file(std::string_view name) const { return path_ / name; }

    // Creates the folder and its parents. Returns false and sets `error` (when given)
    // to a message naming the folder when it cannot be created or is not a folder.
    bool create(std::string* error = nullptr) const;

private:
    std::filesystem::path path_;
};

}  // namespace engine
