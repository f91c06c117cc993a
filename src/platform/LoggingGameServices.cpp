/*
 * Decorates another game service: calls go to inner_ with the same arguments, and answers are
 * logged before the caller's callback runs. Sign-in, sign-out and the service's screens are logged
 * at the call, while operations that answer with a plain bool get one line, written by logged when
 * the answer arrives. inner_ is a reference, so the wrapped service must outlive this object.
 */
#include "platform/LoggingGameServices.h"

#include <spdlog/spdlog.h>

namespace {

// Wraps a callback so that the outcome is logged under `what` first. Both are moved into the
// closure, since the answer may come after the calling method has returned; an empty `done` is
// accepted here.
std::function<void(bool)> logged(std::string what, std::function<void(bool)> done) {
    return [what = std::move(what), done = std::move(done)](bool ok) {
        spdlog::debug("game service: {}: {}", what, ok ? "done" : "failed");
        if (done) done(ok);
    };
}

}  // namespace

void LoggingGameServices::authenticate(bool silent, std::function<void(bool, const std::string&)> done) {
    spdlog::debug("game service: sign in{}", silent ? " (silent)" : "");
    // Unlike logged, this calls `done` unchecked, so a callable must be passed. The message goes
    // to the caller but not to the log.
    inner_.authenticate(silent, [done = std::move(done)](bool ok, const std::string& message) {
        spdlog::debug("game service: signed in: {}", ok);
        done(ok, message);
    });
}

void LoggingGameServices::signOut() {
    spdlog::debug("game service: sign out");
    inner_.signOut();
}

void LoggingGameServices::showLeaderboard(const std::string& leaderboardId) {
    spdlog::debug("game service: show leaderboard '{}'", leaderboardId);
    inner_.showLeaderboard(leaderboardId);
}

void LoggingGameServices::showAchievements() {
    spdlog::debug("game service: show achievements");
    inner_.showAchievements();
}

void LoggingGameServices::reportScore(const std::string& leaderboardId, long score, std::function<void(bool)> done) {
    inner_.reportScore(leaderboardId, score,
                       logged("score " + std::to_string(score) + " to " + leaderboardId, std::move(done)));
}

void LoggingGameServices::reportProgress(const std::string& achievementId, double progress,
                                         std::function<void(bool)> done) {
    inner_.reportProgress(achievementId, progress,
                          logged("progress " + std::to_string(progress) + " of " + achievementId, std::move(done)));
}

void LoggingGameServices::incrementAchievement(const std::string& achievementId, int steps,
                                               std::function<void(bool)> done) {
    inner_.incrementAchievement(achievementId, steps,
                                logged(std::to_string(steps) + " steps of " + achievementId, std::move(done)));
}

void LoggingGameServices::openSavedGame(const std::string& name, std::function<void(bool)> done) {
    inner_.openSavedGame(name, logged("open saved game " + name, std::move(done)));
}

void LoggingGameServices::readSavedGame(std::function<void(SavedGameRead)> done) {
    inner_.readSavedGame([done = std::move(done)](SavedGameRead read) {
        // Has to come before the move below, which gives the contents of `read` away. A failed
        // read with no bytes and the error "no game service" logs "failed (0 bytes, no game
        // service)".
        spdlog::debug("game service: saved game read: {} ({} bytes{}{})", read.ok ? "done" : "failed",
                      read.bytes.size(), read.error.empty() ? "" : ", ", read.error);
        done(std::move(read));
    });
}

void LoggingGameServices::commitSavedGame(const std::string& bytes, std::function<void(bool)> done) {
    inner_.commitSavedGame(bytes,
                           logged("commit saved game of " + std::to_string(bytes.size()) + " bytes", std::move(done)));
}
