/*
 * Hands mixer channels to voices and takes them back. A claim fills a slot and stamps it with
 * rising voice and serial numbers, a release clears the slot, and a lookup searches the slots for
 * the voice, so an id whose slot was cleared or reused is simply not found.
 */
#include "engine/audio/VoiceTable.h"

#include <algorithm>

namespace engine {

VoiceTable::VoiceTable(int initialChannels, int maxChannels)
    : slots_(static_cast<std::size_t>(std::max(1, initialChannels))),
      maxChannels_(std::max(maxChannels, std::max(1, initialChannels))) {}

int VoiceTable::oldest(Kind kind) const {
    int best = -1;
    for (int c = 0; c < channelCount(); ++c) {
        const Slot& s = slot(c);
        if (!s.free() && s.kind == kind && (best < 0 || s.started < slot(best).started)) best = c;
    }
    return best;
}

VoiceTable::Claim VoiceTable::claim(Kind kind) {
    Claim out;
    for (int c = 0; c < channelCount() && out.channel < 0; ++c)
        if (slot(c).free()) out.channel = c;
    if (out.channel < 0 && channelCount() < maxChannels_) {
        out.channel = channelCount();
        // The new voice takes the first added slot, so its index is read before the resize. With a
        // limit of 12, 8 channels grow to 12, not 16.
        slots_.resize(std::min(slots_.size() * 2, static_cast<std::size_t>(maxChannels_)));
    }
    if (out.channel < 0) out.channel = oldest(Kind::OneShot);
    if (out.channel < 0) out.channel = oldest(Kind::Single);
    if (out.channel < 0) return out;

    Slot& s = slots_[static_cast<std::size_t>(out.channel)];
    out.cut = s.voice;
    s.voice = nextVoice_++;
    s.kind = kind;
    s.started = ++serial_;
    out.voice = s.voice;
    return out;
}

void VoiceTable::release(int channel) {
    if (channel >= 0 && channel < channelCount()) slots_[static_cast<std::size_t>(channel)] = Slot{};
}

void VoiceTable::releaseAll() { std::fill(slots_.begin(), slots_.end(), Slot{}); }

int VoiceTable::channelOf(VoiceId voice) const {
    // Free slots hold voice 0, so without this check an id of 0 would match the first free
    // channel.
    if (voice == 0) return -1;
    for (int c = 0; c < channelCount(); ++c)
        if (slot(c).voice == voice) return c;
    return -1;
}

}  // namespace engine
