#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The game service as the game's sign-in handler sees it: the local player's
// sign-in, a leaderboard, achievements and one saved game kept outside the device.
// Answers may come later, but always on the main thread; a call the service cannot
// take answers `false` at once.
class GameServices {
public:
    // What a read of the saved game brought back: `ok` false when nothing could be
    // read (then `error` says why); an empty `bytes` with `ok` is a saved game that
    // holds nothing yet.
    struct SavedGameRead {
        bool ok = false;
        std::string bytes;
        std::string error;
    };

    virtual ~GameServices() = default;

    // Whether reports need the network (an online service) or are kept on this
    // machine whatever the connection.
    virtual bool needsNetwork() const = 0;
    virtual bool signedIn() const = 0;
    // Signs the local player in. `silent`: only with what the service remembers,
    // never asking the player anything. `done(success, message)`.
    virtual void authenticate(bool silent, std::function<void(bool, const std::string&)> done) = 0;
    virtual void signOut() = 0;
    // The service's own screens. An empty id shows every leaderboard.
    virtual void showLeaderboard(const std::string& leaderboardId) = 0;
    virtual void showAchievements() = 0;
    virtual void reportScore(const std::string& leaderboardId, long score, std::function<void(bool)> done) = 0;
    // Progress in percent (100 unlocks); progress never goes back.
    virtual void reportProgress(const std::string& achievementId, double progress, std::function<void(bool)> done) = 0;
    virtual void incrementAchievement(const std::string& achievementId, int steps, std::function<void(bool)> done) = 0;

    // The saved game called `name`: opened (the newest version wins any conflict),
    // then read and written whole.
    virtual void openSavedGame(const std::string& name, std::function<void(bool)> done) = 0;
    virtual void readSavedGame(std::function<void(SavedGameRead)> done) = 0;
    virtual void commitSavedGame(const std::string& bytes, std::function<void(bool)> done) = 0;
};

// A build without a game service: never signed in; every call fails at once.
class NullGameServices : public GameServices {
public:
    bool needsNetwork() const override { return true; }
    bool signedIn() const override { return false; }
    void authenticate(bool, std::function<void(bool, const std::string&)> done) override {
        done(false, "no game service");
    }
    void signOut() override {}
    void showLeaderboard(const std::string&) override {}
    void showAchievements() override {}
    void reportScore(const std::string&, long, std::function<void(bool)> done) override { done(false); }
    void reportProgress(const std::string&, double, std::function<void(bool)> done) override { done(false); }
    void incrementAchievement(const std::string&, int, std::function<void(bool)> done) override { done(false); }
    void openSavedGame(const std::string&, std::function<void(bool)> done) override { done(false); }
    void readSavedGame(std::function<void(SavedGameRead)> done) override { done({false, {}, "no game service"}); }
    void commitSavedGame(const std::string&, std::function<void(bool)> done) override { done(false); }
};
