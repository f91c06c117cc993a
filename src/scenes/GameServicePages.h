#pragma once

#include <string>
#include <vector>

#include "platform/desktop/GameServicesDatabase.h"

namespace engine {
class Runtime;
class GameObject;
}  // namespace engine

// The desktop game service's screens, in the look of the menu: the best scores of
// the leaderboard, and the thirty achievements with their progress. Each lies over
// the scene it opens on, holds the scene's pages still while it is up, and closes
// with its button or the back key.
namespace gameservicepages {

inline constexpr const char* kLeaderboardPage = "LeaderboardPage";
inline constexpr const char* kAchievementsPage = "AchievementsPage";
inline constexpr const char* kClose = "GameServicePageClose";

engine::GameObject& showLeaderboard(engine::Runtime& runtime, const std::vector<LeaderboardEntry>& best,
                                    const std::string& player);
engine::GameObject& showAchievements(engine::Runtime& runtime, const std::vector<AchievementRecord>& records,
                                     const std::string& player);

// A player's name as a page shows it: on one line, control characters left out,
// bytes that are not UTF-8 replaced. The label then shapes it and cuts it to its box.
std::string shownName(const std::string& name);
// "2026-12-26": the day of a moment (seconds since 1970) on this computer's calendar.
std::string shownDay(std::int64_t at);

}  // namespace gameservicepages
