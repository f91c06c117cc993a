/*
 * Answers sign-in, score, achievement and saved-game calls from a local database and a folder on
 * disk. Scores and progress need player_, which comes from the stored profile at construction or
 * from authenticate. A saved game starts with openSavedGame, which picks the file that later reads
 * and commits use; a failed read leaves its error behind for the next commit to act on. Answers
 * that may come later pass through whileAlive.
 */
#include "platform/desktop/DesktopGameServices.h"

#include <spdlog/spdlog.h>

#include <chrono>
#include <utility>

namespace fs = std::filesystem;

// setup_ is declared before database_ and folder_, so both read the stored copy after the
// parameter has been moved from. With no post, the fallback runs the work on the spot, on
// whichever thread hands it over.
DesktopGameServices::DesktopGameServices(Setup setup)
    : setup_(std::move(setup)),
      database_(setup_.database),
      folder_(setup_.post ? setup_.post : [](std::function<void()> work) { work(); }) {
    player_ = database_.profileName();
    // Called from inside the constructor, so tell runs before the owner has the service in hand.
    if (database_.setAside() && setup_.tell) setup_.tell(database_.setAside()->filename().string());
}

DesktopGameServices::~DesktopGameServices() = default;

// The wrapper holds a weak reference to alive_, which ends with the service. After that the call
// does nothing, and a done captured in f stays uncalled. The check and the call are not one step,
// so both belong on the thread that destroys the service.
template <typename F>
auto DesktopGameServices::whileAlive(F f) {
    return [alive = std::weak_ptr<char>(alive_), f = std::move(f)](auto&&... args) {
        if (!alive.expired()) f(std::forward<decltype(args)>(args)...);
    };
}

std::int64_t DesktopGameServices::now() const {
    if (setup_.now) return setup_.now();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void DesktopGameServices::authenticate(bool silent, std::function<void(bool, const std::string&)> done) {
    if (player_) {
        done(true, "signed in as " + *player_);
        return;
    }
    if (silent || !setup_.askPlayerName) {
        done(false, "no player has signed in on this computer");
        return;
    }
    // A second request is refused rather than queued, so the first caller keeps its prompt and its
    // answer.
    if (asking_) {
        done(false, "a sign-in is already waiting for a name");
        return;
    }
    // Set before asking: a callback that answers at once clears the flag inside the call, and
    // setting it afterwards would block later sign-ins.
    asking_ = true;
    setup_.askPlayerName(whileAlive([this, done = std::move(done)](std::optional<std::string> name) {
        asking_ = false;
        if (!name || name->empty()) {
            done(false, "the player gave no name");
            return;
        }
        // The profile and player_ get the same form of the name, so records made now match the
        // player loaded at the next start.
        const std::string kept = GameServicesDatabase::keptName(*name);
        database_.saveProfile(kept, now());
        player_ = kept;
        done(true, "signed in as " + kept);
    }));
}

// Both copies must go: with the profile left in place, the next start would sign the player in
// again.
void DesktopGameServices::signOut() {
    database_.forgetProfile();
    player_.reset();
}

void DesktopGameServices::showLeaderboard(const std::string& leaderboardId) {
    if (!player_ || !setup_.showLeaderboard) return;
    setup_.showLeaderboard(database_.bestScores(leaderboardId), *player_);
}

void DesktopGameServices::showAchievements() {
    if (!player_ || !setup_.showAchievements) return;
    setup_.showAchievements(database_.achievements(*player_), *player_);
}

void DesktopGameServices::reportScore(const std::string& leaderboardId, long score, std::function<void(bool)> done) {
    if (!player_) {
        done(false);
        return;
    }
    database_.recordScore(leaderboardId, *player_, score, now());
    done(true);
}

void DesktopGameServices::reportProgress(const std::string& achievementId, double progress,
                                         std::function<void(bool)> done) {
    if (!player_) {
        done(false);
        return;
    }
    database_.recordProgress(*player_, achievementId, progress, now());
    done(true);
}

void DesktopGameServices::incrementAchievement(const std::string& achievementId, int steps,
                                               std::function<void(bool)> done) {
    if (!player_) {
        done(false);
        return;
    }
    // An achievement without an entry in stepsToUnlock is passed on with a total of 0.
    const auto it = setup_.stepsToUnlock.find(achievementId);
    database_.addSteps(*player_, achievementId, steps, it == setup_.stepsToUnlock.end() ? 0 : it->second, now());
    done(true);
}

void DesktopGameServices::openSavedGame(const std::string& name, std::function<void(bool)> done) {
    // Cleared before the checks, so a failed open leaves no file open and later reads and commits
    // are refused instead of reaching the previous one.
    savedGame_.reset();
    unreadable_.clear();
    const fs::path folder = setup_.syncFolder ? setup_.syncFolder() : fs::path();
    if (!player_ || folder.empty()) {
        done(false);
        return;
    }
    savedGame_ = SavedGameFolder::fileOf(folder, name);
    done(true);
}

void DesktopGameServices::readSavedGame(std::function<void(SavedGameRead)> done) {
    if (!savedGame_) {
        done({false, {}, "no saved game is open"});
        return;
    }
    folder_.read(*savedGame_, whileAlive([this, done = std::move(done)](SavedGameFolder::Read r) {
        // The error is copied here before the next statement moves it out; a good read clears an
        // earlier failure.
        unreadable_ = r.ok ? std::string() : r.error;
        done({r.ok, std::move(r.bytes), std::move(r.error)});
    }));
}

void DesktopGameServices::commitSavedGame(const std::string& bytes, std::function<void(bool)> done) {
    if (!savedGame_) {
        done(false);
        return;
    }
    // The exchange empties unreadable_, so the move happens once per failed read. After one failed
    // read, the first commit moves the old file aside and writes; the second just writes over the
    // file from the first.
    if (!unreadable_.empty()) folder_.setAside(*savedGame_, std::exchange(unreadable_, {}));
    folder_.write(*savedGame_, bytes, whileAlive([done = std::move(done)](bool ok, const std::string& error) {
        if (!ok) spdlog::warn("cloud copy not written: {}", error);
        done(ok);
    }));
}
