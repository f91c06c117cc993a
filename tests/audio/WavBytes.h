#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Builds WAV files byte by byte for the reader tests, including broken ones.
struct WavBytes {
    std::vector<std::uint8_t> bytes;

    void tag(const char* t) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(t[i]));
    }
    void u16(std::uint32_t v) {
        bytes.push_back(static_cast<std::uint8_t>(v & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    }
    void u32(std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    }
    void raw(const std::vector<std::uint8_t>& b) {
        for (auto v : b) bytes.push_back(v);
    }

    // A complete file: RIFF header, fmt chunk, optional extra chunk, data chunk.
    static WavBytes make(std::uint16_t format, int channels, int rate, int bits, const std::vector<std::uint8_t>& data,
                         bool extraChunk = false) {
        WavBytes w;
        w.tag("RIFF");
        w.u32(0);  // patched below
        w.tag("WAVE");
        if (extraChunk) {  // odd-sized, so the reader must honour the pad byte
            w.tag("LIST");
            w.u32(3);
            w.raw({1, 2, 3, 0});
        }
        w.tag("fmt ");
        w.u32(16);
        w.u16(format);
        w.u16(static_cast<std::uint32_t>(channels));
        w.u32(static_cast<std::uint32_t>(rate));
        // In 64 bits: the hostile cases ask for rates whose byte rate overflows an int.
        w.u32(static_cast<std::uint32_t>(static_cast<std::int64_t>(rate) * channels * bits / 8));
        w.u16(static_cast<std::uint32_t>(static_cast<std::int64_t>(channels) * bits / 8));
        w.u16(static_cast<std::uint32_t>(bits));
        w.tag("data");
        w.u32(static_cast<std::uint32_t>(data.size()));
        w.raw(data);
        std::uint32_t riff = static_cast<std::uint32_t>(w.bytes.size() - 8);
        std::memcpy(w.bytes.data() + 4, &riff, 4);
        return w;
    }

    static std::vector<std::uint8_t> pcm16(const std::vector<std::int16_t>& samples) {
        std::vector<std::uint8_t> out;
        for (auto s : samples) {
            auto u = static_cast<std::uint16_t>(s);
            out.push_back(static_cast<std::uint8_t>(u & 0xFF));
            out.push_back(static_cast<std::uint8_t>(u >> 8));
        }
        return out;
    }
};
