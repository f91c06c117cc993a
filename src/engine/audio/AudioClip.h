#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// Outcome of reading a clip. `error` says what is wrong and names the file.
struct AudioClipLoad {
    AudioClipPtr clip;
    std::string error;
};

// A sound held in memory as 16-bit samples, interleaved when it has two channels.
// Clips are immutable once made, so any number of sources can share one.
class AudioClip {
public:
    static constexpr int kMinSampleRate = 1000;
    static constexpr int kMaxSampleRate = 384000;
    static constexpr int kMaxChannels = 2;
    // Larger files are refused rather than read: no clip of ours comes close.
    static constexpr std::uintmax_t kMaxFileBytes = 64u * 1024u * 1024u;

    // `samples` holds frames * channels values; a trailing partial frame is dropped.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);

    // Reads a RIFF/WAVE file: integer PCM of 8, 16, 24 or 32 bits or 32-bit float,
    // one or two channels. The clip is named after the file without its extension.
    static AudioClipLoad fromWavFile(const std::filesystem::path& path);
    // Same, from bytes already in memory; `source` names them in messages.
    static AudioClipLoad fromWavBytes(std::string name, std::span<const std::uint8_t> bytes, const std::string& source);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    std::size_t frames() const { return channels_ > 0 ? samples_.size() / static_cast<std::size_t>(channels_) : 0; }
    const std::vector<std::int16_t>& samples() const { return samples_; }
    // Seconds at normal pitch.
    double length() const { return sampleRate_ > 0 ? static_cast<double>(frames()) / sampleRate_ : 0.0; }
    bool empty() const { return frames() == 0; }

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<std::int16_t> samples_;
};

}  // namespace engine
