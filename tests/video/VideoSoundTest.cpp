/*
 * Checks the sound of a clip twice: decoded on its own into an audio clip, and played by a video
 * player in step with its pictures. The player tests use a silent device that keeps a list of its
 * voices, so a test can read how much of the track is left instead of listening. The player brings
 * sound and pictures together during runtime ticks, so each change of switch, time scale or pause
 * is followed by a tick before it is checked.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ClipEncoder.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/video/VideoPlayer.h"
#include "engine/video/VideoSound.h"
#include "support/TempFolder.h"

namespace {

// Sign changes of the left channel: twice the pitch per second for a clean tone.
int crossings(const engine::AudioClip& clip) {
    int n = 0;
    const auto& s = clip.samples();
    // Samples alternate left and right, so a step of 2 stays on the left channel. Each comparison
    // adds 1 when the sign differs from the sample before; zero counts as positive.
    for (std::size_t i = 2; i < s.size(); i += 2) n += (s[i - 2] < 0) != (s[i] < 0);
    return n;
}

TEST(VideoSound, TheTrackComesOutAsStereoAtTheAskedRateOrNotAtAll) {
    test_support::TempFolder folder{"videosound"};
    std::string error;
    // The fifth value is the pitch of the tone; the silent clip leaves it out and gets no sound
    // track. Both have 20 frames at 10 a second, so 2 s.
    ASSERT_TRUE(encodeClip(folder / "tone.mp4", {64, 48, 10, 20, 440}, error)) << error;
    ASSERT_TRUE(encodeClip(folder / "silent.mp4", {64, 48, 10, 20}, error)) << error;
    folder.write("noise.mp4", std::string(4000, '\x5a'));

    const engine::AudioClipLoad tone = engine::decodeVideoSound(folder / "tone.mp4", {});
    ASSERT_TRUE(tone.clip) << tone.error;
    EXPECT_EQ(tone.clip->channels(), 2);
    EXPECT_EQ(tone.clip->sampleRate(), 44100);
    EXPECT_NEAR(tone.clip->length(), 2.0, 0.1);
    EXPECT_NEAR(crossings(*tone.clip) / tone.clip->length(), 880.0, 30.0) << "the 440 Hz tone";

    // The last two arguments cap the length in seconds and set the sample rate.
    const engine::AudioClipLoad cut = engine::decodeVideoSound(folder / "tone.mp4", {}, 0.5, 22050);
    ASSERT_TRUE(cut.clip) << cut.error;
    EXPECT_DOUBLE_EQ(cut.clip->length(), 0.5);
    EXPECT_EQ(cut.clip->sampleRate(), 22050);

    const engine::AudioClipLoad none = engine::decodeVideoSound(folder / "silent.mp4", {});
    // A missing track and a refused file both give no clip. Only the error text tells them apart:
    // empty here, filled in the cases below.
    EXPECT_FALSE(none.clip);
    EXPECT_EQ(none.error, "") << "no track is no fault";

    for (const char* bad : {"noise.mp4", "missing.mp4"}) {
        const engine::AudioClipLoad refused = engine::decodeVideoSound(folder / bad, {});
        EXPECT_FALSE(refused.clip) << bad;
        EXPECT_NE(refused.error, "") << bad;
    }
    engine::VideoLimits small;
    small.maxFileBytes = 100;
    EXPECT_NE(engine::decodeVideoSound(folder / "tone.mp4", small).error, "") << "too large to read";
}

// The sound plays only when switched on, in step with the pictures: silent while they
// stand still, on from the picture's moment when they move again, anew at each loop.
struct PlayerSound : ::testing::Test {
    test_support::TempFolder folder{"playersound"};
    engine::Runtime runtime;
    // Declared after the runtime it is built on. The device passed in here is what makes the cast
    // in device() valid.
    engine::AudioSystem audio{runtime, std::make_unique<engine::SilentAudioDevice>()};
    engine::GameObject& object = runtime.createObject("Board");
    engine::Image& board = object.addComponent<engine::Image>();
    engine::AudioSource& source = object.addComponent<engine::AudioSource>();
    engine::VideoPlayer& player = object.addComponent<engine::VideoPlayer>();

    engine::SilentAudioDevice& device() { return static_cast<engine::SilentAudioDevice&>(audio.device()); }
    // Seconds of track left in what sounds now; -1 when nothing does.
    double sounding() {
        const auto voices = device().voices();
        return voices.empty() ? -1.0 : voices.front().remaining;
    }
    void run(float seconds) {
        // The small margin absorbs rounding in the repeated float additions, which could otherwise
        // add one tick too many. 0.5 s gives ten ticks.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.05f) runtime.tick(0.05f);
    }
};

TEST_F(PlayerSound, FollowsThePicturesAndTheSwitch) {
    std::string error;
    ASSERT_TRUE(encodeClip(folder / "tone.mp4", {64, 48, 10, 20, 440}, error)) << error;
    player.file = folder / "tone.mp4";
    player.target = &board;
    player.sound = &source;
    ASSERT_TRUE(player.prepare());
    player.play();
    run(0.5f);
    EXPECT_EQ(sounding(), -1.0) << "off until switched on";
    EXPECT_FALSE(player.soundTrack()) << "not even decoded";

    player.setSoundOn(true);
    // The pictures are about 0.5 s into the 2 s clip, so about 1.5 s of the track should remain.
    runtime.tick(0.05f);
    ASSERT_TRUE(player.soundTrack());
    EXPECT_NEAR(sounding(), 1.5, 0.15) << "from the picture's moment";

    runtime.clock().setTimeScale(0.0f);  // the game (or an ad) holds still
    run(1.0f);
    EXPECT_EQ(sounding(), -1.0);
    runtime.clock().setTimeScale(1.0f);
    runtime.tick(0.05f);
    // Only one tick of 0.05 s has counted since the last check. Had the track run on during the
    // frozen second, about 0.45 s would be left.
    EXPECT_NEAR(sounding(), 1.45, 0.15) << "picks up where the pictures are";

    runtime.pause(true);
    runtime.tick(0.05f);
    EXPECT_EQ(sounding(), -1.0);
    runtime.pause(false);

    // Forgets the earlier starts, so the check below sees only those made from here on.
    device().clearStarted();
    // The pictures stand at about 0.6 s, so 1.6 s more leads to 2.2 s: about 0.2 s into the second
    // pass, with some 1.8 s of the track left.
    run(1.6f);  // past the end of the clip: the next pass
    ASSERT_GE(player.loops(), 1);
    ASSERT_FALSE(device().started().empty());
    EXPECT_GT(sounding(), 1.4) << "the track starts over with the pictures";

    player.setSoundOn(false);
    runtime.tick(0.05f);
    EXPECT_EQ(sounding(), -1.0);
}

}  // namespace
