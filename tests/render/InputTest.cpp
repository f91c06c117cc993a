/*
 * Drives the input state by hand, through SDL events and through the runtime's frame, and checks
 * what a game reads from it. newFrame opens each frame: it clears one-frame states such as pressed
 * and released and drops touches that have ended. Presses, moves and releases then change the
 * state within the frame. The later tests check how SDL's keys, mouse and fingers map onto that
 * state, and how the system serves it to a runtime only while it exists.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInput.h"

namespace {

using namespace engine;

TEST(Input, TouchRunsThroughItsPhasesWithMovement) {
    Input in;
    in.newFrame();
    in.pointerDown(7, {10, 20});
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
    // The source's own number, 7, is not what the game sees; finger ids are handed out from 0.
    EXPECT_EQ(in.touch(0).fingerId, 0);

    in.newFrame();
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Stationary);
    in.pointerMove(7, {15, 20});
    in.pointerMove(7, {18, 24});
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Moved);
    // Moves within a frame add up: (5, 0) + (3, 4) = (8, 4).
    EXPECT_EQ(in.touch(0).deltaPosition, glm::vec2(8, 4));

    in.newFrame();
    EXPECT_EQ(in.touch(0).deltaPosition, glm::vec2(0, 0));
    in.pointerUp(7, {20, 24});
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
    // The release carries a position too, and the touch stays listed until the next newFrame so
    // the game can see it end.
    EXPECT_EQ(in.touch(0).position, glm::vec2(20, 24));

    in.newFrame();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(Input, ATapWithinOneFrameIsStillSeenBeganThenEnded) {
    Input in;
    in.newFrame();
    in.pointerDown(1, {5, 5});
    // The release is held back a frame; otherwise the game would see a touch that ended without
    // having begun.
    in.pointerUp(1, {6, 5});
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
    in.newFrame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(in.touch(0).position, glm::vec2(6, 5));
    in.newFrame();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(Input, FingerIdsAreTheLowestFreeNumbers) {
    Input in;
    in.newFrame();
    in.pointerDown(100, {0, 0});
    in.pointerDown(200, {0, 0});
    in.newFrame();
    // The ended touch keeps id 0 through this frame. It is free only after the next newFrame,
    // which is why finger 300 comes down after that.
    in.pointerUp(100, {0, 0});
    in.newFrame();
    in.pointerDown(300, {0, 0});  // takes the id the first finger left
    ASSERT_EQ(in.touchCount(), 2);
    // Touches are listed in the order they came down, not by id: finger 200 with id 1 stands
    // before finger 300 with id 0.
    EXPECT_EQ(in.touch(0).fingerId, 1);
    EXPECT_EQ(in.touch(1).fingerId, 0);
}

TEST(Input, KeysAreHeldPressedAndReleasedFrameByFrame) {
    Input in;
    in.newFrame();
    in.pressKey(Key::W);
    EXPECT_TRUE(in.getKey(Key::W));
    EXPECT_TRUE(in.getKeyDown(Key::W));
    EXPECT_TRUE(in.anyKeyDown());
    in.newFrame();
    EXPECT_TRUE(in.getKey(Key::W));
    EXPECT_FALSE(in.getKeyDown(Key::W));
    in.releaseKey(Key::W);
    // A key pressed in an earlier frame is let go at once, unlike the tap below.
    EXPECT_FALSE(in.getKey(Key::W));
    EXPECT_TRUE(in.getKeyUp(Key::W));
    in.newFrame();
    EXPECT_FALSE(in.getKeyUp(Key::W));

    // Tapped within one frame: down in it, released in the next.
    in.pressKey(Key::Space);
    in.releaseKey(Key::Space);
    EXPECT_TRUE(in.getKeyDown(Key::Space));
    // The key still counts as held although its release has arrived, so code that polls getKey
    // does not miss a short tap.
    EXPECT_TRUE(in.getKey(Key::Space));
    in.newFrame();
    EXPECT_FALSE(in.getKey(Key::Space));
    EXPECT_TRUE(in.getKeyUp(Key::Space));
}

TEST(Input, LosingFocusLetsEverythingGo) {
    Input in;
    in.newFrame();
    in.pointerDown(1, {1, 1});
    in.pressKey(Key::S);
    in.newFrame();
    // Touches are cancelled rather than ended, so a game can tell lost focus from a lifted finger.
    in.releaseAll();
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Canceled);
    EXPECT_FALSE(in.getKey(Key::S));
    EXPECT_TRUE(in.getKeyUp(Key::S));
}

// Builds a bare key event; `e{}` zeroes the fields not set here.
SDL_Event keyEvent(Uint32 type, SDL_Scancode sc, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = sc;
    e.key.repeat = repeat;
    return e;
}

TEST(SdlInput, EscapeAndBrowserBackAreTheBackKey) {
    Input in;
    in.newFrame();
    feedSdlEvent(in, keyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE), SdlViewport{});
    EXPECT_TRUE(in.backKeyDown());
    EXPECT_TRUE(in.getKeyDown(Key::Escape));
    in.newFrame();
    feedSdlEvent(in, keyEvent(SDL_KEYUP, SDL_SCANCODE_ESCAPE), SdlViewport{});
    // Letting Escape go must release Back as well, or it would stay held.
    EXPECT_FALSE(in.getKey(Key::Back));
    in.newFrame();
    feedSdlEvent(in, keyEvent(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK), SdlViewport{});
    EXPECT_TRUE(in.backKeyDown());
    // The link runs one way: the browser's back key does not press Escape.
    EXPECT_FALSE(in.getKey(Key::Escape));
    in.newFrame();
    // A repeat value other than 0 marks a key the system repeats while it is held.
    feedSdlEvent(in, keyEvent(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK, 1), SdlViewport{});  // auto-repeat
    EXPECT_FALSE(in.backKeyDown());

    struct Case {
        SDL_Scancode sc;
        Key key;
    };
    for (auto c : {Case{SDL_SCANCODE_W, Key::W}, Case{SDL_SCANCODE_S, Key::S}, Case{SDL_SCANCODE_SPACE, Key::Space},
                   Case{SDL_SCANCODE_0, Key::Digit0}, Case{SDL_SCANCODE_9, Key::Digit9},
                   Case{SDL_SCANCODE_KP_ENTER, Key::Enter}, Case{SDL_SCANCODE_F12, Key::F12}})
        EXPECT_EQ(keyFromSdl(c.sc), c.key) << keyName(c.key);
    // A key without a counterpart gives no value rather than some default key.
    EXPECT_FALSE(keyFromSdl(SDL_SCANCODE_PRINTSCREEN).has_value());
}

TEST(SdlInput, MouseIsOneTouchInDrawablePixelsFromTheBottomLeft) {
    Input in;
    in.newFrame();
    // Window size first, then drawable size: each window unit covers two pixels.
    const SdlViewport hiDpi{{800, 600}, {1600, 1200}};
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 10;
    down.button.y = 20;
    feedSdlEvent(in, down, hiDpi);
    ASSERT_EQ(in.touchCount(), 1);
    // (10, 20) in the window is (20, 40) in pixels. Y is then flipped: rows run from 0 to 1199, so
    // 40 from the top is 1159 from the bottom.
    EXPECT_EQ(in.touch(0).position, glm::vec2(20, 1199 - 40));
    EXPECT_TRUE(in.getMouseButtonDown(0));

    SDL_Event fromFinger = down;  // SDL's mouse copy of a finger: already seen as a touch
    fromFinger.button.which = SDL_TOUCH_MOUSEID;
    fromFinger.button.x = 400;
    in.newFrame();
    feedSdlEvent(in, fromFinger, hiDpi);
    // Still stationary: the copy at x = 400 neither moved nor restarted the mouse's touch.
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Stationary);

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 3;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    feedSdlEvent(in, finger, hiDpi);
    ASSERT_EQ(in.touchCount(), 2);
    // SDL gives fingers as fractions of the window with y downwards: 0.5 * 1600 = 800 and (1 -
    // 0.25) * 1200 = 900.
    EXPECT_EQ(in.touch(1).position, glm::vec2(800, 900));
    // The mouse's touch still holds id 0.
    EXPECT_EQ(in.touch(1).fingerId, 1);
}

TEST(InputSystem, ServesItsRuntimeAndFeedsEachFrameFromItsSource) {
    Runtime runtime;
    EXPECT_EQ(Input::of(runtime), nullptr);
    int fed = 0;
    {
        InputSystem system(runtime);
        ASSERT_EQ(Input::of(runtime), &system.input());
        // The source runs once per tick. It presses W on the first tick only, so the second shows
        // a key that is held but not newly pressed.
        system.setEventSource([&](Input& in) {
            ++fed;
            if (fed == 1) in.pressKey(Key::W);
        });
        runtime.tick(0.016f);
        EXPECT_TRUE(Input::of(runtime)->getKeyDown(Key::W));
        runtime.tick(0.016f);
        EXPECT_FALSE(Input::of(runtime)->getKeyDown(Key::W));
        EXPECT_TRUE(Input::of(runtime)->getKey(Key::W));
        runtime.pause(true);  // the app lost focus
        EXPECT_FALSE(Input::of(runtime)->getKey(Key::W));
    }
    // Two ticks, two calls: pausing does not ask the source for events.
    EXPECT_EQ(fed, 2);
    EXPECT_EQ(Input::of(runtime), nullptr);
    runtime.tick(0.016f);  // the system left the frame with its destruction
}

}  // namespace
