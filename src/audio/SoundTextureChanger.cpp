/*
 * Reads the switch once per call, so icon and volume agree; a null target or device skips only its
 * own half.
 */
#include "audio/SoundTextureChanger.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"

void SoundTextureChanger::ChangeTexture() {
    bool off = SoundSettings::isSoundOff;
    if (_target) _target->setSprite(off ? _soundON : _soundOFF);
    if (auto* device = runtime().audio()) device->setListenerVolume(off ? 0.0f : 1.0f);
}
