#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

// Which voice holds which mixer channel, shared by both devices so that they agree on
// what gets cut when channels run out. A new sound takes a free channel, else a new
// one up to the limit, else the oldest one-shot, else the oldest single play; looping
// sounds (music, the running train) are never cut for a new sound.
class VoiceTable {
public:
    enum class Kind : std::uint8_t { Looping, Single, OneShot };

    struct Slot {
        VoiceId voice = 0;
        Kind kind = Kind::Single;
        std::uint64_t started = 0;
        bool free() const { return voice == 0; }
    };
    struct Claim {
        int channel = -1;   // -1: nothing could be freed
        VoiceId voice = 0;  // the new voice
        VoiceId cut = 0;    // the voice that lost its channel, if any
    };

    VoiceTable(int initialChannels, int maxChannels);

    static Kind kindOf(const VoiceSettings& s) {
        return s.loop ? Kind::Looping : (s.oneShot ? Kind::OneShot : Kind::Single);
    }

    // May grow channelCount(); the device must then make that many channels.
    Claim claim(Kind kind);
    void release(int channel);
    void releaseAll();
    // -1 once the voice has finished, been stopped or been cut.
    int channelOf(VoiceId voice) const;

    int channelCount() const { return static_cast<int>(slots_.size()); }
    const Slot& slot(int channel) const { return slots_[static_cast<std::size_t>(channel)]; }

private:
    int oldest(Kind kind) const;

    std::vector<Slot> slots_;
    int maxChannels_;
    VoiceId nextVoice_ = 1;
    std::uint64_t serial_ = 0;
};

}  // namespace engine
