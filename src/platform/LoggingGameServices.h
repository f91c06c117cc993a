#pragma once

#include "platform/GameServices.h"

// Writes every call to the game service and every answer to the debug log, then
// passes it on. Identifiers and results are logged; the saved game's bytes and the
// player's name are not.
class LoggingGameServices : public GameServices {
public:
    explicit LoggingGameServices(GameServices& inner) : inner_(inner) {}

    bool needsNetwork() const override { return inner_.needsNetwork(); }
    bool signedIn() const override { return inner_.signedIn(); }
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

private:
    GameServices& inner_;
};
