#pragma once

#include <SDL_mixer.h>

#include <string>

namespace engine {

// SDL2_mixer, loaded with dlopen when the first sound output opens, on the thread that
// opens it. It brings a dozen libraries of its own (FluidSynth, JACK, ModPlug, GLib's
// object system, ...) that a run without sound never needs and the start of the game
// need not load and relocate. Only the functions the SDL device uses.
struct SdlMixerLibrary {
    decltype(&Mix_OpenAudioDevice) OpenAudioDevice;
    decltype(&Mix_AllocateChannels) AllocateChannels;
    decltype(&Mix_MasterVolume) MasterVolume;
    decltype(&Mix_HaltChannel) HaltChannel;
    decltype(&Mix_FreeChunk) FreeChunk;
    decltype(&Mix_CloseAudio) CloseAudio;
    decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW;
    decltype(&Mix_Playing) Playing;
    decltype(&Mix_GetChunk) GetChunk;
    decltype(&Mix_Volume) Volume;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed;
    decltype(&Mix_Pause) Pause;
    decltype(&Mix_Resume) Resume;
};

// The library, loaded on the first call and kept; null (with the same `error` each
// time) when it is not installed or lacks a function.
const SdlMixerLibrary* sdlMixerLibrary(std::string& error);

}  // namespace engine
