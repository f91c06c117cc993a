/*
 * Decides whether an app is installed by checking its id, listing the data folders from the `env`
 * lookup the caller passes in, and trying each in order until a matching desktop entry is found.
 */
#include "platform/desktop/InstalledApps.h"

#include <cstdlib>
#include <system_error>

namespace {

// With no slash and no ".." let through, the id stays a single file name when joined to a folder:
// "com.example.game" passes, "a/b" and "a..b" do not.
bool validId(const std::string& id) {
    if (id.empty() || id.size() > 255 || id.front() == '.' || id.front() == '-') return false;
    for (char c : id)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
              c == '-'))
            return false;
    return id.find("..") == std::string::npos;
}

void addAbsolute(std::vector<std::filesystem::path>& out, const std::string& folder) {
    if (!folder.empty() && folder.front() == '/') out.emplace_back(folder);
}

}  // namespace

std::optional<std::string> processEnvironment(const std::string& name) {
    const char* v = std::getenv(name.c_str());
    if (!v) return std::nullopt;
    return std::string(v);
}

std::vector<std::filesystem::path> xdgDataFolders(const EnvironmentLookup& env) {
    std::vector<std::filesystem::path> out;
    const auto home = env("XDG_DATA_HOME");
    if (home && !home->empty())
        addAbsolute(out, *home);
    else if (const auto h = env("HOME"); h && !h->empty())
        addAbsolute(out, *h + "/.local/share");
    const auto dirs = env("XDG_DATA_DIRS");
    const std::string list = dirs && !dirs->empty() ? *dirs : "/usr/local/share:/usr/share";
    std::size_t from = 0;
    // `<=` together with `to + 1` ends the loop after the last piece: "/a:/b" has length 5, gives
    // "/a" and "/b", then `from` is 6. An empty piece, as in "/a::/b", is dropped by
    // `addAbsolute`.
    while (from <= list.size()) {
        std::size_t to = list.find(':', from);
        if (to == std::string::npos) to = list.size();
        addAbsolute(out, list.substr(from, to - from));
        from = to + 1;
    }
    return out;
}

bool isDesktopAppInstalled(const std::string& packageId, const EnvironmentLookup& env) {
    if (!validId(packageId)) return false;
    for (const auto& folder : xdgDataFolders(env)) {
        std::error_code ec;
        // The error_code overload makes an unreadable folder count as no match instead of
        // throwing, so the search goes on.
        if (std::filesystem::is_regular_file(folder / "applications" / (packageId + ".desktop"), ec)) return true;
    }
    return false;
}
