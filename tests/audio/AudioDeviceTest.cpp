#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>
#include <atomic>
#include <future>

#include "TestClips.h"
#include "engine/audio/DeferredAudioDevice.h"
#include "engine/audio/OpenAudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"

namespace {

using engine::AudioDevice;
using engine::VoiceSettings;

// Makes a voice that the device must not cut to free a channel; the channel tests below rely on
// that.
VoiceSettings looping() {
    VoiceSettings s;
    s.loop = true;
    return s;
}
// Makes a voice that the device may cut when channels run short, the oldest first.
VoiceSettings oneShot() {
    VoiceSettings s;
    s.oneShot = true;
    return s;
}

// Opens a device of each kind. The SDL one runs on SDL's dummy output, which plays
// in real time without hardware; the tests skip if even that does not open.
struct SilentKind {
    static std::unique_ptr<AudioDevice> open() { return std::make_unique<engine::SilentAudioDevice>(); }
};
struct SdlKind {
    static std::unique_ptr<AudioDevice> open() {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        // The driver variable has to be set before this call, because SDL reads it when its audio
        // starts.
        auto device = engine::SdlAudioDevice::open(error);
        if (!device) ADD_FAILURE() << "SDL dummy output did not open: " << error;
        return device;
    }
};

// GoogleTest builds a new fixture for each test, so voices and volumes left by one test cannot
// reach the next.
template <typename Kind>
class EveryDevice : public ::testing::Test {
protected:
    void SetUp() override {
        device = Kind::open();
        // Skipping in SetUp() keeps the test body from running, where a null device would be
        // dereferenced.
        if (!device) GTEST_SKIP();
    }
    std::unique_ptr<AudioDevice> device;
};

// The deferred device after its output (a silent one, opened on the worker) took over.
struct DeferredKind {
    static std::unique_ptr<AudioDevice> open() {
        auto device = std::make_unique<engine::DeferredAudioDevice>(
            [](std::string&) -> std::unique_ptr<AudioDevice> { return std::make_unique<engine::SilentAudioDevice>(); });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!device->openingDone() && std::chrono::steady_clock::now() < deadline) {
            // These calls start the opening and later collect the worker's output. The zero step
            // does this without using up playing time.
            device->update(0.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!device->opened()) ADD_FAILURE() << "the deferred output never took over";
        return device;
    }
};

using Kinds = ::testing::Types<SilentKind, SdlKind, DeferredKind>;
// Instantiates every EveryDevice test once per kind, so a new kind only needs an open() and an
// entry in the list above.
TYPED_TEST_SUITE(EveryDevice, Kinds);

TYPED_TEST(EveryDevice, OneShotsNeverCutLoopingSounds) {
    auto music = toneClip("music", 2.0);
    auto train = toneClip("train", 2.0);
    auto click = toneClip("click", 1.0);
    // Members are reached through this-> because the fixture is a template and its base depends on
    // the kind.
    auto m = this->device->play(music, looping());
    auto t = this->device->play(train, looping());
    ASSERT_NE(m, 0u);
    ASSERT_NE(t, 0u);
    std::vector<engine::VoiceId> shots;
    // With N channels and two loops, N - 2 one-shots fit. The other N + 2 of these 2N can start
    // only if the device cuts an older one-shot each time.
    for (int i = 0; i < AudioDevice::kMaxChannels * 2; ++i) shots.push_back(this->device->play(click, oneShot()));
    EXPECT_TRUE(this->device->isPlaying(m));
    EXPECT_TRUE(this->device->isPlaying(t));
    // The newest one-shots sound; the oldest ones made room for them.
    EXPECT_TRUE(this->device->isPlaying(shots.back()));
    EXPECT_FALSE(this->device->isPlaying(shots.front()));
}

TYPED_TEST(EveryDevice, OneShotsGiveWayBeforeSinglePlays) {
    auto clip = toneClip("c", 1.0);
    VoiceSettings single;
    auto brake = this->device->play(clip, single);
    // The single play holds one channel, so N one-shots are one more than fit. The single play is
    // also the oldest voice, so cutting by age alone would hit it.
    for (int i = 0; i < AudioDevice::kMaxChannels; ++i) this->device->play(clip, oneShot());
    EXPECT_TRUE(this->device->isPlaying(brake));
}

TYPED_TEST(EveryDevice, WhenEveryChannelLoopsANewSoundIsRefused) {
    auto clip = toneClip("loop", 0.5);
    std::vector<engine::VoiceId> loops;
    for (int i = 0; i < AudioDevice::kMaxChannels; ++i) loops.push_back(this->device->play(clip, looping()));
    // No voice may be cut here, so play() has to refuse with id 0. The clip lasts only half a
    // second, but looping keeps the channels taken on outputs that run in real time.
    EXPECT_EQ(this->device->play(clip, oneShot()), 0u);
    for (auto v : loops) EXPECT_TRUE(this->device->isPlaying(v));
}

TYPED_TEST(EveryDevice, StopSilencesOneVoiceAndStopAllTheRest) {
    auto clip = toneClip("c", 2.0);
    auto a = this->device->play(clip, looping());
    auto b = this->device->play(clip, looping());
    // Both voices play the same clip, so the id alone decides which one stops.
    this->device->stop(a);
    EXPECT_FALSE(this->device->isPlaying(a));
    EXPECT_TRUE(this->device->isPlaying(b));
    this->device->stopAll();
    EXPECT_FALSE(this->device->isPlaying(b));
    this->device->stop(a);  // stopping twice is harmless
}

TYPED_TEST(EveryDevice, NothingStartsWithoutAClip) {
    // The clip object exists but holds no samples. play() has to treat it like a null clip and
    // give id 0, which in turn never counts as playing.
    auto empty = std::make_shared<engine::AudioClip>("empty", 44100, 1, std::vector<std::int16_t>{});
    EXPECT_EQ(this->device->play(nullptr, VoiceSettings{}), 0u);
    EXPECT_EQ(this->device->play(empty, VoiceSettings{}), 0u);
    EXPECT_FALSE(this->device->isPlaying(0));
}

TYPED_TEST(EveryDevice, ListenerVolumeIsClampedToZeroToOne) {
    this->device->setListenerVolume(0.0f);
    // Exact comparison works for these floats, since 0 and 1 are the clamp's own bounds and no
    // arithmetic is involved.
    EXPECT_EQ(this->device->listenerVolume(), 0.0f);
    this->device->setListenerVolume(3.0f);
    EXPECT_EQ(this->device->listenerVolume(), 1.0f);
    this->device->setListenerVolume(-1.0f);
    EXPECT_EQ(this->device->listenerVolume(), 0.0f);
}

TEST(SilentDevice, ASoundEndsAfterItsLengthOverItsPitchAndLoopsNeverEnd) {
    engine::SilentAudioDevice device;
    auto clip = toneClip("c", 1.0);
    VoiceSettings slow;
    slow.pitch = 0.5f;
    auto normal = device.play(clip, VoiceSettings{});
    auto stretched = device.play(clip, slow);
    auto loop = device.play(clip, looping());
    // The clip lasts 1.0 s at normal pitch and 1.0 / 0.5 = 2.0 s at half pitch. The steps bring
    // the clock to 0.9, 1.1 and 2.1 s, so each check falls just before or just after an end.
    device.update(0.9f);
    EXPECT_TRUE(device.isPlaying(normal));
    device.update(0.2f);
    EXPECT_FALSE(device.isPlaying(normal));
    EXPECT_TRUE(device.isPlaying(stretched));
    device.update(1.0f);
    EXPECT_FALSE(device.isPlaying(stretched));
    device.update(100.0f);
    EXPECT_TRUE(device.isPlaying(loop));
}

TEST(SilentDevice, PausedTimeDoesNotCount) {
    engine::SilentAudioDevice device;
    auto v = device.play(toneClip("c", 0.5), VoiceSettings{});
    device.pauseAll(true);
    // Ten times the clip's length passes while paused. If it counted, the voice would be gone
    // before the 0.6 s step that should end it.
    device.update(5.0f);
    EXPECT_TRUE(device.isPlaying(v));
    device.pauseAll(false);
    device.update(0.6f);
    EXPECT_FALSE(device.isPlaying(v));
}

TEST(SilentDevice, KeepsAccountOfWhatPlaysAndHow) {
    engine::SilentAudioDevice device;
    VoiceSettings s;
    s.loop = true;
    s.volume = 2.0f;  // beyond full
    s.pitch = 0.0f;   // below what any device plays
    auto v = device.play(toneClip("idle", 1.0), s);
    ASSERT_NE(device.voice(v), nullptr);
    EXPECT_EQ(device.voice(v)->clip->name(), "idle");
    EXPECT_TRUE(device.voice(v)->settings.loop);
    EXPECT_EQ(device.voice(v)->settings.volume, 1.0f);
    // Settings are clamped as the voice starts: volume 2.0 becomes 1.0 and pitch 0 rises to the
    // minimum. A pitch of 0 would leave length over pitch without a finite value.
    EXPECT_EQ(device.voice(v)->settings.pitch, VoiceSettings::kMinPitch);
    device.setVolume(v, 0.25f);
    EXPECT_EQ(device.voice(v)->settings.volume, 0.25f);
    EXPECT_TRUE(device.isClipPlaying("idle"));
    ASSERT_EQ(device.started().size(), 1u);
    EXPECT_EQ(device.started()[0].clip, "idle");
}

TEST(SilentDevice, ItsAccountOfStartedSoundsKeepsTheLatestAndStopsGrowing) {
    engine::SilentAudioDevice device;
    device.play(toneClip("a", 0.1), oneShot());
    device.play(toneClip("b", 0.1), oneShot());
    auto c = toneClip("c", 0.1);
    // Counting from 1 gives kStartedKept - 1 plays of this clip. With the two before them that is
    // one entry too many, so exactly the oldest, "a", has to drop out.
    for (std::size_t i = 1; i < engine::SilentAudioDevice::kStartedKept; ++i) device.play(c, oneShot());
    ASSERT_EQ(device.started().size(), engine::SilentAudioDevice::kStartedKept);
    EXPECT_EQ(device.started().front().clip, "b");
    EXPECT_EQ(device.started().back().clip, "c");
}

TEST(SdlDevice, ASoundFinishesAndFreesItsChannel) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto device = engine::SdlAudioDevice::open(error);
    if (!device) GTEST_SKIP() << error;
    auto v = device->play(toneClip("blip", 0.05), VoiceSettings{});
    ASSERT_TRUE(device->isPlaying(v));
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // No update() is called here, so isPlaying() has to notice the end of the sound by itself. The
    // deadline turns a voice that never ends into a failure, not a hang.
    while (device->isPlaying(v) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(device->isPlaying(v));
}

TEST(SdlDevice, ConvertedClipsAreReusedAndBounded) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto device = engine::SdlAudioDevice::open(error);
    if (!device) GTEST_SKIP() << error;
    auto clip = toneClip("c", 0.01);
    device->play(clip, VoiceSettings{});
    device->play(clip, VoiceSettings{});
    // The second play has the same clip and pitch, so it must reuse the first conversion.
    EXPECT_EQ(device->convertedCount(), 1u);
    for (int i = 0; i < 200; ++i) {
        VoiceSettings s;
        // Gives 200 different pitches from 0.5 to 2.49, none of which can share a conversion with
        // another.
        s.pitch = 0.5f + 0.01f * static_cast<float>(i);
        device->play(clip, s);
        // Frees the channel at once, so the plays do not pile up until the channels run out.
        device->stopAll();
    }
    EXPECT_LE(device->convertedCount(), engine::SdlAudioDevice::kMaxConverted);
}

