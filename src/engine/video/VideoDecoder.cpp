/*
 * Owns one stream of the video module and forwards decoding to it through the module's function
 * table. open() is the way in: it obtains the module, lets it check the file, and wraps the
 * resulting stream, which the destructor closes.
 */
#include "engine/video/VideoDecoder.h"

namespace engine {

// The output size is read from info_, so info_ must stay declared before it in the class.
VideoDecoder::VideoDecoder(const videomodule::Functions& module, videomodule::Stream* stream, int maxSide)
    : module_(module),
      stream_(stream),
      info_(module.info(stream)),
      maxSide_(maxSide),
      outWidth_(info_.width),
      outHeight_(info_.height) {}

VideoDecoder::~VideoDecoder() { module_.close(stream_); }

std::unique_ptr<VideoDecoder> VideoDecoder::open(const std::filesystem::path& file, const VideoLimits& limits,
                                                 std::string& error) {
    std::string why;
    const videomodule::Functions* module = videomodule::shared(why);
    if (!module) {
        error = "this installation plays no video: " + why;
        return nullptr;
    }
    videomodule::Stream* stream = module->open(file, limits, error);
    if (!stream) return nullptr;
    return std::unique_ptr<VideoDecoder>(new VideoDecoder(*module, stream, limits.maxSide));
}

void VideoDecoder::setOutputSize(int width, int height) {
    // A size out of range is ignored silently and the previous one stays in force.
    if (width <= 0 || height <= 0 || width > maxSide_ || height > maxSide_) return;
    outWidth_ = width;
    outHeight_ = height;
}

bool VideoDecoder::nextFrame(Picture& out, double& seconds, std::string& error) {
    // The module writes outWidth_ x outHeight_ RGBA pixels straight into this buffer, so its size
    // must match first.
    if (out.width() != outWidth_ || out.height() != outHeight_) out = Picture(outWidth_, outHeight_);
    return module_.nextFrame(stream_, outWidth_, outHeight_, out.data(), seconds, error);
}

int VideoDecoder::loops() const { return module_.loops(stream_); }

}  // namespace engine
