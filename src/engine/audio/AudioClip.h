#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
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

// A sound as 16-bit samples, interleaved when it has two channels. Clips are
// immutable once made, so any number of sources (and threads) can share one.
//
// A clip read from a WAV file knows its format and length from the file's chunk
// headers alone; its samples are read the first time they are asked for. A game
// without a sound output (headless runs, the silent stand-in) never reads them, and
// one with an output reads each clip when it first plays.
class AudioClip {
public:
    static constexpr int kMinSampleRate = 1000;
    static constexpr int kMaxSampleRate = 384000;
    static constexpr int kMaxChannels = 2;
    // Larger files are refused rather than read: no clip of ours comes close.
    static constexpr std::uintmax_t kMaxFileBytes = 64u * 1024u * 1024u;

    // `samples` holds frames * channels values; a trailing partial frame is dropped.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);

    // Reads a RIFF/WAVE file's headers: integer PCM of 8, 16, 24 or 32 bits or 32-bit
    // float, one or two channels. The clip is named after the file without its
    // extension; its samples are read from the file when first needed (a file that no
    // longer reads by then gives a silent clip and one log line).
    static AudioClipLoad fromWavFile(const std::filesystem::path& path);
    // Same, from bytes already in memory; `source` names them in messages.
    static AudioClipLoad fromWavBytes(std::string name, std::span<const std::uint8_t> bytes, const std::string& source);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    std::size_t frames() const { return frames_; }
    // frames() * channels() values, or none when a file-backed clip's file went bad.
    // Reads a file-backed clip's samples on the first call.
    const std::vector<std::int16_t>& samples() const;
    // False for a file-backed clip whose samples have not been asked for yet.
    bool samplesLoaded() const;
    // Seconds at normal pitch.
    double length() const { return sampleRate_ > 0 ? static_cast<double>(frames()) / sampleRate_ : 0.0; }
    bool empty() const { return frames() == 0; }

private:
    // Where a file-backed clip's samples lie in its file, and how they are stored.
    struct WavData {
        std::filesystem::path file;
        std::uintmax_t offset = 0;
        std::uint16_t encoding = 0;
        int bitsPerSample = 0;
    };
    AudioClip(std::string name, int sampleRate, int channels, std::size_t frames, WavData source);
    void readSamples() const;

    std::string name_;
    int sampleRate_;
    int channels_;
    std::size_t frames_;
    WavData source_;  // empty file: the samples were given
    mutable std::once_flag read_;
    mutable std::atomic<bool> loaded_;
    mutable std::vector<std::int16_t> samples_;
};

}  // namespace engine
