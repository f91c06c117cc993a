#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Picture.h"
#include "engine/video/VideoLimits.h"
#include "engine/video/VideoModule.h"

namespace engine {

// Decodes the first video stream of a file (any container and codec the system's
// FFmpeg libraries read) into RGBA pictures of a chosen size, one frame at a time, in
// presentation order. At the end of the stream it starts again from the first frame,
// so the clip loops. Audio streams are not decoded. The decoding is done by the video
// module (VideoModule.h), loaded with the first decoder. Not thread-safe: one thread
// per decoder.
class VideoDecoder {
public:
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Opens and checks the file: its size, a video stream whose codec is present,
    // frame dimensions and length within `limits`, and a first frame that decodes.
    // Null with `error` (one line for the log) otherwise, also when this installation
    // has no video module.
    static std::unique_ptr<VideoDecoder> open(const std::filesystem::path& file, const VideoLimits& limits,
                                              std::string& error);

    // The stored frame size.
    int width() const { return info_.width; }
    int height() const { return info_.height; }
    // Seconds a frame stands on screen (from the stream's frame rate; 1/25 when unknown).
    double frameSeconds() const { return info_.frameSeconds; }
    double durationSeconds() const { return info_.durationSeconds; }

    // Frames come out at this size (scaled, aspect not kept); by default the stored size.
    void setOutputSize(int width, int height);
    int outputWidth() const { return outWidth_; }
    int outputHeight() const { return outHeight_; }

    // The next frame into `out` (resized as needed), with its time from the start of
    // the current pass; wraps to the first frame after the last. False when the
    // stream fails mid-way (`error` says why); the decoder is then spent.
    bool nextFrame(Picture& out, double& seconds, std::string& error);
    // Passes through the whole clip completed so far.
    int loops() const;

private:
    VideoDecoder(const videomodule::Functions& module, videomodule::Stream* stream, int maxSide);

    const videomodule::Functions& module_;
    videomodule::Stream* stream_;
    videomodule::StreamInfo info_;
    int maxSide_;
    int outWidth_, outHeight_;
};

}  // namespace engine
