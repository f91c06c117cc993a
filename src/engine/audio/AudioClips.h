#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

// The game's sound clips by name: "horn" is <folder>/horn.wav. The clips are made
// at build time into <build>/generated/sounds; see README.md in this folder.
// Loaded clips are kept, so a name is read from disk once.
class AudioClips {
public:
    explicit AudioClips(std::filesystem::path folder);

    // RAILWRIGHT_SOUNDS when set, else generated/sounds beside the executable when it
    // exists, else the folder the build generated them into.
    static std::filesystem::path defaultFolder();
    // The process-wide library the scenes load from, rooted at defaultFolder().
    static AudioClips& shared();

    const std::filesystem::path& folder() const { return folder_; }
    // Drops what was loaded.
    void setFolder(std::filesystem::path folder);

    // Why `name` cannot name a clip (letters, digits, '_' and '-' only), or empty.
    static std::string checkName(std::string_view name);
    // The clip, or an error naming the file that is missing or broken.
    AudioClipLoad tryLoad(std::string_view name);
    // The clip, or null after logging the error: a missing sound never stops the game.
    AudioClipPtr load(std::string_view name);

private:
    std::filesystem::path folder_;
    std::map<std::string, AudioClipPtr, std::less<>> loaded_;
};

}  // namespace engine
