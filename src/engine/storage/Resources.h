#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Outcome of a resource lookup or load. `error` names the resource and the file or
// folder involved when `ok` is false.
struct ResourceFile {
    bool ok = false;
    std::filesystem::path path;
    std::string error;
};

struct ResourceText {
    bool ok = false;
    std::string text;
    std::string error;
};

// Data shipped with the game (the assets/ folder), loaded by name.
//
// Lookup rule. A name is a relative path with '/' between folders, for example
// "LevelData" or "levels/level01". Its folder part is taken under the root; its last
// part S picks the file in that folder:
//   1. a regular file named exactly S ("shaders/basic.vert" names that file), else
//   2. the one regular file whose name without its last extension is S
//      ("LevelData" finds LevelData.xml). No such file, or more than one, is an error.
// Names never leave the root: empty names, NUL, backslashes, absolute paths and "."
// or ".." parts are refused, and a file reached through a link that points outside
// the root is refused too.
class Resources {
public:
    explicit Resources(std::filesystem::path root);

    // RAILWRIGHT_ASSETS when set, else <folder of the executable>/../assets when that
    // exists, else the assets folder of the source tree the game was built from.
    static std::filesystem::path defaultRoot();

    // The process-wide instance game code loads from; its root starts at
    // defaultRoot() and the app may move it once at start-up, before any load.
    static Resources& shared();
    static void setSharedRoot(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }
    void setRoot(std::filesystem::path root) { root_ = std::move(root); }

    // Why `name` is not an acceptable resource name, or empty when it is.
    static std::string checkName(std::string_view name);

    ResourceFile find(std::string_view name) const;
    // Refuses files larger than kLargestText (the game's data files are a few KB).
    ResourceText loadText(std::string_view name) const;
    static constexpr std::size_t kLargestText = 4u << 20;

private:
    std::filesystem::path root_;
};

}  // namespace engine