// SDL's disk output writes the mix to a file in real time, so what the device made of
// a clip can be read back: a constant level shows length and loudness directly.
TEST(SdlDevice, MixesAtThePitchAndVolumeAskedAndTheListenerMutesIt) {
    // The flat clip has 4410 frames, 0.1 s at 44100 Hz. Frames are 4410 over the pitch, so 0.5
    // gives 8820, and the level is 10000 times the volume, so 0.5 gives 5000. A muted listener
    // leaves no sample other than zero.
    const struct {
        float pitch, volume, listener;
        std::size_t frames;
        int level;
    } cases[] = {
        {1.0f, 1.0f, 1.0f, 4410, 10000},
        {0.5f, 0.5f, 1.0f, 8820, 5000},  // twice as long, half as loud
        {1.0f, 1.0f, 0.0f, 0, 0},
    };
    // The process id keeps test runs going on at the same time from writing to one file.
    auto path = std::filesystem::temp_directory_path() / ("railwright-mix-" + std::to_string(::getpid()) + ".raw");
    auto flat = std::make_shared<engine::AudioClip>("flat", 44100, 1, std::vector<std::int16_t>(4410, 10000));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pitch);
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
        {
            std::string error;
            auto device = engine::SdlAudioDevice::open(error);
            ASSERT_TRUE(device) << error;
            device->setListenerVolume(c.listener);
            VoiceSettings s;
            s.pitch = c.pitch;
            s.volume = c.volume;
            device->play(flat, s);
            // The longest case sounds for 0.2 s, which leaves the rest of the wait for the output
            // to start up and write the mix.
            std::this_thread::sleep_for(std::chrono::milliseconds(900));
        }
        // The device was destroyed at the end of the block above, so the file is read only after
        // the device has finished with it.
        std::ifstream in(path, std::ios::binary);
        // The extra parentheses around the first argument keep this from being parsed as a
        // function declaration.
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::size_t sounding = 0;
        int loudest = 0;
        // Steps through 16-bit samples; the bound ignores an odd byte at the end.
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
            std::int16_t v;
            // Copying the bytes avoids reading an int16_t through a char pointer, which breaks the
            // aliasing rules.
            std::memcpy(&v, &bytes[i], 2);
            if (v != 0) ++sounding;
            loudest = std::max(loudest, std::abs(static_cast<int>(v)));
        }
        // Only samples other than zero are counted, so the silence before and after the clip does
        // not matter. 4410 frames make 8820 samples.
        EXPECT_EQ(sounding, c.frames * 2);  // both channels
        // Allows 2 percent plus one for rounding in the mix: 201 at level 10000, 101 at 5000 and 1
        // when muted.
        EXPECT_NEAR(loudest, c.level, c.level / 50 + 1);
    }
    ::unsetenv("SDL_DISKAUDIOFILE");
    std::filesystem::remove(path);
}

