/*
 * Runs tables of names, package ids and day texts through the promotion helpers. A refused name
 * shows up as an empty path, and a day text that cannot be read as a day counts as not today.
 */
#include "promotion/PromoFiles.h"

#include <gtest/gtest.h>

namespace {

using namespace promotion;

TEST(PromoFiles, NamesFromConfigurationStayInsideTheDataFolder) {
    const std::filesystem::path folder = "/data/railwright";
    const struct {
        std::string name;
        bool kept;
    } cases[] = {
        {"korvane_ad.jpg", true}, {"AD3_I.png", true},  {"harbour.jpg", true},   {"../x.jpg", false},
        {"a/b.jpg", false},       {"..", false},        {".", false},            {"", false},
        {"/etc/passwd", false},   {"x y.jpg", false},   {"x\\y.jpg", false},
    };
    for (const auto& c : cases) {
        const auto file = fileIn(folder, c.name);
        EXPECT_EQ(!file.empty(), c.kept) << c.name;
        if (c.kept) {
            // The parent must be the folder itself, so a name that lands in a subfolder fails as
            // well.
            EXPECT_EQ(file.parent_path(), folder) << c.name;
        }
    }
}

TEST(PromoFiles, FileNamesFromPackageIds) {
    EXPECT_EQ(lastPartOf("com.railwright.harbour"), "harbour");
    EXPECT_EQ(lastPartOf("harbour"), "harbour");
    // Nothing follows the last dot, so the result is empty, a name the table above expects fileIn
    // to refuse.
    EXPECT_EQ(lastPartOf("com.railwright."), "");
    EXPECT_EQ(sliderImageName(2), "AD2.jpg");
    EXPECT_EQ(sliderIconName(0), "AD0_I.png");
}

TEST(PromoFiles, DaysAreStoredAsMidnightAndCountAsTodayOnlyOnTheSameDay) {
    const auto noon = parseDay("12/26/2026 12:30:00");
    ASSERT_TRUE(noon);
    // The time of day is dropped: 12:30:00 comes back as 00:00:00.
    EXPECT_EQ(dayText(*noon), "12/26/2026 00:00:00");
    EXPECT_EQ(parseDay(dayText(*noon)), parseDay("12/26/2026 00:00:00"));
    const struct {
        const char* stored;
        bool today;
    } cases[] = {
        {"12/26/2026 00:00:00", true},  {"12/25/2026 00:00:00", false}, {"12/27/2026 00:00:00", false},
        {"12/26/2025 00:00:00", false}, {"02/31/2026 00:00:00", false}, {"13/01/2026 00:00:00", false},
        {"", false},                    {"yesterday", false},           {"12/26/2026 00:00:00 extra", false},
    };
    // Day, month and year must all match, and impossible dates such as 02/31 or trailing text give
    // false.
    for (const auto& c : cases) EXPECT_EQ(storedToday(c.stored, *noon), c.today) << c.stored;
}

}  // namespace
