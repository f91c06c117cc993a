/*
 * Plays clips through SDL2_mixer channels, with table_ deciding which voice owns which channel.
 * play() fetches or builds the converted chunk, claims a channel and starts it; stop(),
 * setVolume() and isPlaying() find the channel again from the voice id. Channels that ran out are
 * returned to the table by sweepFinished(), on each update() and before each new claim. The
 * mixer's channel count must follow the table's whenever that grows.
 */
#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>

#include <cmath>

#include "engine/audio/Resample.h"
#include "engine/audio/SdlMixerLibrary.h"

namespace engine {
namespace {

// Scales 0..1 to the mixer's integer range, where MIX_MAX_VOLUME is 128: 0.5 becomes 64.
int mixVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

}  // namespace

// A failure after SDL audio has started shuts that subsystem down again, so a null result leaves
// no audio subsystem reference behind.
std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open(std::string& error) {
    const SdlMixerLibrary* mix = sdlMixerLibrary(error);
    if (!mix) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("SDL audio did not start: ") + SDL_GetError();
        return nullptr;
    }
    // No format changes allowed: the clips are converted to exactly this format.
    if (mix->OpenAudioDevice(kOutputRate, AUDIO_S16SYS, kOutputChannels, 1024, nullptr, 0) != 0) {
        error = std::string("no sound output opened: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(*mix));
}

SdlAudioDevice::SdlAudioDevice(const SdlMixerLibrary& mix) : mix_(mix), table_(kInitialChannels, kMaxChannels) {
    mix_.AllocateChannels(table_.channelCount());
    mix_.MasterVolume(MIX_MAX_VOLUME);
}

SdlAudioDevice::~SdlAudioDevice() {
    // The order matters: channels stop before their chunks are freed, and chunks are freed before
    // the pcm they point into and before the mixer closes.
    mix_.HaltChannel(-1);
    for (auto& [key, c] : converted_) mix_.FreeChunk(c->chunk);
    converted_.clear();
    mix_.CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioDevice::chunkFor(const AudioClipPtr& clip, float pitch) {
    // Pitch is rounded to thousandths, and the conversion uses the rounded value: 1.2344 and
    // 1.2341 both give 1234 and share one chunk made at 1.234.
    Key key{clip.get(), static_cast<int>(std::lround(pitch * 1000.0f))};
    auto it = converted_.find(key);
    if (it == converted_.end()) {
        auto c = std::make_unique<Converted>();
        c->clip = clip;
        c->pcm = resampleClip(*clip, static_cast<float>(key.second) / 1000.0f, kOutputRate, kOutputChannels);
        if (c->pcm.empty()) return nullptr;
        // The chunk points into `pcm`, which lives as long as the entry.
        c->chunk = mix_.QuickLoad_RAW(reinterpret_cast<Uint8*>(c->pcm.data()),
                                     static_cast<Uint32>(c->pcm.size() * sizeof(std::int16_t)));
        if (!c->chunk) return nullptr;
        it = converted_.emplace(key, std::move(c)).first;
    }
    // A running count instead of a clock: the smallest value marks the entry that was asked for
    // longest ago.
    it->second->lastUsed = ++useSerial_;
    return it->second->chunk;
}

// The mixer still reports a channel's last chunk after it has ended, so the match counts only
// while the channel is playing.
bool SdlAudioDevice::chunkPlaying(const Mix_Chunk* chunk) const {
    for (int c = 0; c < table_.channelCount(); ++c)
        if (!table_.slot(c).free() && mix_.Playing(c) && mix_.GetChunk(c) == chunk) return true;
    return false;
}

// Freeing a chunk that sounds would cut it off, so only idle entries can be evicted, the least
// recently used first. If all are sounding, the cache stays above kMaxConverted until a later
// play().
void SdlAudioDevice::trimConverted() {
    while (converted_.size() > kMaxConverted) {
        auto victim = converted_.end();
        for (auto it = converted_.begin(); it != converted_.end(); ++it)
            if (!chunkPlaying(it->second->chunk) &&
                (victim == converted_.end() || it->second->lastUsed < victim->second->lastUsed))
                victim = it;
        if (victim == converted_.end()) return;  // everything is sounding
        mix_.FreeChunk(victim->second->chunk);
        converted_.erase(victim);
    }
}

void SdlAudioDevice::sweepFinished() {
    for (int c = 0; c < table_.channelCount(); ++c)
        if (!table_.slot(c).free() && !mix_.Playing(c)) table_.release(c);
}

VoiceId SdlAudioDevice::play(const AudioClipPtr& clip, const VoiceSettings& requested) {
    if (!clip || clip->empty()) return 0;
    VoiceSettings settings = requested.clamped();
    Mix_Chunk* chunk = chunkFor(clip, settings.pitch);
    if (!chunk) return 0;

    // Channels whose sound has ended are given back first, so the claim doesn't grow the table or
    // cut a voice needlessly.
    sweepFinished();
    int before = table_.channelCount();
    auto claim = table_.claim(VoiceTable::kindOf(settings));
    if (claim.channel < 0) return 0;
    if (table_.channelCount() != before) mix_.AllocateChannels(table_.channelCount());
    if (claim.cut != 0) mix_.HaltChannel(claim.channel);

    // A mixer channel keeps the volume of its previous sound, so it is set before the new one
    // starts.
    mix_.Volume(claim.channel, mixVolume(settings.volume));
    // Loop count -1 repeats without end and 0 plays once; the last -1 sets no time limit.
    if (mix_.PlayChannelTimed(claim.channel, chunk, settings.loop ? -1 : 0, -1) < 0) {
        table_.release(claim.channel);
        return 0;
    }
    // Pausing all channels affects only those playing at that moment, so a sound started during a
    // pause must be paused by itself.
    if (paused_) mix_.Pause(claim.channel);
    // Trimming waits until the new sound has started, so its chunk counts as playing and can't be
    // the one evicted.
    trimConverted();
    return claim.voice;
}

void SdlAudioDevice::stop(VoiceId voice) {
    int channel = table_.channelOf(voice);
    if (channel < 0) return;
    mix_.HaltChannel(channel);
    table_.release(channel);
}

void SdlAudioDevice::stopAll() {
    mix_.HaltChannel(-1);
    table_.releaseAll();
}

// The mixer counts a paused channel as playing, so pausing neither ends a voice here nor lets
// sweepFinished() release it.
bool SdlAudioDevice::isPlaying(VoiceId voice) const {
    int channel = table_.channelOf(voice);
    return channel >= 0 && mix_.Playing(channel) != 0;
}

void SdlAudioDevice::setVolume(VoiceId voice, float volume) {
    int channel = table_.channelOf(voice);
    if (channel < 0) return;
    VoiceSettings s;
    s.volume = volume;
    mix_.Volume(channel, mixVolume(s.clamped().volume));
}

void SdlAudioDevice::setListenerVolume(float volume) {
    VoiceSettings s;
    s.volume = volume;
    listenerVolume_ = s.clamped().volume;
    mix_.MasterVolume(mixVolume(listenerVolume_));
}

void SdlAudioDevice::pauseAll(bool paused) {
    paused_ = paused;
    if (paused)
        mix_.Pause(-1);
    else
        mix_.Resume(-1);
}

void SdlAudioDevice::update(float /*realSeconds*/) { sweepFinished(); }

}  // namespace engine
