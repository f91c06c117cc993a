#include <gtest/gtest.h>

#include "bonus/BoolArrayPrefs.h"

namespace {

// The block as the phone's preferences package lays it out: tag 2, the count in four
// little-endian bytes, the flags least significant bit first.
TEST(BoolArrayPrefs, WritesTheTagTheCountAndThePackedFlags) {
    EXPECT_EQ(boolarray::encode({true, true, true, true}), "AgQAAAAP");      // 02 04 00 00 00 0F
    EXPECT_EQ(boolarray::encode({true, false, true, false}), "AgQAAAAF");    // flags 0101b
    EXPECT_EQ(boolarray::encode({false, false, false, false}), "AgQAAAAA");  // none left
    // Nine flags spill into a second byte: 02 09 00 00 00 01 01.
    EXPECT_EQ(boolarray::encode({true, false, false, false, false, false, false, false, true}), "AgkAAAABAQ==");
}

TEST(BoolArrayPrefs, ReadsBackWhatItWrites) {
    for (const std::vector<bool>& flags : std::vector<std::vector<bool>>{
             {}, {true}, {false, true, true, false}, std::vector<bool>(17, true), {true, false, true, false, true}})
        EXPECT_EQ(boolarray::decode(boolarray::encode(flags)), flags);
}

TEST(BoolArrayPrefs, RefusesTextThatIsNoSuchBlock) {
    for (const char* text : {"", "True", "AgQAAAA", "AgQAAAAP=", "A=QAAAAP", "AQQAAAAP" /* tag 1 */,
                             "AgUAAAAP" /* count 5, one byte: fine */, "AgQAAAAPAA==" /* a byte too many */,
                             "AgQAAA==" /* no flag byte */, "Ag////8P" /* a count of billions */, "AgQAAA*P"}) {
        const auto got = boolarray::decode(text);
        if (std::string(text) == "AgUAAAAP")
            EXPECT_TRUE(got && got->size() == 5) << text;
        else
            EXPECT_FALSE(got) << text;
    }
}

}  // namespace
