/*
 * Checks which clips the game's sound controller starts, on which source and at what pitch, and
 * how the stored sound switch drives the listener volume. Most tests wire a controller by hand
 * with short tones and read the started clips back from a silent device; the last two build the
 * real one from clip files. Tests of the running sound feed speeds to RunningSound::Choose(),
 * whose static flags remember the current band between frames. The controller's Instance and those
 * flags are shared by the whole process, so the fixture resets the flags and each controller has
 * to clear Instance when destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TestClips.h"
#include "audio/RunningSound.h"
#include "audio/SoundController.h"
#include "audio/SoundControllerSetup.h"
#include "audio/SoundTextureChanger.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Runtime.h"
#include "engine/storage/MemoryPreferences.h"
#include "engine/ui/Image.h"
#include "state/GlobalVariables.h"

namespace {

// Written out here, not taken from GlobalVariables, so the toggle test notices a changed key.
// Under a new key the switch stored earlier would no longer be found.
const std::string kSoundKey = "CheckForSounds";

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The preferences have to be in place before a controller is made, because it applies the
        // stored switch as it starts.
        runtime.setPreferences(&prefs);
        // These are static and would otherwise carry over from the test before.
        RunningSound::goingSlow = RunningSound::goingSpeed = RunningSound::crowdSnd = false;
        SoundSettings::isSoundOff = false;
    }

    // A controller wired by hand with short test tones, created once its fields are set.
    SoundController& makeController() {
        auto& object = runtime.createObject("SoundManager");
        // Keeps the controller from starting while its fields are still empty. Its startup applies
        // the switch and plays the music, which needs the music source wired below.
        object.setActive(false);
        auto& c = object.addComponent<SoundController>();
        // Makes a child object for each source and returns a plain pointer to it; the runtime
        // keeps ownership. Sources left without a clip get theirs from the controller when it
        // plays.
        auto source = [&](const char* name, bool loop = false, engine::AudioClipPtr clip = nullptr) {
            auto& s = object.createChild(name).addComponent<engine::AudioSource>();
            s.setLoop(loop);
            s.setClip(std::move(clip));
            return &s;
        };
        c._ButtonClick = toneClip("click", 0.05);
        c._ButtonClick2 = toneClip("click2", 0.05);
        c._LFClip = toneClip("failed", 2.0);
        c._LCClip = toneClip("complete", 2.0);
        c._StationChimeClip = toneClip("chime", 1.5);
        c.TrainCrowd = toneClip("crowd", 3.0);
        c.TrainSlow = toneClip("slow", 3.0);
        c.TrainSpeed = toneClip("fast", 3.0);
        c.Trainidle = toneClip("idle", 3.0);
        c.BlastSound = {toneClip("crash0", 1.0), toneClip("crash1", 1.0), toneClip("crash2", 1.0)};
        c.ExplosionSound = {toneClip("boom0", 1.0), toneClip("boom1", 1.0)};
        c._ButtonSource = source("ButtonSource");
        c._ButtonSource2 = source("ButtonSource2");
        c._HornSource = source("HornSource", false, toneClip("horn", 2.0));
        c._BreakSource = source("BreakSource", false, toneClip("brake", 2.0));
        c._BGSource = source("BGSource", true, toneClip("music", 4.0));
        // One looping source for all the train's sounds, so starting one of them replaces the
        // last.
        c._TrainSource = source("TrainSource", true);
        c._LevelFailed = source("LevelFailed");
        c._LevelCompleted = source("LevelCompleted");
        c._StationChime = source("StationChime");
        c._Explosion = source("Explosion");
        c._BlastSound = source("BlastSound");
        // Startup runs here, with every field set, and the music begins. Tests that count started
        // clips therefore clear the record first.
        object.setActive(true);
        return c;
    }

    // Clip names started since the last call, in order.
    std::vector<std::string> takeStarted() {
        std::vector<std::string> out;
        for (const auto& s : device.started()) out.push_back(s.clip);
        device.clearStarted();
        return out;
    }

    engine::Runtime runtime;
    engine::MemoryPreferences prefs;
    engine::AudioSystem audio{runtime, std::make_unique<engine::SilentAudioDevice>()};
    engine::SilentAudioDevice& device = static_cast<engine::SilentAudioDevice&>(audio.device());
};

TEST_F(SoundTest, CreationBecomesTheInstanceAppliesTheStoredSwitchAndStartsTheMusic) {
    // Only a stored 1 mutes. An absent value, 0 and an unexpected 2 all give full volume.
    const struct {
        std::optional<int> stored;
        float volume;
    } cases[] = {{std::nullopt, 1.0f}, {0, 1.0f}, {1, 0.0f}, {2, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
        prefs.clear();
        if (c.stored) prefs.setInt(kSoundKey, *c.stored);
        // Half volume is neither of the expected results, so the check below passes only if the
        // controller set the volume itself.
        device.setListenerVolume(0.5f);
        auto& controller = makeController();
        EXPECT_EQ(SoundController::Instance, &controller);
        EXPECT_EQ(device.listenerVolume(), c.volume);
        EXPECT_TRUE(device.isClipPlaying("music"));
        runtime.destroy(controller.gameObject());
        // The destroyed controller has to be gone after this frame, with Instance cleared, before
        // the next case makes another.
        runtime.tick(0.01f);
        EXPECT_EQ(SoundController::Instance, nullptr);
    }
}

TEST_F(SoundTest, ToggleFlipsTheStoredSwitchAndTheListenerVolume) {
    // A stored 1 becomes 0 and anything else becomes 1. So 2 and -7 go to 1 on the first call and
    // to 0 on the second, just as an absent value does.
    const struct {
        std::optional<int> stored;
        int afterOne, afterTwo;
    } cases[] = {{std::nullopt, 1, 0}, {0, 1, 0}, {1, 0, 1}, {2, 1, 0}, {-7, 1, 0}};
    // One controller serves all the cases while the preferences change under it, so each toggle
    // has to read the stored value afresh.
    auto& controller = makeController();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
        prefs.clear();
        if (c.stored) prefs.setInt(kSoundKey, *c.stored);
        controller.ChangeSoundState();
        // The fallback 99 is not a valid switch value, so a key that was never written shows up as
        // a failure.
        EXPECT_EQ(prefs.getInt(kSoundKey, 99), c.afterOne);
        EXPECT_EQ(device.listenerVolume(), c.afterOne == 1 ? 0.0f : 1.0f);
        controller.ChangeSoundState();
        EXPECT_EQ(prefs.getInt(kSoundKey, 99), c.afterTwo);
        EXPECT_EQ(device.listenerVolume(), c.afterTwo == 1 ? 0.0f : 1.0f);
    }
    // Muting keeps every sound going, only unheard.
    EXPECT_TRUE(device.isClipPlaying("music"));
    EXPECT_EQ(GlobalVariables::sSoundsString, kSoundKey);
}

TEST_F(SoundTest, CrashesCycleThroughTheVariantsInOrder) {
    auto& c = makeController();
    device.clearStarted();
    // An odd pitch left on the source must not colour the crash; playing has to set it back to 1.
    c._BlastSound->setPitch(0.3f);
    for (int i = 0; i < 4; ++i) c.PlayCrashSound();
    EXPECT_EQ(takeStarted(), (std::vector<std::string>{"crash0", "crash1", "crash2", "crash0"}));
    // The fourth crash wrapped round to the first of three variants, so the next index is 1.
    EXPECT_EQ(c.count, 1);
    EXPECT_EQ(c._BlastSound->pitch(), 1.0f);

    // 3 is just past the last variant and -2 lies below the first. Any such index has to start
    // over at variant 0 and leave 1 as the next, never reach outside the list.
    for (int outOfRange : {3, 17, -2}) {
        c.count = outOfRange;
        c.PlayCrashSound();
        EXPECT_EQ(takeStarted(), std::vector<std::string>{"crash0"});
        EXPECT_EQ(c.count, 1);
    }
}

TEST_F(SoundTest, ExplosionsPickAVariantAtRandomAtNormalPitch) {
    auto& c = makeController();
    device.clearStarted();
    c._Explosion->setPitch(2.0f);
    for (int i = 0; i < 40; ++i) c.PlayExplosionSound();
    auto started = takeStarted();
    ASSERT_EQ(started.size(), 40u);
    // The two counts adding up to 40 shows that nothing but these two clips was started.
    EXPECT_EQ(std::count(started.begin(), started.end(), "boom0") + std::count(started.begin(), started.end(), "boom1"),
              40);
    // If both variants are equally likely, about 20 of each are expected, and 5 or fewer of one
    // comes up less than once in a million runs.
    EXPECT_GT(std::count(started.begin(), started.end(), "boom0"), 5);
    EXPECT_GT(std::count(started.begin(), started.end(), "boom1"), 5);
    EXPECT_EQ(c._Explosion->pitch(), 1.0f);
}

TEST_F(SoundTest, EmptyCrashOrExplosionListsPlayNothing) {
    auto& c = makeController();
    c.BlastSound.clear();
    c.ExplosionSound.clear();
    device.clearStarted();
    c.PlayCrashSound();
    c.PlayExplosionSound();
    EXPECT_TRUE(takeStarted().empty());
    // With no variants there is nothing to step through, so the index stays where it was.
    EXPECT_EQ(c.count, 0);
}

TEST_F(SoundTest, TrainSoundsShareOneSourceAndSetTheirPitch) {
    auto& c = makeController();
    // The order matters: idle lowers the shared source's pitch to 0.2 and the slow sound comes
    // right after it, so a missing reset to 1.0 would show.
    const struct {
        void (SoundController::*play)();
        const char* clip;
        float pitch;
    } cases[] = {{&SoundController::playTrainCrowd, "crowd", 1.0f},
                 {&SoundController::playTrainidle, "idle", 0.2f},
                 {&SoundController::TrainSlowSound, "slow", 1.0f},
                 {&SoundController::TrainFastSound, "fast", 1.0f}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.clip);
        (c.*k.play)();
        // Counts the voices that carry any train clip. More than one would mean that a new sound
        // was laid over the old one and did not replace it.
        int trainVoices = 0;
        for (const auto& v : device.voices())
            if (v.clip->name() == "crowd" || v.clip->name() == "idle" || v.clip->name() == "slow" ||
                v.clip->name() == "fast") {
                ++trainVoices;
                EXPECT_EQ(v.clip->name(), k.clip);
                EXPECT_FLOAT_EQ(v.settings.pitch, k.pitch);
                EXPECT_TRUE(v.settings.loop);
            }
        EXPECT_EQ(trainVoices, 1);
    }
}

TEST_F(SoundTest, EffectsPlayOnTheirOwnChannels) {
    auto& c = makeController();
    c.playTrainCrowd();
    // Drops the music and the crowd from the record, so that only the effects below are compared.
    device.clearStarted();
    c.OnButtonClick();
    c.OnButtonClick2();
    c.StartHorn();
    c.PlayLevelFailed();
    c.PlayLevelComplete();
    c.PlayStationChime();
    EXPECT_EQ(takeStarted(), (std::vector<std::string>{"click", "click2", "horn", "failed", "complete", "chime"}));
    c.StopHorn();
    // No frame has run since the horn began, so its 2 s clip cannot have ended by itself; only
    // StopHorn() can have silenced it.
    EXPECT_FALSE(device.isClipPlaying("horn"));
    c.PlayBreakSound();
    EXPECT_TRUE(device.isClipPlaying("brake"));
    c.StopBreakSound();
    EXPECT_FALSE(device.isClipPlaying("brake"));
    // Music and the running train were never interrupted.
    EXPECT_TRUE(device.isClipPlaying("music"));
    EXPECT_TRUE(device.isClipPlaying("crowd"));
}

TEST_F(SoundTest, AControllerWithoutSourcesOrClipsDoesNothing) {
    // Unlike in makeController(), the object is active when the controller is added, so its
    // startup too has to cope with sources that are null.
    auto& c = runtime.createObject("Bare").addComponent<SoundController>();
    // Calls each operation through a member pointer, with no source or clip set. Reaching the end
    // without a crash is half of the test.
    for (auto op :
         {&SoundController::PlayBG, &SoundController::OnButtonClick, &SoundController::OnButtonClick2,
          &SoundController::StartHorn, &SoundController::StopHorn, &SoundController::PlayBreakSound,
          &SoundController::StopBreakSound, &SoundController::playTrainidle, &SoundController::playTrainCrowd,
          &SoundController::TrainSlowSound, &SoundController::TrainFastSound, &SoundController::PlayLevelFailed,
          &SoundController::PlayLevelComplete, &SoundController::PlayStationChime, &SoundController::PlayCrashSound,
          &SoundController::PlayExplosionSound})
        (c.*op)();
    EXPECT_TRUE(device.voices().empty());
}

// The speed value the level controller reads each frame, and what starts on the
// train source as a result.
class RunningSoundTest : public SoundTest {
protected:
    // Each speed stands for one frame. The flags live in RunningSound, so a later drive() goes on
    // from the state the last one left.
    void drive(std::initializer_list<float> speeds) {
        for (float s : speeds) RunningSound::Choose(s, controller);
    }
    // Stays null until a test makes a controller, which lets a test run the flags without one.
    SoundController* controller = nullptr;
};

TEST_F(RunningSoundTest, EachBandStartsItsSoundOnceOnEntry) {
    controller = &makeController();
    controller->playTrainCrowd();
    device.clearStarted();

    // Ten frames give just two starts. The leading 0 starts nothing because no band has been
    // entered yet, and further speeds within a band must not restart its loop.
    drive({0, 0.5f, 1, 2, 30, 49, 49.5f, 50, 55, 60});
    EXPECT_EQ(takeStarted(), (std::vector<std::string>{"slow", "fast"}));

    drive({45, 30});  // back down from the fast band: slow again
    EXPECT_EQ(takeStarted(), std::vector<std::string>{"slow"});

    // 10 is still in the slow band, which is already playing. The first standing frame starts idle
    // and clears the flags, and the cleared flags keep the zeros after it from starting idle
    // again.
    drive({10, 0.5f, 0, 0, 0});  // standing: idle once
    EXPECT_EQ(takeStarted(), std::vector<std::string>{"idle"});
    EXPECT_FALSE(RunningSound::goingSlow || RunningSound::goingSpeed || RunningSound::crowdSnd);
}

TEST_F(RunningSoundTest, AtRestFromTheStartTheCrowdKeepsPlaying) {
    controller = &makeController();
    controller->playTrainCrowd();
    device.clearStarted();
    // With all flags clear there was no movement to come to rest from, so idle must not replace
    // the crowd.
    drive({0, 0, 0});
    EXPECT_TRUE(takeStarted().empty());
    EXPECT_TRUE(device.isClipPlaying("crowd"));
}

TEST_F(RunningSoundTest, BrakingPrimesTheFlags) {
    controller = &makeController();
    drive({20});  // slow band
    device.clearStarted();
    controller->PlayBreakSound();
    EXPECT_EQ(takeStarted(), std::vector<std::string>{"brake"});
    // The speed never left the slow band, so the sound can start again only because braking reset
    // the flags.
    drive({18});  // the slow sound comes back next frame
    EXPECT_EQ(takeStarted(), std::vector<std::string>{"slow"});

    drive({70});
    device.clearStarted();
    controller->PlayBreakSound();
    // In the fast band braking must not cause a restart: the brake is the only sound recorded.
    drive({65});  // fast keeps running
    EXPECT_EQ(takeStarted(), std::vector<std::string>{"brake"});

    // After braking at speed the flags must still show a moving train, or standing still would not
    // start idle.
    controller->PlayBreakSound();  // braked to a stand from the fast band
    drive({0});
    EXPECT_EQ(takeStarted(), (std::vector<std::string>{"brake", "idle"}));
}

TEST_F(RunningSoundTest, FlagsMoveEvenWithoutAController) {
    drive({60});
    EXPECT_TRUE(RunningSound::goingSpeed);
    // Entering the slow band has to drop the fast flag; the two are never both set, even with no
    // controller to play anything.
    drive({20});
    EXPECT_TRUE(RunningSound::goingSlow && RunningSound::crowdSnd && !RunningSound::goingSpeed);
    drive({0});
    EXPECT_FALSE(RunningSound::goingSlow || RunningSound::goingSpeed || RunningSound::crowdSnd);
}

TEST_F(SoundTest, TextureChangerShowsItsOwnSwitchAndOverridesTheListener) {
    prefs.setInt(kSoundKey, 1);
    makeController();
    // The stored 1 has muted the listener. This must hold first, or the later change to 1.0 would
    // prove nothing.
    ASSERT_EQ(device.listenerVolume(), 0.0f);

    auto& icon = runtime.createObject("SoundIcon");
    auto& image = icon.addComponent<engine::Image>();
    auto& changer = icon.addComponent<SoundTextureChanger>();
    changer._soundON = "sound_on";
    changer._soundOFF = "sound_off";
    changer._target = &image;
    // SetUp() left isSoundOff false, and the changer goes by that flag, not by the stored switch,
    // so its first frame brings the volume back up.
    runtime.tick(0.01f);  // first frame
    EXPECT_EQ(image.sprite(), "sound_off");
    EXPECT_EQ(device.listenerVolume(), 1.0f);

    SoundSettings::isSoundOff = true;
    changer.ChangeTexture();
    EXPECT_EQ(image.sprite(), "sound_on");
    EXPECT_EQ(device.listenerVolume(), 0.0f);
}

TEST_F(SoundTest, BuiltControllerHasEveryGeneratedClip) {
    // Reads the real clip folder, so the generated sound files have to be there for this test and
    // the next.
    engine::AudioClips clips(engine::AudioClips::defaultFolder());
    auto& c = BuildSoundController(runtime.scene(), clips);
    // Takes the address of each clip handle, so the loop checks the controller's own fields
    // without copying them.
    for (const auto* clip : {&c._ButtonClick, &c._ButtonClick2, &c._HornClip, &c._LFClip, &c._LCClip,
                             &c._StationChimeClip, &c.TrainCrowd, &c.TrainSlow, &c.TrainSpeed, &c.Trainidle})
        EXPECT_TRUE(*clip);
    EXPECT_EQ(c.BlastSound.size(), 3u);
    EXPECT_EQ(c.ExplosionSound.size(), 2u);
    ASSERT_TRUE(c._BreakSource && c._BreakSource->clip());
    EXPECT_TRUE(c._HornSource && c._HornSource->clip());
    EXPECT_TRUE(device.isClipPlaying("music_loop"));
    EXPECT_EQ(SoundController::Instance, &c);
}

TEST_F(SoundTest, WithoutASoundOutputNoClipIsEverRead) {
    engine::AudioClips clips(engine::AudioClips::defaultFolder());
    // Only handles to the clips are needed to wire the controller; the samples are to be read when
    // an output asks for them, which the silent one must not do.
    auto& c = BuildSoundController(runtime.scene(), clips);
    c.StartHorn();
    c.PlayBreakSound();
    c.playTrainidle();
    c.PlayCrashSound();
    c.PlayLevelComplete();
    c.OnButtonClick();
    std::vector<engine::AudioClipPtr> all = {c._ButtonClick, c._ButtonClick2, c._HornClip,   c._LFClip,
                                             c._LCClip,      c._StationChimeClip, c.TrainCrowd, c.TrainSlow,
                                             c.TrainSpeed,   c.Trainidle,       c._BGSource->clip(), c._BreakSource->clip()};
    all.insert(all.end(), c.BlastSound.begin(), c.BlastSound.end());
    all.insert(all.end(), c.ExplosionSound.begin(), c.ExplosionSound.end());
    for (const auto& clip : all) {
        // Stops the test at a missing clip, before the next line would dereference it.
        ASSERT_TRUE(clip);
        EXPECT_FALSE(clip->samplesLoaded()) << clip->name();
    }
    // The silent output still keeps time by each clip's length, read from its header.
    const auto voices = device.voices();
    const auto horn = std::find_if(voices.begin(), voices.end(), [](const auto& v) { return v.clip->name() == "horn"; });
    ASSERT_NE(horn, voices.end());
    // A length of 0 would satisfy the equality below as well, so this first makes sure that the
    // header gave a real one.
    EXPECT_GT(horn->remaining, 0.1);
    // No frame has run since StartHorn(), so the whole length still remains.
    EXPECT_DOUBLE_EQ(horn->remaining, c._HornClip->length());
}

}  // namespace
