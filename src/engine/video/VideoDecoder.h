#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Picture.h"

namespace engine {

// What a video file may be before it is played: anything larger is refused unread.
struct VideoLimits {
    std::uintmax_t maxFileBytes = 32u << 20;
    int maxSide = 4096;       // either dimension of the stored frames
    double maxSeconds = 600;  // a longer clip is not a promotion clip
};

// Decodes the first video stream of a file (any container and codec the system's
// FFmpeg libraries read) into RGBA pictures of a chosen size, one frame at a time, in
// presentation order. At the end of the stream it starts again from the first frame,
// so the clip loops. Audio streams are not decoded. Not thread-safe: one thread per
// decoder.
class VideoDecoder {
public:
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Opens and checks the file: its size, a video stream whose codec is present,
    // frame dimensions and length within `limits`, and a first frame that decodes.
    // Null with `error` (one line for the log) otherwise.
    static std::unique_ptr<VideoDecoder> open(const std::filesystem::path& file, const VideoLimits& limits,
                                              std::string& error);

    // The stored frame size.
    int width() const;
    int height() const;
    // Seconds a frame stands on screen (from the stream's frame rate; 1/25 when unknown).
    double frameSeconds() const;
    double durationSeconds() const;

    // Frames come out at this size (scaled, aspect not kept); by default the stored size.
    void setOutputSize(int width, int height);
    int outputWidth() const;
    int outputHeight() const;

    // The next frame into `out` (resized as needed), with its time from the start of
    // the current pass; wraps to the first frame after the last. False when the
    // stream fails mid-way (`error` says why); the decoder is then spent.
    bool nextFrame(Picture& out, double& seconds, std::string& error);
    // Passes through the whole clip completed so far.
    int loops() const;

private:
    struct State;
    explicit VideoDecoder(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace engine