// An output whose opening the test lets finish when it chooses, and keeps an eye on.
class HeldOpening : public ::testing::Test {
protected:
    // The returned function blocks the worker until release is set. A promise hands out its future
    // only once, so one opener serves one opening. It uses the fixture's members, so the device
    // must not outlive the fixture; the tests keep it local to their bodies.
    engine::DeferredAudioDevice::Opener opener(bool opens = true) {
        return [this, opens](std::string& error) -> std::unique_ptr<AudioDevice> {
            release.get_future().wait();
            if (!opens) {
                error = "no output here";
                return nullptr;
            }
            auto out = std::make_unique<engine::SilentAudioDevice>();
            // The device takes ownership of the output, so this pointer is good only while the
            // device lives.
            output = out.get();
            return out;
        };
    }
    // Lets the opening finish and runs frames until the device has dealt with it.
    void finish(engine::DeferredAudioDevice& device) {
        release.set_value();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!device.openingDone() && std::chrono::steady_clock::now() < deadline) {
            device.update(0.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A fatal failure in a helper leaves only the helper, so the calling test carries on after
        // it.
        ASSERT_TRUE(device.openingDone());
    }
    // Can be set only once, so a test either calls finish() or sets it itself, not both.
    std::promise<void> release;
    engine::SilentAudioDevice* output = nullptr;  // set on the worker, read after the hand-over
};

TEST_F(HeldOpening, LoopsStartedBeforeTheOutputOpensCarryOverAndOneShotsAreDropped) {
    engine::DeferredAudioDevice device(opener());
    device.update(0.0f);  // the opening starts with the first frame
    VoiceSettings music = looping();
    music.volume = 0.3f;
    music.pitch = 1.5f;
    const auto m = device.play(toneClip("music", 2.0), music);
    const auto click = device.play(toneClip("click", 2.0), oneShot());
    const auto brake = device.play(toneClip("brake", 2.0), VoiceSettings{});
    // A loop stopped before the output opens must not come back to life at the hand-over.
    const auto gone = device.play(toneClip("gone", 2.0), looping());
    device.stop(gone);
    // Differs from the 0.3 the loop started with, so the hand-over has to carry the present volume
    // and not the one given to play().
    device.setVolume(m, 0.4f);
    device.setListenerVolume(0.5f);
    device.pauseAll(true);
    EXPECT_EQ(device.backendName(), "silent");
    EXPECT_TRUE(device.isPlaying(m) && device.isPlaying(click) && device.isPlaying(brake));

    finish(device);
    ASSERT_TRUE(device.opened());
    ASSERT_NE(output, nullptr);
    // The same id now names the loop on the output, with its volume and pitch.
    EXPECT_TRUE(device.isPlaying(m));
    const auto voices = output->voices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].clip->name(), "music");
    EXPECT_FLOAT_EQ(voices[0].settings.volume, 0.4f);
    EXPECT_FLOAT_EQ(voices[0].settings.pitch, 1.5f);
    EXPECT_TRUE(voices[0].settings.loop);
    EXPECT_FALSE(device.isPlaying(click));
    EXPECT_FALSE(device.isPlaying(brake));
    EXPECT_FALSE(device.isPlaying(gone));
    EXPECT_FLOAT_EQ(output->listenerVolume(), 0.5f);
    EXPECT_TRUE(output->paused());

    // Ids given before and after the hand-over reach the output's voices.
    device.setVolume(m, 0.9f);
    EXPECT_FLOAT_EQ(output->voices()[0].settings.volume, 0.9f);
    const auto later = device.play(toneClip("horn", 2.0), VoiceSettings{});
    // If an id were given out twice, stopping the music below would also stop the horn.
    EXPECT_NE(later, m);
    EXPECT_TRUE(output->isClipPlaying("horn"));
    device.stop(m);
    EXPECT_FALSE(output->isClipPlaying("music"));
    EXPECT_TRUE(device.isPlaying(later));
    device.pauseAll(false);
    EXPECT_FALSE(output->paused());
}

