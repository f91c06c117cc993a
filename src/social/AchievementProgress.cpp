/*
 * Turns stored counts into percentages and passes them to the game service. For each catalogue
 * entry with a measure, report() gets the count from measuredCount(), scales it by the entry's
 * target and compares it with the highest percentage already passed on. That memory lives in the
 * Reporter and not in the preferences, so a new run starts by reporting again.
 */
#include "social/AchievementProgress.h"

#include <algorithm>

#include "engine/storage/Preferences.h"
#include "social/AchievementCatalogue.h"
#include "social/GooglePlayGamesHandler.h"
#include "state/GlobalVariables.h"

namespace achievementprogress {

int measuredCount(const std::string& measure, const engine::Preferences& prefs) {
    if (measure == "unlocked_levels") return prefs.getInt(GlobalVariables::sTotalUnlockedLevels);
    if (measure == "trains_bought") return prefs.getInt(GlobalVariables::sTotalTrainsUnlocked);
    if (measure == "stars") return prefs.getInt(GlobalVariables::sTotalStarsGained);
    if (measure == "coins") return prefs.getInt(GlobalVariables::sTotalCoinsAvaliable);
    // One more than the result pages shown, from the first level scene on.
    if (measure == "levels_finished") return std::max(0, prefs.getInt(GlobalVariables::LevelIncrement) - 1);
    if (measure == "trains_owned") {
        int owned = 0;
        // Only a stored 1 counts as owned; any other value adds nothing.
        for (const std::string& key : GlobalVariables::TrainUnlockSystem) owned += prefs.getInt(key) == 1 ? 1 : 0;
        return owned;
    }
    // An unknown measure counts as 0, which report() skips.
    return 0;
}

void Reporter::report(const AchievementCatalogue& catalogue, const engine::Preferences& prefs,
                      GooglePlayGamesHandler& services) {
    // Leaving before `reported_` is touched keeps progress made while signed out due for a later
    // call.
    if (!services.isSignIn) return;
    for (const AchievementEntry& entry : catalogue.entries()) {
        if (entry.measure.empty()) continue;
        const int count = measuredCount(entry.measure, prefs);
        // With a target of 20, a count of 7 gives 35.0 and 25 is capped at 100.0; a negative count
        // becomes 0.
        const double percent = std::min(100.0, 100.0 * std::max(count, 0) / entry.target);
        if (percent <= 0.0) continue;
        // A first lookup creates the entry at 0.0, so any positive percentage passes; a count that
        // later falls, such as spent coins, sends nothing.
        double& last = reported_[entry.id];
        if (percent <= last) continue;
        last = percent;
        services.ReportProgress(entry.id, percent);
    }
}

Reporter& shared() {
    static Reporter reporter;
    return reporter;
}

}  // namespace achievementprogress
