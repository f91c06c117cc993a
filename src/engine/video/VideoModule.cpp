/*
 * Finds the video module on disk, loads it and hands out its function table. shared() lists the
 * places to look, load() tries them in order, and the outcome, success or failure, is kept for the
 * rest of the run.
 */
#include "engine/video/VideoModule.h"

#include <dlfcn.h>

#include <system_error>

namespace engine::videomodule {

namespace {

std::filesystem::path executableFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // An unreadable link gives an empty path, which shared() leaves out of the candidates.
    return ec ? std::filesystem::path{} : exe.parent_path();
}

struct Loaded {
    const Functions* functions = nullptr;
    std::string error;
};

}  // namespace

const Functions* load(const std::vector<std::filesystem::path>& candidates, std::string& error) {
    std::string tried;
    for (const auto& path : candidates) {
        std::error_code ec;
        // An absent file is skipped without a note, so `tried` stays empty unless a file was there
        // and did not fit.
        if (path.empty() || !std::filesystem::is_regular_file(path, ec)) continue;
        // Kept loaded for the rest of the run: streams and their code live in it.
        void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = ::dlerror();
            tried += (tried.empty() ? "" : "; ") + std::string(why ? why : path.string() + " does not load");
            continue;
        }
        using Entry = const Functions* (*)();
        auto entry = reinterpret_cast<Entry>(::dlsym(handle, kEntryPoint));
        const Functions* functions = entry ? entry() : nullptr;
        // The version is compared before any function pointer is used, because another version may
        // lay out the table differently.
        if (functions && functions->version == kVersion) return functions;
        tried += (tried.empty() ? "" : "; ") + path.string() + " is not a video module of this version";
        ::dlclose(handle);
    }
    error = tried.empty() ? std::string("no ") + kFileName + " beside the program" : tried;
    return nullptr;
}

const Functions* shared(std::string& error) {
    // Initialised once, even when threads arrive together. A module added after a failed first
    // call is not noticed.
    static const Loaded loaded = [] {
        std::vector<std::filesystem::path> candidates;
        if (auto folder = executableFolder(); !folder.empty()) candidates.push_back(folder / kFileName);
#ifdef RAILWRIGHT_VIDEO_MODULE_BUILT
        candidates.emplace_back(RAILWRIGHT_VIDEO_MODULE_BUILT);
#endif
        Loaded l;
        l.functions = load(candidates, l.error);
        return l;
    }();
    if (!loaded.functions) error = loaded.error;
    return loaded.functions;
}

}  // namespace engine::videomodule
