#pragma once

#include <map>
#include <string>

namespace engine {
class Preferences;
}

class AchievementCatalogue;
class GooglePlayGamesHandler;

// How far the player has come with the achievements that grow with play, read
// from the stored progress: the count each catalogue measure names, and the
// percentage each such achievement stands at. Reported to the game service when the
// train page opens and before the achievements screen shows, so what was earned
// before the first sign-in is caught up; a percentage is sent only when it has
// grown since the last report of the run.
namespace achievementprogress {

int measuredCount(const std::string& measure, const engine::Preferences& prefs);

class Reporter {
public:
    void report(const AchievementCatalogue& catalogue, const engine::Preferences& prefs,
                GooglePlayGamesHandler& services);

private:
    std::map<std::string, double> reported_;
};

// The reporter of the run.
Reporter& shared();

}  // namespace achievementprogress
