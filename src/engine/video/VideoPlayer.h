#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/render/Picture.h"
#include "engine/video/VideoDecoder.h"

namespace engine {

class AudioSource;
class Image;

// Plays a video file onto an interface image: the frames go into a texture of the
// interface's texture registry, which the image shows. It plays on game time, so it
// stands still while the game's time scale is 0 or the app is paused (with `realTime`
// only while the app is paused), and loops.
//
// Its sound is off until setSoundOn(true): then the file's audio track is decoded
// (once per file) and played through `sound`, in step with the pictures: silent while
// they stand still (the time scale at 0, the app paused, pause()), picking up at the
// picture's moment when they move on, and from the start at each loop. A file whose
// sound does not decode plays silent, with one log line.
//
// prepare() opens the file; a file that does not open or later stops decoding calls
// `onFailed` with one line (and the player stops); `onPrepared` runs once the first
// frame is on the texture.
class VideoPlayer : public Component {
public:
    std::filesystem::path file;
    VideoLimits limits;
    // Size of the texture the frames are scaled to; 0: the video's own size.
    int outputWidth = 0, outputHeight = 0;
    // The surface the frames go to; its texture is set when the video is prepared.
    Image* target = nullptr;
    // Plays on real time instead (still stopped while the app is paused): for a video
    // over a game frozen behind it.
    bool realTime = false;
    std::function<void()> onPrepared;
    std::function<void(const std::string& why)> onFailed;

    // Where the sound goes; none: the video is silent.
    AudioSource* sound = nullptr;
    void setSoundOn(bool on);
    bool soundOn() const { return soundOn_; }
    // The track decoded for the current file (empty when it has none or it failed).
    const AudioClipPtr& soundTrack() const { return soundTrack_; }

    ~VideoPlayer() override;

    // Opens `file` and puts its first frame on the texture. False when it cannot play.
    bool prepare();
    bool isPrepared() const { return decoder_ != nullptr; }
    void play() { playing_ = isPrepared(); }
    void pause() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    // Releases the decoder and the frame memory; prepare() starts again.
    void stop();

    // The registry texture the frames go into (0 until prepared).
    std::uint32_t texture() const { return texture_; }
    // Frames decoded since prepare(), and full passes through the clip.
    std::uint64_t framesShown() const { return frames_; }
    int loops() const { return decoder_ ? decoder_->loops() : 0; }
    // Length of the clip (0 when not prepared or not known).
    double durationSeconds() const { return decoder_ ? decoder_->durationSeconds() : 0.0; }

    void update() override;
    void onDestroy() override { stop(); }

    // Moves playback on by `seconds`: the frames due by then are decoded, the last one
    // shown (at most a few a call, so a long stall does not decode a backlog).
    void advance(double seconds);

private:
    bool show(std::string& error);
    void fail(const std::string& why);
    void loadSound();
    // Starts, restarts or silences the sound to match the pictures.
    void syncSound(bool moving);
    void silence();

    std::unique_ptr<VideoDecoder> decoder_;
    Picture frame_;
    std::uint32_t texture_ = 0;
    std::string textureName_;
    bool playing_ = false;
    double clock_ = 0.0;       // playback time within the run of the player
    double nextFrameAt_ = 0.0;
    std::uint64_t frames_ = 0;
    double frameAt_ = 0.0;  // the shown picture's time within the pass
    bool soundOn_ = false;
    bool soundLoaded_ = false;  // the current file's track was looked for
    AudioClipPtr soundTrack_;
    bool sounding_ = false;
    int soundLoop_ = -1;  // the pass the sound was started in
};

}  // namespace engine
