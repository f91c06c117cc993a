/*
 * Plays a video by a clock: prepare() opens the decoder and shows a first frame, then update()
 * feeds game or real time to advance(), which decodes the frames now due and has show() put the
 * last on the texture. syncSound() runs after the pictures in the same update, so it starts the
 * track from the moment just shown. A decoding or texture error goes through fail(), which drops
 * the decoder before telling the owner.
 */
#include "engine/video/VideoPlayer.h"

#include <spdlog/spdlog.h>

#include <cstring>

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextureRegistry.h"
#include "engine/video/VideoSound.h"

namespace engine {

namespace {

// Frames decoded in one call at most; a stall of longer skips ahead.
constexpr int kMaxFramesPerAdvance = 3;
// Closer than this to the start of a pass, the sound starts from its beginning.
constexpr double kSoundFromStart = 0.05;

std::uint64_t nextPlayerId() {
    static std::uint64_t id = 0;
    return ++id;
}

}  // namespace

VideoPlayer::~VideoPlayer() = default;

bool VideoPlayer::prepare() {
    // This also clears the playing state, so play() has to be called after prepare(), not before
    // it.
    stop();
    std::string error;
    decoder_ = VideoDecoder::open(file, limits, error);
    if (!decoder_) {
        fail(error);
        return false;
    }
    if (outputWidth > 0 && outputHeight > 0) decoder_->setOutputSize(outputWidth, outputHeight);
    // The name outlives stop(), so preparing again asks the registry for the same name.
    if (textureName_.empty()) textureName_ = "video:" + std::to_string(nextPlayerId());
    double at = 0.0;
    if (!decoder_->nextFrame(frame_, at, error) || !show(error)) {
        fail(error);
        return false;
    }
    clock_ = 0.0;
    frameAt_ = at;
    // The first frame is already on show at clock 0, so the second is due one frame length later.
    nextFrameAt_ = decoder_->frameSeconds();
    if (soundOn_) loadSound();
    if (onPrepared) onPrepared();
    return true;
}

void VideoPlayer::stop() {
    silence();
    decoder_.reset();
    frame_ = Picture();
    playing_ = false;
    soundLoaded_ = false;
    soundTrack_.reset();
}

void VideoPlayer::setSoundOn(bool on) {
    soundOn_ = on;
    if (!on) silence();
    if (on && decoder_) loadSound();
}

void VideoPlayer::loadSound() {
    if (soundLoaded_) return;
    // Set before decoding, so a file without a usable track is not decoded again each time the
    // sound is switched on; stop() clears it.
    soundLoaded_ = true;
    AudioClipLoad load = decodeVideoSound(file, limits, std::min(limits.maxSeconds, 120.0));
    if (!load.error.empty()) spdlog::warn("video {}: plays without sound: {}", file.filename().string(), load.error);
    soundTrack_ = std::move(load.clip);
}

void VideoPlayer::silence() {
    if (sounding_ && sound) sound->stop();
    sounding_ = false;
}

void VideoPlayer::syncSound(bool moving) {
    if (!moving || !soundOn_ || !soundTrack_ || !sound || !decoder_) {
        silence();
        return;
    }
    // The sound already runs for this pass. A changed loop count falls through and starts it
    // again.
    if (sounding_ && soundLoop_ == decoder_->loops()) return;
    soundLoop_ = decoder_->loops();
    // At 2.5 s and 44100 Hz this is frame 110250; in a stereo track the copy below then begins at
    // sample 220500.
    const auto from = static_cast<std::size_t>(std::max(0.0, frameAt_) * soundTrack_->sampleRate());
    if (frameAt_ < kSoundFromStart) {
        sound->setClip(soundTrack_);
    } else if (from < soundTrack_->frames()) {
        // The rest of the track from the picture's moment.
        const auto& all = soundTrack_->samples();
        const auto channels = static_cast<std::size_t>(soundTrack_->channels());
        sound->setClip(std::make_shared<const AudioClip>(
            soundTrack_->name(), soundTrack_->sampleRate(), soundTrack_->channels(),
            std::vector<std::int16_t>(all.begin() + static_cast<std::ptrdiff_t>(from * channels), all.end())));
    } else {
        silence();  // the track ended before the pictures; it starts again with the next pass
        // Marked as sounding though nothing plays, so later updates return at the check above
        // until the loop count changes.
        sounding_ = true;
        return;
    }
    sound->setLoop(false);
    sound->play();
    sounding_ = true;
}

bool VideoPlayer::show(std::string& error) {
    TextureRegistry& registry = TextureRegistry::shared();
    const std::size_t bytes = frame_.byteSize();
    std::vector<std::uint8_t>* pixels = texture_ ? registry.mutablePixels(texture_) : nullptr;
    const TextureRegistry::Entry* entry = texture_ ? registry.find(texture_) : nullptr;
    // The copy writes a whole frame, so it needs an entry of the same size; otherwise new pixels
    // are registered.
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
    const double seconds = realTime ? runtime().clock().unscaledDeltaTime() : runtime().clock().deltaTime();
    const bool moving = playing_ && !runtime().paused() && seconds > 0.0;
    if (moving) advance(seconds);
    // The decoder is tested after advance(), which may have failed and released it.
    syncSound(moving && decoder_ != nullptr);
}

void VideoPlayer::advance(double seconds) {
    if (!decoder_ || seconds <= 0.0) return;
    clock_ += seconds;
    if (clock_ < nextFrameAt_) return;
    const double step = decoder_->frameSeconds();
    std::string error;
    // With a step of 0.04, a frame due at 1.00 and the clock at 1.10, the frames for 1.00, 1.04
    // and 1.08 are decoded and the next is due at 1.12. With the clock at 1.50 the same three are
    // decoded, and the next is put off to 1.54.
    for (int i = 0; i < kMaxFramesPerAdvance && clock_ >= nextFrameAt_; ++i) {
        if (!decoder_->nextFrame(frame_, frameAt_, error)) {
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
