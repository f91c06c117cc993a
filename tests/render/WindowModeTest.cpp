/*
 * Runs the real window loop with a scripted player inside the game. WindowModeTest::run registers
 * a scene holding a camera and a Probe, then hands it to runWindow. At set frames the Probe pushes
 * SDL events, which the loop picks up like real input, and it records what comes back in a Seen
 * owned by the test. The Probe ends the run itself at frame 10, and a watchdog thread does so if
 * that frame never comes. The last test takes the display away and checks the message printed
 * instead.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/WindowMode.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "render/XvfbDisplay.h"

namespace {

namespace fs = std::filesystem;

// The modifier travels in the event itself. SDL_PushEvent only queues the event and does not
// change SDL's own keyboard state, so code asking SDL for the current modifiers would not see it.
void pushKey(Uint32 type, SDL_Scancode sc, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = sc;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
}

void pushWindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    SDL_PushEvent(&e);
}

void pushQuit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

// What the game saw of a window run. The probe plays the player: it presses keys
// through SDL's own queue, as a keyboard would, and looks at what reached the game.
struct Seen {
    int frames = 0;
    bool enter = false;
    bool w = false;
    bool f12 = false;
    int pauses = 0;
    int resumes = 0;
    // Counts updates that arrive between a pause and its resume; it stays 0 if pausing really
    // stops the game.
    int framesWhilePaused = 0;
    bool quit = false;
    bool paused = false;
};

class Probe : public engine::Component {
public:
    explicit Probe(Seen& seen) : seen_(seen) {}
    void update() override {
        // Incremented before use, so the first update is frame 1.
        const int f = ++seen_.frames;
        if (seen_.paused) ++seen_.framesWhilePaused;
        if (auto* in = engine::Input::of(runtime())) {
            // Each flag latches: one frame with the key down is enough, and a later release does
            // not clear it.
            seen_.enter |= in->getKey(engine::Key::Enter);
            seen_.w |= in->getKey(engine::Key::W);
            seen_.f12 |= in->getKey(engine::Key::F12);
        }
        if (f == 2) {
            pushKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT);
            pushKey(SDL_KEYUP, SDL_SCANCODE_RETURN, KMOD_LALT);
        }
        if (f == 4) {
            pushKey(SDL_KEYDOWN, SDL_SCANCODE_F12);
            pushKey(SDL_KEYUP, SDL_SCANCODE_F12);
            // W is the counter-check. Without a key that does arrive, the expectations that Enter
            // and F12 stay out would also pass if no key reached the game at all.
            pushKey(SDL_KEYDOWN, SDL_SCANCODE_W);
        }
        if (f == 6) {
            // Focus goes away; a moment later it comes back.
            pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
            // The focus has to come back from another thread: a paused game gets no updates, so
            // the Probe could not push this event itself. The thread captures nothing, so it can
            // outlive this call.
            std::thread([] {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
            }).detach();
        }
        // With pausing on, this frame is reached only after the resume, so the quit cannot
        // overtake the focus events.
        if (f == 10) pushQuit();
    }
    void onApplicationPause(bool paused) override {
        seen_.paused = paused;
        // The conditional picks one of the two counters, and that one is incremented.
        ++(paused ? seen_.pauses : seen_.resumes);
    }
    void onApplicationQuit() override { seen_.quit = true; }

private:
    Seen& seen_;
};

class WindowModeTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& display = railwright::testing::XvfbDisplay::shared();
        if (!display.available()) GTEST_SKIP() << display.reason();
        folder_ = fs::temp_directory_path() / ("railwright-window-" + std::to_string(getpid()));
        // Cleared but not created: a picture found afterwards comes from this run, and the folder
        // has to be made during the run.
        fs::remove_all(folder_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    int run(Seen& seen, bool pauseOnFocusLoss) {
        engine::Runtime runtime(1);
        runtime.sceneRegistry().add("Probe", [&seen](engine::SceneBuild& build) {
            auto& eye = build.scene().createObject("Eye");
            eye.addComponent<engine::Camera>();
            eye.addComponent<Probe>(seen);
        });
        GraphicsSetup setup;
        setup.startScene = "Probe";
        setup.pauseOnFocusLoss = pauseOnFocusLoss;
        setup.screenshotFolder = folder_.string();
        AppOptions options;
        options.width = 320;
        options.height = 200;
        // Whatever happens, the run ends.
        std::atomic<bool> done{false};
        // Looks at done every 100 ms for 300 rounds, about 30 s, before it pushes a quit of its
        // own.
        std::thread watchdog([&] {
            for (int k = 0; k < 300 && !done; ++k) std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (!done) pushQuit();
        });
        const int status = runWindow(options, runtime, setup);
        // Must come before the join, which would otherwise wait until the watchdog's time is up.
        done = true;
        watchdog.join();
        return status;
    }
    fs::path folder_;
};

TEST_F(WindowModeTest, WindowKeysStayWithTheWindowAndClosingQuits) {
    Seen seen;
    ASSERT_EQ(run(seen, true), 0);
    EXPECT_FALSE(seen.enter) << "Alt+Enter reached the game as Enter";
    EXPECT_FALSE(seen.f12);
    EXPECT_TRUE(seen.w);
    EXPECT_TRUE(fs::exists(folder_ / "railwright-0001.png"));
    EXPECT_EQ(seen.pauses, 1);
    EXPECT_EQ(seen.resumes, 1);
    EXPECT_EQ(seen.framesWhilePaused, 0) << "the game ran while the window had no focus";
    EXPECT_TRUE(seen.quit);
}

// The Probe plays the same script, focus events included; only the setting differs.
TEST_F(WindowModeTest, FocusLossCanBeLeftAlone) {
    Seen seen;
    ASSERT_EQ(run(seen, false), 0);
    EXPECT_EQ(seen.pauses, 0);
    EXPECT_TRUE(seen.quit);
}

TEST_F(WindowModeTest, WithoutADisplayItSaysHowToRunInstead) {
    // Copied into strings at once, because the pointers getenv returns may not survive the
    // unsetenv calls below.
    const std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    const std::string driver = std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    // SDL's own choice, which falls back to a display-less driver, and x11 named outright.
    for (const char* forced : {"", "x11"}) {
        if (*forced)
            setenv("SDL_VIDEODRIVER", forced, 1);
        else
            unsetenv("SDL_VIDEODRIVER");
        testing::internal::CaptureStderr();
        const int status = runWindow(AppOptions{});
        const std::string message = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 1) << forced;
        EXPECT_NE(message.find("no display"), std::string::npos) << message;
        EXPECT_NE(message.find("--headless"), std::string::npos) << message;
        EXPECT_NE(message.find("xvfb-run -s \"-screen 0 1280x720x24\" build/railwright"), std::string::npos) << message;
    }
    // Later tests in this process need these back, since XvfbDisplay sets them only once, when it
    // is first built.
    setenv("DISPLAY", display.c_str(), 1);
    setenv("SDL_VIDEODRIVER", driver.c_str(), 1);
}

}  // namespace
