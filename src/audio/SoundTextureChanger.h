#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Image;
}

// The sound switch SoundTextureChanger follows. Nothing in the game sets it, so it
// stays false; it is kept apart from the stored "CheckForSounds" switch.
struct SoundSettings {
    static inline bool isSoundOff = false;
};

// Swaps a button icon to match SoundSettings::isSoundOff and applies that switch to
// the listener volume, on its first frame and whenever ChangeTexture() is called.
// Placed in a scene it therefore forces the volume to 1 on its first frame, whatever
// the stored switch says.
class SoundTextureChanger : public engine::Component {
public:
    // Sprite names of the two icons.
    std::string _soundOFF;
    std::string _soundON;
    engine::Image* _target = nullptr;

    void start() override { ChangeTexture(); }
    void ChangeTexture();
};
