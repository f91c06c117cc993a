/*
 * Turns RIFF/WAVE data into clips of 16-bit samples. Both loaders hand walkChunks a reader for
 * their source, and it finds the format and the place of the samples without reading the samples
 * themselves. Bytes in memory are decoded at once, while a file-backed clip keeps only its path
 * and offset and decodes on the first call of samples(). That first read happens once, even with
 * several threads asking, and loaded_ publishes its result. Loading problems come back as text in
 * the result.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <system_error>
#include <utility>

#include <spdlog/spdlog.h>

#include "engine/core/BoundedFile.h"

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
// With this code the real encoding stands further on in the chunk, in the sub-format.
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// WAV numbers are little-endian; putting them together byte by byte works on any host byte order
// and at unaligned addresses. The bytes 44 AC (hex) give 0xAC44, or 44100.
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

// Brings one stored sample to the 16-bit range. The default case takes everything else as 32 bits,
// so the format must have passed parseFormat.
std::int16_t toInt16(const std::uint8_t* p, const Format& f) {
    switch (f.bitsPerSample) {
        case 8:  // unsigned, centred on 128
            // 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
            return static_cast<std::int16_t>((static_cast<int>(p[0]) - 128) * 256);
        case 16:
            return static_cast<std::int16_t>(u16(p));
        case 24:
            // Skips the lowest byte and keeps the upper two, which hold the sign.
            return static_cast<std::int16_t>(u16(p + 1));
        default: {  // 32
            std::uint32_t bits = u32(p);
            if (f.encoding == kFormatFloat) {
                float value;
                // Copies the bit pattern; a pointer cast would break the aliasing rules.
                std::memcpy(&value, &bits, sizeof value);
                // NaN would pass through the clamp and has no meaningful rounded value. Infinities
                // also become silence here, not full volume.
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
        // The sub-format's first two bytes lie at 24 and 25, hence at least 26 bytes.
        if (body.size() < 26) return "its extensible format chunk is too short";
        f.encoding = u16(body.data() + 24);  // first two bytes of the sub-format GUID
    }
    if (f.encoding != kFormatPcm && f.encoding != kFormatFloat)
        return "it is compressed (format " + std::to_string(f.encoding) + "); only PCM and float WAV files play";
    if (f.channels < 1 || f.channels > AudioClip::kMaxChannels)
        return "it has " + std::to_string(f.channels) + " channels; mono and stereo play";
    // Compared while still unsigned, so a rate too large for int is refused instead of turning
    // negative in the cast below.
    if (rate < static_cast<std::uint32_t>(AudioClip::kMinSampleRate) ||
        rate > static_cast<std::uint32_t>(AudioClip::kMaxSampleRate))
        return "its sample rate " + std::to_string(rate) + " Hz is out of range";
    f.sampleRate = static_cast<int>(rate);
    bool intOk = f.encoding == kFormatPcm &&
                 (f.bitsPerSample == 8 || f.bitsPerSample == 16 || f.bitsPerSample == 24 || f.bitsPerSample == 32);
    bool floatOk = f.encoding == kFormatFloat && f.bitsPerSample == 32;
    if (!intOk && !floatOk) return std::to_string(f.bitsPerSample) + "-bit samples of this kind are not supported";
    // Stereo 16-bit must give 2 * 16 / 8 = 4. Passing this check also means blockAlign is at least
    // 1, which the loaders rely on when they divide by it.
    if (f.blockAlign != f.channels * f.bitsPerSample / 8) return "its block size does not match its sample size";
    return std::nullopt;
}


// Where the samples are: the last fmt chunk's format and the first data chunk.
struct Layout {
    Format format;
    std::uintmax_t dataOffset = 0;
    std::size_t dataBytes = 0;
};

// Reads `count` bytes at `offset` of the source; false when they cannot all be read.
using ReadAt = std::function<bool(std::uintmax_t offset, std::size_t count, std::vector<std::uint8_t>& out)>;

// Walks the RIFF chunks of a source of `total` bytes, reading only chunk headers and
// format chunks. Why it cannot be played, or nothing when `layout` is filled in.
std::optional<std::string> walkChunks(std::uintmax_t total, const ReadAt& read, Layout& layout) {
    std::vector<std::uint8_t> buffer;
    // The size stored in the RIFF header is not consulted; the source's real length sets the
    // bounds.
    if (total < 12 || !read(0, 12, buffer) || std::memcmp(buffer.data(), "RIFF", 4) != 0 ||
        std::memcmp(buffer.data() + 8, "WAVE", 4) != 0)
        return "it is not a RIFF/WAVE file";
    bool haveFormat = false;
    bool haveData = false;
    std::uintmax_t at = 12;
    // Fewer than 8 bytes left cannot hold a chunk header, so such a tail is ignored.
    while (at + 8 <= total) {
        if (!read(at, 8, buffer)) return "it cannot be read";
        std::uint32_t size = u32(buffer.data() + 4);
        const std::uintmax_t bodyStart = at + 8;
        const std::uintmax_t available = total - bodyStart;
        // The chunk's kind and size are taken out now because reading a format body reuses the
        // same buffer.
        const bool isData = std::memcmp(buffer.data(), "data", 4) == 0;
        const bool isFormat = std::memcmp(buffer.data(), "fmt ", 4) == 0;
        if (size > available) {
            // Some writers leave a streaming placeholder size on the data chunk; take what is there.
            if (!isData) return "a chunk runs past the end of the file (truncated?)";
            // The cast loses nothing, as available is below a 32-bit size here. With 1000 bytes in
            // total and the body at 44, an oversized data chunk is cut to 956.
            size = static_cast<std::uint32_t>(available);
        }
        if (isFormat) {
            if (!read(bodyStart, size, buffer)) return "it cannot be read";
            if (auto why = parseFormat(buffer, layout.format)) return why;
            haveFormat = true;
        } else if (isData && !haveData) {
            layout.dataOffset = bodyStart;
            layout.dataBytes = size;
            haveData = true;
        }
        // A 5-byte chunk moves on by 6. The sum is made in the wider type of bodyStart, so a large
        // size does not wrap at 32 bits.
        at = bodyStart + size + (size & 1u);  // chunks are padded to even sizes
    }
    if (!haveFormat) return "it has no format chunk";
    if (!haveData) return "it has no data chunk";
    return std::nullopt;
}

// Keeps the interleaved order. The caller must supply at least frames * channels * bytesPerSample
// bytes, as no bound is checked here.
std::vector<std::int16_t> decode(std::span<const std::uint8_t> data, const Format& f, std::size_t frames) {
    const auto bytesPerSample = static_cast<std::size_t>(f.bitsPerSample / 8);
    const std::size_t count = frames * static_cast<std::size_t>(f.channels);
    std::vector<std::int16_t> samples;
    samples.reserve(count);
    for (std::size_t i = 0; i < count; ++i) samples.push_back(toInt16(data.data() + i * bytesPerSample, f));
    return samples;
}

}  // namespace

// The members are initialised in declaration order: channels_ is clamped before it divides, and
// the size is read before samples is moved from.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(std::clamp(channels, 1, kMaxChannels)),
      frames_(samples.size() / static_cast<std::size_t>(channels_)),
      loaded_(true),
      samples_(std::move(samples)) {
    // Five stereo values make two frames, so the fifth is cut off.
    samples_.resize(frames_ * static_cast<std::size_t>(channels_));
}

// The file-backed form: the format and length are known, the samples are not. The channel count is
// not clamped here, because parseFormat has already limited it.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::size_t frames, WavData source)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      frames_(frames),
      source_(std::move(source)),
      loaded_(false) {}

const std::vector<std::int16_t>& AudioClip::samples() const {
    // The acquire load pairs with the release store in readSamples, so a thread that sees true
    // also sees the finished samples. Threads arriving during the first read wait in call_once.
    if (!loaded_.load(std::memory_order_acquire)) std::call_once(read_, [this] { readSamples(); });
    return samples_;
}

bool AudioClip::samplesLoaded() const { return loaded_.load(std::memory_order_acquire); }

void AudioClip::readSamples() const {
    // Only the fields decode uses are filled in; the rate and block size stay 0.
    Format f;
    f.encoding = source_.encoding;
    f.channels = channels_;
    f.bitsPerSample = source_.bitsPerSample;
    const std::size_t bytes = frames_ * static_cast<std::size_t>(channels_) * static_cast<std::size_t>(f.bitsPerSample / 8);
    std::vector<std::uint8_t> data(bytes);
    std::ifstream in(source_.file, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(source_.offset));
    in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(bytes));
    // A failed open or seek also ends here, with nothing read. samples_ then stays empty while
    // frames() still gives the length from the header, so callers must go by the size of
    // samples().
    if (in.gcount() == static_cast<std::streamsize>(bytes))
        samples_ = decode(data, f, frames_);
    else
        spdlog::warn("sound file {} can no longer be read; its sound stays silent", source_.file.string());
    // Set after a failure too, so the file is not tried again and the warning comes once per clip.
    loaded_.store(true, std::memory_order_release);
}

AudioClipLoad AudioClip::fromWavBytes(std::string name, std::span<const std::uint8_t> bytes,
                                      const std::string& source) {
    AudioClipLoad out;
    Layout layout;
    const ReadAt read = [&](std::uintmax_t offset, std::size_t count, std::vector<std::uint8_t>& to) {
        // The offset is tested first, so the subtraction cannot wrap below zero.
        if (offset > bytes.size() || count > bytes.size() - offset) return false;
        to.assign(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                  bytes.begin() + static_cast<std::ptrdiff_t>(offset + count));
        return true;
    };
    if (auto why = walkChunks(bytes.size(), read, layout)) {
        out.error = "sound file " + source + " cannot be used: " + *why;
        return out;
    }
    // Only whole frames count: 10 bytes at a block size of 4 give 2 frames and the last 2 bytes
    // are dropped.
    const std::size_t frames = layout.dataBytes / static_cast<std::size_t>(layout.format.blockAlign);
    out.clip = std::make_shared<AudioClip>(std::move(name), layout.format.sampleRate, layout.format.channels,
                                           decode(bytes.subspan(layout.dataOffset, layout.dataBytes), layout.format, frames));
    return out;
}

// Checks the file and walks its headers, then closes it. The path is kept and opened again when
// the samples are needed, so the file must stay in place until then.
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
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        out.error = "cannot read sound file \"" + path.string() + "\": " + ec.message();
        return out;
    }
    if (size > kMaxFileBytes) {
        out.error = "sound file \"" + path.string() + "\" is larger than " + byteCount(kMaxFileBytes);
        return out;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        out.error = "cannot read sound file \"" + path.string() + "\"";
        return out;
    }
    // A failed read leaves the stream in a failed state, which does no harm as walkChunks gives up
    // at the first failure.
    const ReadAt read = [&](std::uintmax_t offset, std::size_t count, std::vector<std::uint8_t>& to) {
        to.resize(count);
        in.seekg(static_cast<std::streamoff>(offset));
        in.read(reinterpret_cast<char*>(to.data()), static_cast<std::streamsize>(count));
        return in.gcount() == static_cast<std::streamsize>(count);
    };
    Layout layout;
    if (auto why = walkChunks(size, read, layout)) {
        out.error = "sound file " + path.string() + " cannot be used: " + *why;
        return out;
    }
    const Format& f = layout.format;
    const std::size_t frames = layout.dataBytes / static_cast<std::size_t>(f.blockAlign);
    // The file-backed constructor is private, so make_shared cannot reach it.
    out.clip = std::shared_ptr<const AudioClip>(new AudioClip(path.stem().string(), f.sampleRate, f.channels, frames,
                                                              WavData{path, layout.dataOffset, f.encoding, f.bitsPerSample}));
    return out;
}

}  // namespace engine
