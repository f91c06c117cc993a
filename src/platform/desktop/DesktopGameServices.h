#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/GameServices.h"
#include "platform/desktop/GameServicesDatabase.h"
#include "platform/desktop/SavedGameFolder.h"

// The game service on a PC, kept on this machine: a local player profile (the first
// sign-in asks for a player name, later ones remember it until sign-out), best
// scores and achievement progress in GameServicesDatabase, and the saved game as a
// file in the sync folder the player chose (none: no saved game). Reports need no
// network. The screens are the game's own pages, opened through the setup's
// callbacks with what the database holds.
class DesktopGameServices final : public GameServices {
public:
    struct Setup {
        std::filesystem::path database;
        // The sync folder of the moment; empty: the player chose none.
        std::function<std::filesystem::path()> syncFolder;
        // Asks the player for a name; `answer(nullopt)` when they decline.
        std::function<void(std::function<void(std::optional<std::string>)>)> askPlayerName;
        std::function<void(const std::vector<LeaderboardEntry>&, const std::string& player)> showLeaderboard;
        std::function<void(const std::vector<AchievementRecord>&, const std::string& player)> showAchievements;
        // Something the player should hear about (a database set aside).
        std::function<void(const std::string&)> tell;
        // Hands work to the main thread (the saved game's answers come through it).
        std::function<void(std::function<void()>)> post;
        // Steps that unlock each incremental achievement.
        std::map<std::string, int> stepsToUnlock;
        // Seconds since 1970 (the system clock unless a test sets it).
        std::function<std::int64_t()> now;
    };

    explicit DesktopGameServices(Setup setup);
    ~DesktopGameServices() override;

    bool needsNetwork() const override { return false; }
    bool signedIn() const override { return player_.has_value(); }
    void authenticate(bool silent, std::function<void(bool, const std::string&)> done) override;
    void signOut() override;
    void showLeaderboard(const std::string& leaderboardId) override;
    void showAchievements() override;
    void reportScore(const std::string& leaderboardId, long score, std::function<void(bool)> done) override;
    void reportProgress(const std::string& achievementId, double progress, std::function<void(bool)> done) override;
    void incrementAchievement(const std::string& achievementId, int steps, std::function<void(bool)> done) override;
    void openSavedGame(const std::string& name, std::function<void(bool)> done) override;
    void readSavedGame(std::function<void(SavedGameRead)> done) override;
    void commitSavedGame(const std::string& bytes, std::function<void(bool)> done) override;

    const std::optional<std::string>& player() const { return player_; }
    GameServicesDatabase& database() { return database_; }

private:
    std::int64_t now() const;
    // Wraps an answer so that it is dropped once this service is gone.
    template <typename F>
    auto whileAlive(F f);

    Setup setup_;
    GameServicesDatabase database_;
    std::optional<std::string> player_;
    bool asking_ = false;
    std::optional<std::filesystem::path> savedGame_;
    // Why the open saved game could not be read; it is moved aside, not overwritten.
    std::string unreadable_;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
    SavedGameFolder folder_;
};
