#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/video/VideoLimits.h"

// The door between the game and its video module, railwright-video.so: the part that
// decodes with FFmpeg, built on its own and loaded the first time a video is opened,
// so that a run which shows no video never loads FFmpeg and its codec libraries.
//
// Only plain functions and standard types pass through it. A class with virtual
// functions would have its type information once in the game and once in the module,
// which the sanitizers' type checks take for a wrong object.
namespace engine::videomodule {

// An open video stream; the module's own.
struct Stream;

struct StreamInfo {
    int width = 0, height = 0;  // the stored frame size
    double frameSeconds = 0.0;
    double durationSeconds = 0.0;  // 0 when not known
};

struct Functions {
    int version;
    // Opens and checks a file as VideoDecoder::open describes; null with `error`.
    Stream* (*open)(const std::filesystem::path& file, const VideoLimits& limits, std::string& error);
    void (*close)(Stream* stream);
    StreamInfo (*info)(const Stream* stream);
    // The next frame as RGBA rows of `width` x `height` into `rgba`, with its time from
    // the start of the pass; wraps to the first frame after the last. False when the
    // stream fails, which leaves it spent.
    bool (*nextFrame)(Stream* stream, int width, int height, std::uint8_t* rgba, double& seconds, std::string& error);
    int (*loops)(const Stream* stream);
    // The first audio stream as 16-bit stereo samples at `rate`, at most `maxSeconds`.
    // False with `error`, or false with none when the file has no audio stream.
    bool (*decodeSound)(const std::filesystem::path& file, const VideoLimits& limits, double maxSeconds, int rate,
                        std::vector<std::int16_t>& samples, std::string& error);
};

// Changes whenever Functions does.
inline constexpr int kVersion = 1;
// The module's one exported function: extern "C" const Functions* railwright_video_module().
inline constexpr const char* kEntryPoint = "railwright_video_module";
inline constexpr const char* kFileName = "railwright-video.so";

// The first of `candidates` that loads as a video module of this version, or null
// with `error` saying what was tried.
const Functions* load(const std::vector<std::filesystem::path>& candidates, std::string& error);

// The game's video module, loaded on the first call and kept: railwright-video.so
// beside the program, else the one this build made. Null (with the same `error` each
// time) when it is missing or does not fit.
const Functions* shared(std::string& error);

}  // namespace engine::videomodule
