#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/core/BoundedFile.h"

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

std::uint16_t u16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t u32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

struct Format {
    std::uint16_t encoding = 0;
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    int blockAlign = 0;
};

std::int16_t toInt16(const std::uint8_t* p, const Format& f) {
    switch (f.bitsPerSample) {
        case 8:  // unsigned, centred on 128
            return static_cast<std::int16_t>((static_cast<int>(p[0]) - 128) * 256);
        case 16:
            return static_cast<std::int16_t>(u16(p));
        case 24:
            return static_cast<std::int16_t>(u16(p + 1));
        default: {  // 32
            std::uint32_t bits = u32(p);
            if (f.encoding == kFormatFloat) {
                float value;
                std::memcpy(&value, &bits, sizeof value);
                if (!std::isfinite(value)) value = 0.0f;
                return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
            }
            return static_cast<std::int16_t>(bits >> 16);
        }
    }
}

// Why the fmt chunk cannot be played, or nothing when it can.
std::optional<std::string> parseFormat(std::span<const std::uint8_t> body, Format& f) {
    if (body.size() < 16) return "its format chunk is too short";
    f.encoding = u16(body.data());
    f.channels = u16(body.data() + 2);
    std::uint32_t rate = u32(body.data() + 4);
    f.blockAlign = u16(body.data() + 12);
    f.bitsPerSample = u16(body.data() + 14);
    if (f.encoding == kFormatExtensible) {
        if (body.size() < 26) return "its extensible format chunk is too short";
        f.encoding = u16(body.data() + 24);  // first two bytes of the sub-format GUID
    }
    if (f.encoding != kFormatPcm && f.encoding != kFormatFloat)
        return "it is compressed (format " + std::to_string(f.encoding) + "); only PCM and float WAV files play";
    if (f.channels < 1 || f.channels > AudioClip::kMaxChannels)
        return "it has " + std::to_string(f.channels) + " channels; mono and stereo play";
    if (rate < static_cast<std::uint32_t>(AudioClip::kMinSampleRate) ||
        rate > static_cast<std::uint32_t>(AudioClip::kMaxSampleRate))
        return "its sample rate " + std::to_string(rate) + " Hz is out of range";
    f.sampleRate = static_cast<int>(rate);
    bool intOk = f.encoding == kFormatPcm &&
                 (f.bitsPerSample == 8 || f.bitsPerSample == 16 || f.bitsPerSample == 24 || f.bitsPerSample == 32);
    bool floatOk = f.encoding == kFormatFloat && f.bitsPerSample == 32;
    if (!intOk && !floatOk) return std::to_string(f.bitsPerSample) + "-bit samples of this kind are not supported";
    if (f.blockAlign != f.channels * f.bitsPerSample / 8) return "its block size does not match its sample size";
    return std::nullopt;
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(std::clamp(channels, 1, kMaxChannels)),
      samples_(std::move(samples)) {
    samples_.resize(samples_.size() - samples_.size() % static_cast<std::size_t>(channels_));
}

AudioClipLoad AudioClip::fromWavBytes(std::string name, std::span<const std::uint8_t> bytes,
                                      const std::string& source) {
    AudioClipLoad out;
    auto fail = [&](const std::string& why) {
        out.error = "sound file " + source + " cannot be used: " + why;
        return out;
    };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return fail("it is not a RIFF/WAVE file");

    std::optional<Format> format;
    std::span<const std::uint8_t> data;
    bool haveData = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint8_t* header = bytes.data() + at;
        std::uint32_t size = u32(header + 4);
        std::size_t bodyStart = at + 8;
        std::size_t available = bytes.size() - bodyStart;
        bool isData = std::memcmp(header, "data", 4) == 0;
        if (size > available) {
            // Some writers leave a streaming placeholder size on the data chunk; take what is there.
            if (!isData) return fail("a chunk runs past the end of the file (truncated?)");
            size = static_cast<std::uint32_t>(available);
        }
        auto body = bytes.subspan(bodyStart, size);
        if (std::memcmp(header, "fmt ", 4) == 0) {
            Format f;
            if (auto why = parseFormat(body, f)) return fail(*why);
            format = f;
        } else if (isData && !haveData) {
            data = body;
            haveData = true;
        }
        at = bodyStart + size + (size & 1u);  // chunks are padded to even sizes
    }
    if (!format) return fail("it has no format chunk");
    if (!haveData) return fail("it has no data chunk");

    std::size_t frames = data.size() / static_cast<std::size_t>(format->blockAlign);
    std::size_t bytesPerSample = static_cast<std::size_t>(format->bitsPerSample / 8);
    std::vector<std::int16_t> samples;
    samples.reserve(frames * static_cast<std::size_t>(format->channels));
    for (std::size_t i = 0; i < frames * static_cast<std::size_t>(format->channels); ++i)
        samples.push_back(toInt16(data.data() + i * bytesPerSample, *format));
    out.clip = std::make_shared<AudioClip>(std::move(name), format->sampleRate, format->channels, std::move(samples));
    return out;
}

AudioClipLoad AudioClip::fromWavFile(const std::filesystem::path& path) {
    AudioClipLoad out;
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) {
        out.error = "sound file " + path.string() + " does not exist";
        return out;
    }
    if (!std::filesystem::is_regular_file(status)) {
        out.error = "sound file " + path.string() + " is not a regular file";
        return out;
    }
    BoundedFileRead file = readBoundedFile(path, kMaxFileBytes, "sound file");
    if (!file.ok) {
        out.error = file.error;
        return out;
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(file.bytes.data());
    return fromWavBytes(path.stem().string(), std::span(bytes, file.bytes.size()), path.string());
}

}  // namespace engine
