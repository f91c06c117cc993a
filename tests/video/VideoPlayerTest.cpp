/*
 * Plays a short clip onto an image and counts the frames shown as time passes. Time reaches the
 * player through runtime ticks, which respect time scale and pause, or directly through advance.
 * Preparing already shows the first frame, so the counts start at 1 before any time has gone by.
 */
#include "engine/video/VideoPlayer.h"

#include <gtest/gtest.h>

#include "ClipEncoder.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextureRegistry.h"
#include "support/TempFolder.h"

namespace {

// The members depend on each other in this order: the object comes from the runtime, and the
// components from the object. The clip has 5 frames at 10 a second, so one pass lasts 0.5 s.
struct Player : ::testing::Test {
    test_support::TempFolder folder{"player"};
    engine::Runtime runtime;
    engine::GameObject& object = runtime.createObject("Board");
    engine::Image& board = object.addComponent<engine::Image>();
    engine::VideoPlayer& player = object.addComponent<engine::VideoPlayer>();

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(encodeClip(folder / "clip.mp4", {64, 48, 10, 5}, error)) << error;
        player.file = folder / "clip.mp4";
        player.target = &board;
    }
};

TEST_F(Player, PutsFramesOnTheImageOnGameTimeAndLoops) {
    player.outputWidth = 32;
    player.outputHeight = 24;
    int prepared = 0;
    player.onPrepared = [&] { ++prepared; };
    ASSERT_TRUE(player.prepare());
    EXPECT_EQ(prepared, 1);
    ASSERT_NE(player.texture(), 0u);
    EXPECT_EQ(board.texture(), player.texture());
    const auto* entry = engine::TextureRegistry::shared().find(player.texture());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->width, 32);
    EXPECT_EQ(entry->height, 24);
    const auto revision = entry->revision;

    player.play();
    runtime.tick(0.05f);  // half a frame: nothing new yet
    EXPECT_EQ(player.framesShown(), 1u);
    // 0.05 + 0.06 = 0.11 s, just past the 0.1 s at which the second frame is due.
    runtime.tick(0.06f);
    EXPECT_EQ(player.framesShown(), 2u);
    // New frames go into the same texture entry and raise its revision; the texture number the
    // image holds stays valid.
    EXPECT_GT(engine::TextureRegistry::shared().find(player.texture())->revision, revision);

    // Frozen game time and a paused app both hold the picture.
    runtime.clock().setTimeScale(0.0f);
    // A full second of ticks, worth ten frames if the time counted.
    for (int i = 0; i < 10; ++i) runtime.tick(0.1f);
    EXPECT_EQ(player.framesShown(), 2u);
    runtime.clock().setTimeScale(1.0f);
    runtime.pause(true);
    for (int i = 0; i < 10; ++i) runtime.tick(0.1f);
    EXPECT_EQ(player.framesShown(), 2u);
    runtime.pause(false);

    // A long stall does not decode the backlog: a few frames, then on from now.
    player.advance(10.0);
    EXPECT_EQ(player.framesShown(), 3u);
    // Twelve more frames after at least three make 15 or more, which is three passes of the
    // 5-frame clip and so two loops.
    for (int i = 0; i < 12; ++i) player.advance(0.1);
    EXPECT_GE(player.loops(), 2);
}

TEST_F(Player, AFileThatDoesNotPlayReportsOnceAndStops) {
    folder.write("bad.mp4", "not a video at all");
    player.file = folder / "bad.mp4";
    std::vector<std::string> failures;
    player.onFailed = [&](const std::string& why) { failures.push_back(why); };
    EXPECT_FALSE(player.prepare());
    // Playing and ticking after the failed prepare must not report again, so the single entry
    // covers later attempts as well.
    player.play();
    EXPECT_FALSE(player.isPlaying());
    runtime.tick(1.0f);
    EXPECT_EQ(failures.size(), 1u);
    EXPECT_EQ(board.texture(), 0u);
    EXPECT_FALSE(player.isPrepared());
}

}  // namespace

namespace {

// Over a frozen game (an advert) the player runs on real time, still held by a pause.
TEST_F(Player, OnRealTimeItPlaysBehindAFrozenGameButNotThroughAPause) {
    player.realTime = true;
    ASSERT_TRUE(player.prepare());
    player.play();
    runtime.clock().setTimeScale(0.0f);
    // With the time scale at 0 these ticks add no game time, but each still brings 0.1 s of real
    // time.
    for (int i = 0; i < 3; ++i) runtime.tick(0.1f);
    EXPECT_EQ(player.framesShown(), 4u);  // the first frame and one per 0.1 s
    runtime.clock().setTimeScale(1.0f);
    // Both clocks now run. Three more frames make 7; adding game time to real time would have made
    // 10.
    for (int i = 0; i < 3; ++i) runtime.tick(0.1f);
    EXPECT_EQ(player.framesShown(), 7u) << "one frame per frame time, never twice";
    runtime.pause(true);
    for (int i = 0; i < 3; ++i) runtime.tick(0.1f);
    EXPECT_EQ(player.framesShown(), 7u);
}

}  // namespace
