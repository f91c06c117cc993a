/*
 * Finds data files by name under one root folder and loads them as text. loadText() relies on
 * find(), which first has checkName() judge the name as plain text, then searches the folder, and
 * last compares canonical paths so that a link cannot lead outside. The failures they test for
 * come back as ok == false with a message in error, which loadText() passes on. The shared
 * instance takes its root from defaultRoot() on first use, and changing the root takes no lock.
 */
#include "engine/storage/Resources.h"

#include "engine/core/BoundedFile.h"

#include <cstdlib>
#include <system_error>
#include <vector>

namespace engine {
namespace {

std::string quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

// An empty path means the link could not be read; defaultRoot() then skips the folder beside the
// executable.
std::filesystem::path executableFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

// True when `inner` is `outer` or lies below it (both canonical).
bool isWithin(const std::filesystem::path& inner, const std::filesystem::path& outer) {
    // With outer /g/assets, /g/assets/a.xml gives "a.xml" and is accepted, while
    // /g/assets-old/a.xml gives "../assets-old/a.xml" and is refused; a plain text prefix test
    // would accept both. Equal paths give ".".
    auto rel = inner.lexically_relative(outer);
    return !rel.empty() && *rel.begin() != "..";
}

}  // namespace

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path Resources::defaultRoot() {
    // A variable set to an empty string counts as unset. The folder it names is not checked here,
    // so a wrong one shows up in find().
    if (const char* env = std::getenv("RAILWRIGHT_ASSETS"); env && *env) return env;
    std::error_code ec;
    if (auto exeDir = executableFolder(); !exeDir.empty()) {
        auto beside = (exeDir / ".." / "assets").lexically_normal();
        if (std::filesystem::is_directory(beside, ec)) return beside;
    }
#ifdef RAILWRIGHT_SOURCE_ASSET_DIR
    return RAILWRIGHT_SOURCE_ASSET_DIR;
#else
    return "assets";
#endif
}

Resources& Resources::shared() {
    static Resources instance(defaultRoot());
    return instance;
}

void Resources::setSharedRoot(std::filesystem::path root) { shared().setRoot(std::move(root)); }

std::string Resources::checkName(std::string_view name) {
    if (name.empty()) return "a resource name may not be empty";
    if (name.find('\0') != std::string_view::npos) return "resource name contains a NUL character";
    if (name.find('\\') != std::string_view::npos)
        return "resource " + quoted(name) + " uses '\\'; separate folders with '/'";
    if (name.front() == '/')
        return "resource " + quoted(name) + " is an absolute path; names are relative to the assets folder";
    std::size_t start = 0;
    // The <= lets a trailing slash be noticed: for "levels/" (7 characters) start becomes 7 and
    // the empty last part is refused. For "levels" end is 6, start becomes 7 and the loop stops.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return "resource " + quoted(name) +
                   " has an empty, \".\" or \"..\" part; names stay inside the assets folder";
        start = end + 1;
    }
    return {};
}

ResourceFile Resources::find(std::string_view name) const {
    ResourceFile out;
    if (auto why = checkName(name); !why.empty()) {
        out.error = why;
        return out;
    }
    const std::filesystem::path relative{std::string(name)};
    const std::filesystem::path folder = (root_ / relative).parent_path();
    const std::string stem = relative.filename().string();
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        out.error = "resource " + quoted(name) + " not found: folder " + folder.string() + " does not exist";
        return out;
    }

    std::filesystem::path found;
    if (std::filesystem::is_regular_file(folder / stem, ec)) {
        found = folder / stem;
    } else {
        std::vector<std::filesystem::path> matches;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            std::error_code typeError;
            // stem() drops just the last extension: "map" does not match map.tar.gz, whose stem is
            // "map.tar".
            if (entry.is_regular_file(typeError) && entry.path().stem() == stem) matches.push_back(entry.path());
        }
        if (matches.empty()) {
            out.error =
                "resource " + quoted(name) + " not found: no file " + stem + " or " + stem + ".* in " + folder.string();
            return out;
        }
        if (matches.size() > 1) {
            out.error = "resource " + quoted(name) + " is ambiguous in " + folder.string() + ": " +
                        matches[0].filename().string() + " and " + matches[1].filename().string();
            return out;
        }
        found = matches.front();
    }

    // A link inside the assets folder may not lead out of it.
    auto canonicalRoot = std::filesystem::canonical(root_, ec);
    // Both sides are resolved, so a root that is itself a link still matches its own files. A path
    // that cannot be resolved is refused like one that lies outside.
    auto canonicalFile = ec ? std::filesystem::path() : std::filesystem::canonical(found, ec);
    if (ec || !isWithin(canonicalFile, canonicalRoot)) {
        out.error = "resource " + quoted(name) + " refused: " + found.string() + " lies outside the assets folder " +
                    root_.string();
        return out;
    }
    out.ok = true;
    out.path = found;
    return out;
}

ResourceText Resources::loadText(std::string_view name) const {
    ResourceText out;
    ResourceFile file = find(name);
    if (!file.ok) {
        out.error = file.error;
        return out;
    }
    BoundedFileRead read = readBoundedFile(file.path, kLargestText, "resource " + quoted(name) + ":");
    if (!read.ok) {
        out.error = read.error;
        return out;
    }
    out.ok = true;
    out.text = std::move(read.bytes);
    return out;
}

}  // namespace engine
