/*
 * Checks generated pictures and bitmap text by reading single pixels and by counting the pixels
 * that match a colour test. The expected colours and positions follow from the sizes passed in.
 * The last test covers failed PNG writes and reads outside a picture.
 */
#include <gtest/gtest.h>

#include "engine/render/BitmapFont.h"
#include "engine/render/ProceduralTextures.h"

namespace {

using namespace engine;

// The predicate is a plain function pointer, so only lambdas without captures can be passed.
int countPixels(const Picture& img, bool (*pred)(Rgba8)) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += pred(img.at(x, y)) ? 1 : 0;
    return n;
}

TEST(Textures, PatternsStartWhereTheySay) {
    const Rgba8 a(255, 0, 0, 255), b(0, 0, 255, 255);
    // The 4 is cells across, not pixels: 8 / 4 gives cells 2 pixels wide, so x = 2 is already the
    // second colour.
    const Picture c = textures::checker(8, 4, a, b);
    EXPECT_EQ(c.at(0, 0), a);
    EXPECT_EQ(c.at(2, 0), b);
    EXPECT_EQ(c.at(2, 2), a);
    const Picture s = textures::stripes(4, 8, 4, a, b);
    EXPECT_EQ(s.at(3, 0), a);
    EXPECT_EQ(s.at(3, 2), b);
    const Picture g = textures::verticalGradient(2, 5, a, b);
    EXPECT_EQ(g.at(0, 0), a);
    EXPECT_EQ(g.at(1, 4), b);
    // Row 2 of 5 is halfway, 2 / 4, and 255 * 0.5 = 127.5 is expected to round up to 128.
    EXPECT_EQ(g.at(0, 2), Rgba8(128, 0, 128, 255));
}

TEST(Textures, SpeedLimitSignIsARedRingAroundItsNumber) {
    const Picture sign = textures::speedLimitSign(64, 80);
    EXPECT_EQ(sign.at(0, 0).a, 0);      // clear outside the disc
    const Rgba8 ring = sign.at(32, 2);  // top of the ring
    EXPECT_GT(ring.r, 180);
    EXPECT_LT(ring.g, 80);
    const int ink = countPixels(sign, [](Rgba8 c) { return c.a == 255 && c.r < 60 && c.g < 60; });
    EXPECT_GT(ink, 40);
    EXPECT_NE(countPixels(textures::speedLimitSign(64, 10), [](Rgba8 c) { return c.r < 60 && c.a == 255; }), ink);
}

TEST(Textures, StationBoardFitsLongNamesInsideItsFrame) {
    const Rgba8 board(24, 64, 140, 255);
    for (const char* name : {"ELM", "A VERY LONG STATION NAME INDEED"}) {
        const Picture img = textures::stationBoard(200, 50, name, board);
        // 50 / 12 is 4 in whole numbers, so the columns checked are 4 and 195, over rows 4 to 45.
        const int frame = std::max(1, 50 / 12);
        // The band just inside the frame on the left and right stays board colour.
        for (int y = frame; y < 50 - frame; ++y) {
            EXPECT_EQ(img.at(frame, y), board) << name;
            EXPECT_EQ(img.at(199 - frame, y), board) << name;
        }
        // The board's own red is 24, so a red of 255 shows that something was drawn on it.
        EXPECT_GT(countPixels(img, [](Rgba8 c) { return c.r == 255; }), 0) << name;
    }
    // Six units a letter less the gap after the last one, times the scale: (2 * 6 - 1) * 2 = 22.
    // Empty text has no last gap to drop and must give 0, not a negative width.
    EXPECT_EQ(bitmapfont::textWidth("AB", 2), (2 * 6 - 1) * 2);
    EXPECT_EQ(bitmapfont::textWidth("", 3), 0);
}

TEST(Textures, ImageWritesRefuseNothingToWriteAndBadPaths) {
    std::string error;
    EXPECT_FALSE(Picture().writePng("/tmp/never.png", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(Picture(2, 2).writePng("/nonexistent-folder/x.png", &error));
    EXPECT_NE(error.find("/nonexistent-folder/x.png"), std::string::npos);
    EXPECT_THROW(Picture(2, 2).at(2, 0), std::out_of_range);
}

}  // namespace
