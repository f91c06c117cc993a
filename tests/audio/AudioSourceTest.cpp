/*
 * Checks how a sound source turns its clip, loop flag, volume and pitch into voices on a silent
 * device, and when those voices have to fall silent. The fixture attaches the device to a runtime
 * through an audio system, and the tests read the outcome from device.voices(). runtime.tick()
 * moves the sounds' clock along with the frame, so no test waits in real time. The last two tests
 * cover a runtime with no device and one whose device goes away before the source does.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TestClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Runtime.h"

namespace {

using engine::AudioSource;

class SourceTest : public ::testing::Test {
protected:
    // The order matters: members are built from top to bottom and destroyed in reverse, and each
    // one below uses the runtime or the audio system above it.
    engine::Runtime runtime;
    engine::AudioSystem audio{runtime, std::make_unique<engine::SilentAudioDevice>()};
    // The cast is valid because the audio system was given a SilentAudioDevice on creation.
    engine::SilentAudioDevice& device = static_cast<engine::SilentAudioDevice&>(audio.device());
    engine::GameObject& object = runtime.createObject("Speaker");
    AudioSource& source = object.addComponent<AudioSource>();
};

TEST_F(SourceTest, PlayRestartsTheClipWithTheSourceSettings) {
    source.setClip(toneClip("train_slow", 1.0));
    source.setLoop(true);
    source.setVolume(0.5f);
    source.setPitch(0.2f);
    source.play();
    source.play();  // replaces, does not stack
    auto voices = device.voices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].clip->name(), "train_slow");
    EXPECT_TRUE(voices[0].settings.loop);
    EXPECT_FLOAT_EQ(voices[0].settings.volume, 0.5f);
    EXPECT_FLOAT_EQ(voices[0].settings.pitch, 0.2f);
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(SourceTest, OneShotsOverlapEachOtherAndThePlayingClip) {
    source.setClip(toneClip("music", 1.0));
    source.setLoop(true);
    source.play();
    auto click = toneClip("click", 0.1);
    source.playOneShot(click);
    source.playOneShot(click, 0.5f);
    ASSERT_EQ(device.voices().size(), 3u);
    // Voices are listed in starting order, so index 2 is the second click, the one with its own
    // volume.
    EXPECT_FLOAT_EQ(device.voices()[2].settings.volume, 0.5f);
    source.play();  // restarting the clip leaves the one-shots alone
    EXPECT_EQ(device.voices().size(), 3u);
    runtime.tick(0.2f);  // the clicks end, the loop goes on
    ASSERT_EQ(device.voices().size(), 1u);
    EXPECT_EQ(device.voices()[0].clip->name(), "music");
}

TEST_F(SourceTest, VolumeChangesReachWhatIsAlreadyPlaying) {
    source.setClip(toneClip("music", 1.0));
    source.setLoop(true);
    source.play();
    source.playOneShot(toneClip("click", 1.0), 0.5f);
    // A one-shot keeps its own scale, and the source's volume multiplies it: the click goes to 0.4
    // * 0.5 = 0.2 while the clip goes to 0.4.
    source.setVolume(0.4f);
    auto voices = device.voices();
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_FLOAT_EQ(voices[0].settings.volume, 0.4f);
    EXPECT_FLOAT_EQ(voices[1].settings.volume, 0.2f);
}

TEST_F(SourceTest, IsPlayingFollowsTheEndOfTheSound) {
    source.setClip(toneClip("horn", 0.5));
    source.play();
    runtime.tick(0.3f);
    EXPECT_TRUE(source.isPlaying());
    // Brings the total to 0.6 s, past the clip's 0.5 s.
    runtime.tick(0.3f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(SourceTest, StopSilencesTheClipAndTheOneShots) {
    source.setClip(toneClip("brake", 1.0));
    source.play();
    source.playOneShot(toneClip("click", 1.0));
    source.stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(device.voices().empty());
}

TEST_F(SourceTest, DisablingDeactivatingOrDestroyingSilencesTheSource) {
    auto clip = toneClip("music", 1.0);
    source.setClip(clip);
    source.setLoop(true);

    source.play();
    source.setEnabled(false);
    EXPECT_TRUE(device.voices().empty());
    source.play();  // a disabled source stays quiet
    EXPECT_TRUE(device.voices().empty());

    source.setEnabled(true);
    source.play();
    object.setActive(false);
    EXPECT_TRUE(device.voices().empty());

    object.setActive(true);
    source.play();
    runtime.destroy(object);
    // Silence is checked after a frame has run, by which time the destroyed object must have let
    // go of its voice.
    runtime.tick(0.01f);
    EXPECT_TRUE(device.voices().empty());
}

TEST_F(SourceTest, AppPauseHoldsEverySound) {
    source.setClip(toneClip("c", 0.5));
    source.play();
    runtime.pause(true);
    EXPECT_TRUE(device.paused());
    runtime.pause(false);
    EXPECT_FALSE(device.paused());
}

TEST(SourceWithoutDevice, StaysSilentAndSaysSo) {
    engine::Runtime runtime;
    // This runtime has no audio system, so every call below has to cope with a missing device.
    auto& source = runtime.createObject("Speaker").addComponent<AudioSource>();
    source.setClip(toneClip("c", 1.0));
    source.play();
    source.playOneShot(toneClip("d", 1.0));
    EXPECT_FALSE(source.isPlaying());
    source.stop();
}

TEST(AudioSystemLifetime, DetachesItsDeviceWhenItGoes) {
    engine::Runtime runtime;
    auto& source = runtime.createObject("Speaker").addComponent<AudioSource>();
    {
        // The device dies at the end of this block while the source's looped or unfinished sound
        // is still under way, so the source must look the device up again and not keep a pointer
        // to it.
        engine::AudioSystem audio(runtime, std::make_unique<engine::SilentAudioDevice>());
        EXPECT_EQ(runtime.audio(), &audio.device());
        source.setClip(toneClip("c", 1.0));
        source.play();
    }
    EXPECT_EQ(runtime.audio(), nullptr);
    EXPECT_FALSE(source.isPlaying());
    source.stop();  // no dangling device
}

}  // namespace
