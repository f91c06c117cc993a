/*
 * Loads SDL2_mixer at run time and fills a table of function pointers, so the program needs no
 * link to it. The outcome, good or bad, is computed once and kept.
 */
#include "engine/audio/SdlMixerLibrary.h"

#include <dlfcn.h>

#include <type_traits>

namespace engine {

namespace {

struct Loaded {
    SdlMixerLibrary library{};
    bool ok = false;
    std::string error;
};

Loaded load() {
    Loaded l;
    // RTLD_NOW resolves the library's undefined functions here, so a broken install fails at this
    // point and not in the middle of a sound; RTLD_LOCAL keeps its symbols out of later lookups.
    void* handle = ::dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        l.error = std::string("SDL2_mixer is not installed (") + (why ? why : "libSDL2_mixer-2.0.so.0") + ")";
        return l;
    }
    bool missing = false;
    // Each pointer's type comes from the field passed in. Only the first missing name is reported,
    // though the search goes on.
    auto find = [&](auto& function, const char* name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(::dlsym(handle, name));
        if (!function && !missing) {
            missing = true;
            l.error = std::string("SDL2_mixer has no ") + name;
        }
    };
    SdlMixerLibrary& m = l.library;
    find(m.OpenAudioDevice, "Mix_OpenAudioDevice");
    find(m.AllocateChannels, "Mix_AllocateChannels");
    find(m.MasterVolume, "Mix_MasterVolume");
    find(m.HaltChannel, "Mix_HaltChannel");
    find(m.FreeChunk, "Mix_FreeChunk");
    find(m.CloseAudio, "Mix_CloseAudio");
    find(m.QuickLoad_RAW, "Mix_QuickLoad_RAW");
    find(m.Playing, "Mix_Playing");
    find(m.GetChunk, "Mix_GetChunk");
    find(m.Volume, "Mix_Volume");
    find(m.PlayChannelTimed, "Mix_PlayChannelTimed");
    find(m.Pause, "Mix_Pause");
    find(m.Resume, "Mix_Resume");
    // Kept loaded for the rest of the run, as a linked library would be.
    l.ok = !missing;
    return l;
}

}  // namespace

const SdlMixerLibrary* sdlMixerLibrary(std::string& error) {
    // Initialization of a local static runs once even when threads race here; a failed load is not
    // retried.
    static const Loaded loaded = load();
    if (!loaded.ok) error = loaded.error;
    return loaded.ok ? &loaded.library : nullptr;
}

}  // namespace engine