TEST_F(HeldOpening, WithoutAnOutputTheStandInKeepsCount) {
    engine::DeferredAudioDevice device(opener(false));
    device.update(0.0f);
    const auto m = device.play(toneClip("music", 2.0), looping());
    finish(device);
    EXPECT_FALSE(device.opened());
    EXPECT_EQ(device.backendName(), "silent");
    EXPECT_TRUE(device.isPlaying(m));
    const auto shot = device.play(toneClip("click", 0.1), oneShot());
    EXPECT_TRUE(device.isPlaying(shot));
    device.update(0.2f);
    EXPECT_FALSE(device.isPlaying(shot));  // it ran its length
    EXPECT_TRUE(device.isPlaying(m));
}

TEST_F(HeldOpening, NothingOpensBeforeTheFirstFrameAndQuittingWaitsForAnOpeningUnderWay) {
    std::atomic<int> opened{0};
    {
        // This device never gets an update(), so its opener must not run, not even when the device
        // is destroyed.
        engine::DeferredAudioDevice idle([&](std::string&) -> std::unique_ptr<AudioDevice> {
            ++opened;
            return std::make_unique<engine::SilentAudioDevice>();
        });
    }
    EXPECT_EQ(opened.load(), 0);

    auto device = std::make_unique<engine::DeferredAudioDevice>(opener());
    device->update(0.0f);
    // settle() blocks the test's own thread, so another one has to release the opening. The short
    // delay makes it likely that settle() is already waiting by then.
    std::thread late([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        release.set_value();
    });
    device->settle();  // returns once the opening ended; nothing is handed over yet
    EXPECT_FALSE(device->opened());
    EXPECT_NE(output, nullptr);
    device.reset();  // the opened output goes with the device
    // A std::thread destroyed while still joinable ends the program, so it has to be joined before
    // the test returns.
    late.join();
}

TEST(OpenAudioDevice, FallsBackToSilenceWhenNoOutputOpens) {
    ::setenv("SDL_AUDIODRIVER", "no-such-output", 1);
    // SDL knows no driver of that name, so the opening started by the first frame has to fail.
    auto device = engine::openAudioDevice(engine::AudioOutput::Speakers);
    auto* deferred = dynamic_cast<engine::DeferredAudioDevice*>(device.get());
    ASSERT_TRUE(deferred);  // the output opens off the main thread
    EXPECT_EQ(device->backendName(), "silent");
    auto v = device->play(toneClip("c", 1.0), looping());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!deferred->openingDone() && std::chrono::steady_clock::now() < deadline) {
        device->update(0.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(deferred->openingDone());
    EXPECT_EQ(device->backendName(), "silent");
    EXPECT_TRUE(device->isPlaying(v));  // the game keeps its account of sounds
    // Destroying the device waits for an opening still under way, so the worker cannot see the
    // variable change halfway.
    device.reset();
    ::unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(engine::openAudioDevice(engine::AudioOutput::Silent)->backendName(), "silent");
}

}  // namespace
