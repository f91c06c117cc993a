/*
 * Finds sound clips by name in one folder and keeps those it has loaded. A name is checked, looked
 * up among the loaded clips and only then read from disk; tryLoad returns the error, while load
 * logs it and gives null.
 */
#include "engine/audio/AudioClips.h"

#include <spdlog/spdlog.h>

#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

// Relies on Linux's /proc; where the link cannot be read the path is empty and defaultFolder moves
// on.
std::filesystem::path executableFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path{} : exe.parent_path();
}

}  // namespace

AudioClips::AudioClips(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path AudioClips::defaultFolder() {
    // An empty value counts as unset. The folder named is not checked for existence.
    if (const char* env = std::getenv("RAILWRIGHT_SOUNDS"); env && *env) return env;
    std::error_code ec;
    if (auto exeDir = executableFolder(); !exeDir.empty()) {
        auto beside = exeDir / "generated" / "sounds";
        if (std::filesystem::is_directory(beside, ec)) return beside;
    }
#ifdef RAILWRIGHT_GENERATED_SOUND_DIR
    return RAILWRIGHT_GENERATED_SOUND_DIR;
#else
    return "generated/sounds";
#endif
}

AudioClips& AudioClips::shared() {
    // Built on first use, so a later change of the environment has no effect on it.
    static AudioClips instance(defaultFolder());
    return instance;
}

void AudioClips::setFolder(std::filesystem::path folder) {
    folder_ = std::move(folder);
    // Clips already handed out live on through their shared pointers.
    loaded_.clear();
}

std::string AudioClips::checkName(std::string_view name) {
    if (name.empty()) return "a sound clip name may not be empty";
    for (char ch : name) {
        // With dots and slashes refused, a name cannot lead out of the folder; "horn.wav" is
        // refused too.
        bool ok =
            (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' || ch == '-';
        if (!ok) return "sound clip name \"" + std::string(name) + "\" may only hold letters, digits, '_' and '-'";
    }
    return {};
}

AudioClipLoad AudioClips::tryLoad(std::string_view name) {
    if (auto why = checkName(name); !why.empty()) return AudioClipLoad{nullptr, why};
    if (auto it = loaded_.find(name); it != loaded_.end()) return AudioClipLoad{it->second, {}};

    auto path = folder_ / (std::string(name) + ".wav");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return AudioClipLoad{nullptr, "sound clip \"" + std::string(name) + "\" is missing: no file " + path.string() +
                                          " (build the soundgen target, or point RAILWRIGHT_SOUNDS at the folder)"};
    auto load = AudioClip::fromWavFile(path);
    // Failures are not kept, so a file added later is found on the next call.
    if (load.clip) loaded_.emplace(std::string(name), load.clip);
    return load;
}

AudioClipPtr AudioClips::load(std::string_view name) {
    auto result = tryLoad(name);
    if (!result.clip) spdlog::error("{}", result.error);
    return result.clip;
}

}  // namespace engine
