#include "engine/video/VideoPlayer.h"

#include <spdlog/spdlog.h>

#include <cstring>

#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextureRegistry.h"

namespace engine {

namespace {

// Frames decoded in one call at most; a stall of longer skips ahead.
constexpr int kMaxFramesPerAdvance = 3;

std::uint64_t nextPlayerId() {
    static std::uint64_t id = 0;
    return ++id;
}

}  // namespace

VideoPlayer::~VideoPlayer() = default;

bool VideoPlayer::prepare() {
    stop();
    std::string error;
    decoder_ = VideoDecoder::open(file, limits, error);
    if (!decoder_) {
        fail(error);
        return false;
    }
    if (outputWidth > 0 && outputHeight > 0) decoder_->setOutputSize(outputWidth, outputHeight);
    if (textureName_.empty()) textureName_ = "video:" + std::to_string(nextPlayerId());
    double at = 0.0;
    if (!decoder_->nextFrame(frame_, at, error) || !show(error)) {
        fail(error);
        return false;
    }
    clock_ = 0.0;
    nextFrameAt_ = decoder_->frameSeconds();
    if (onPrepared) onPrepared();
    return true;
}

void VideoPlayer::stop() {
    decoder_.reset();
    frame_ = Picture();
    playing_ = false;
}

bool VideoPlayer::show(std::string& error) {
    TextureRegistry& registry = TextureRegistry::shared();
    const std::size_t bytes = frame_.byteSize();
    std::vector<std::uint8_t>* pixels = texture_ ? registry.mutablePixels(texture_) : nullptr;
    const TextureRegistry::Entry* entry = texture_ ? registry.find(texture_) : nullptr;
    if (pixels && entry && entry->width == frame_.width() && entry->height == frame_.height()) {
        std::memcpy(pixels->data(), frame_.data(), bytes);
        registry.touch(texture_);
    } else {
        std::vector<std::uint8_t> copy(frame_.data(), frame_.data() + bytes);
        texture_ = registry.setPixels(textureName_, frame_.width(), frame_.height(), UiPixelFormat::Rgba8,
                                      std::move(copy));
        if (!texture_) {
            error = "the video frame cannot be put on a texture";
            return false;
        }
    }
    ++frames_;
    if (target) target->setTexture(texture_);
    return true;
}

void VideoPlayer::fail(const std::string& why) {
    spdlog::warn("video {}: {}", file.filename().string(), why);
    stop();
    if (onFailed) onFailed(why);
}

void VideoPlayer::update() {
    if (!playing_ || runtime().paused()) return;
    advance(realTime ? runtime().clock().unscaledDeltaTime() : runtime().clock().deltaTime());
}

void VideoPlayer::advance(double seconds) {
    if (!decoder_ || seconds <= 0.0) return;
    clock_ += seconds;
    if (clock_ < nextFrameAt_) return;
    const double step = decoder_->frameSeconds();
    std::string error;
    for (int i = 0; i < kMaxFramesPerAdvance && clock_ >= nextFrameAt_; ++i) {
        double at = 0.0;
        if (!decoder_->nextFrame(frame_, at, error)) {
            fail(error);
            return;
        }
        nextFrameAt_ += step;
    }
    // Behind by more than the frames decoded: catch the clock up rather than race.
    if (clock_ >= nextFrameAt_) nextFrameAt_ = clock_ + step;
    if (!show(error)) fail(error);
}

}  // namespace engine
