#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "bonus/DailyBonusLadder.h"

namespace {

using namespace std::chrono_literals;
using dailybonus::Clock;

const Clock::time_point kStart = Clock::from_time_t(1801990800);  // 2027-02-07 09:00:00 UTC

// A player over many starts with a clock the test moves: what each start offers and
// what the stored values become after claiming it.
struct Player {
    std::optional<std::string> lastClaim;
    int dayKey = 0;
    int coins = 0;

    int offerAt(Clock::time_point now) const { return dailybonus::decide(lastClaim, dayKey, now).day; }
    void claimAt(Clock::time_point now) {
        const int day = offerAt(now);
        ASSERT_GE(day, 0);
        lastClaim = dailybonus::formatClaimTime(now);
        dayKey = dailybonus::dayKeyAfterClaim(day);
        coins += dailybonus::kDailyCashAmount[static_cast<std::size_t>(day)];
    }
};

TEST(DailyBonusLadder, ClimbsSevenDaysThenStaysOnTheLastStep) {
    Player p;
    Clock::time_point now = kStart;
    const int expected[] = {500, 1000, 1500, 2000, 2500, 3000, 3500, 3500, 3500, 3500};
    int total = 0;
    for (int day = 0; day < 10; ++day) {
        EXPECT_EQ(p.offerAt(now), std::min(day, 6)) << "day " << day + 1;
        p.claimAt(now);
        total += expected[day];
        EXPECT_EQ(p.coins, total);
        // Later the same day, and a minute short of a day: nothing.
        EXPECT_EQ(p.offerAt(now + 3h), -1);
        EXPECT_EQ(p.offerAt(now + 24h - 1min), -1);
        now += 25h;
    }
    EXPECT_EQ(p.dayKey, 7);
}

TEST(DailyBonusLadder, AGapMovesOnOneStepAndOpeningWithoutClaimingOffersTheSameDay) {
    Player p;
    p.claimAt(kStart);
    // A week away: the next step, not a reset and not a jump.
    EXPECT_EQ(p.offerAt(kStart + 24h * 7), 1);
    // The page opened twice that day without a claim still offers day 2.
    EXPECT_EQ(p.offerAt(kStart + 24h * 7 + 2h), 1);
}

TEST(DailyBonusLadder, NothingIsDueWithTheClockSetBackAndAnUnreadableClaimCountsAsNone) {
    Player p;
    p.claimAt(kStart);
    const auto back = dailybonus::decide(p.lastClaim, p.dayKey, kStart - 72h);
    EXPECT_EQ(back.day, -1) << "a claim in the future counts as less than a day";
    EXPECT_EQ(back.nextAt, kStart + 24h);
    EXPECT_FALSE(back.unreadableClaim);

    for (const char* garbage : {"", "yesterday", "2027-02-31T09:00:00+00:00", "2027-02-07T25:00:00+00:00",
                                "2027-02-07T09:00:00", "2027-02-07T09:00:00+00:00junk", "12/25/2026 10:00:00 AM"}) {
        const auto offer = dailybonus::decide(std::string(garbage), 3, kStart);
        EXPECT_TRUE(offer.unreadableClaim) << garbage;
        EXPECT_EQ(offer.day, 0) << garbage;
    }
    // A "DayKey" out of range offers a step that exists.
    EXPECT_EQ(dailybonus::decide(p.lastClaim, -4, kStart + 30h).day, 0);
    EXPECT_EQ(dailybonus::decide(p.lastClaim, 9000, kStart + 30h).day, 6);
}

TEST(DailyBonusLadder, TheStoredTimeReadsBackTheSameInstantInAnyZone) {
    EXPECT_EQ(dailybonus::parseClaimTime("2027-02-07T10:00:00+01:00"), kStart);
    EXPECT_EQ(dailybonus::parseClaimTime("2027-02-07T03:30:00-05:30"), kStart);
    for (const char* zone : {"UTC", "Asia/Kolkata", "America/New_York", "Pacific/Chatham"}) {
        setenv("TZ", zone, 1);
        tzset();
        const std::string text = dailybonus::formatClaimTime(kStart);
        EXPECT_EQ(dailybonus::parseClaimTime(text), kStart) << zone << ": " << text;
    }
    unsetenv("TZ");
    tzset();
}

}  // namespace
