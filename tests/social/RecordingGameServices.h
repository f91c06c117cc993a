/*
 * Stands in for a game service in tests, running each callback before the call returns, so a test
 * needs no frames or waiting to see the outcome. Tests set the public fields first and read the
 * recorded strings afterwards. Sign-in state is shared: authenticate and signOut change it, and
 * the score, progress and achievement callbacks report it as their result.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/GameServices.h"

// A game service that writes down every call and answers at once as the test set
// it up: sign-ins succeed or fail, the saved game holds `savedGame`.
struct RecordingGameServices : GameServices {
    bool online = true;  // false: a service that keeps everything on the device
    bool signInSucceeds = true;
    bool signedInNow = false;
    bool openSucceeds = true;
    // Handed back by every read, whatever openSucceeds says and whether or not a game was opened.
    SavedGameRead savedGame{true, {}, {}};
    std::vector<std::string> calls;
    std::vector<std::string> commits;

    bool needsNetwork() const override { return online; }
    bool signedIn() const override { return signedInNow; }
    void authenticate(bool silent, std::function<void(bool, const std::string&)> done) override {
        calls.push_back(silent ? "sign in silently" : "sign in");
        // Set before the callback, which therefore sees the new state. A refused attempt also ends
        // an earlier sign-in.
        signedInNow = signInSucceeds;
        done(signInSucceeds, signInSucceeds ? "ok" : "refused");
    }
    void signOut() override {
        calls.push_back("sign out");
        signedInNow = false;
    }
    void showLeaderboard(const std::string& id) override { calls.push_back("leaderboard " + id); }
    void showAchievements() override { calls.push_back("achievements"); }
    void reportScore(const std::string& id, long score, std::function<void(bool)> done) override {
        calls.push_back("score " + id + " " + std::to_string(score));
        done(signedInNow);
    }
    void reportProgress(const std::string& id, double progress, std::function<void(bool)> done) override {
        // The cast drops the fraction, so a progress of 99.9 is recorded as 99.
        calls.push_back("progress " + id + " " + std::to_string(static_cast<int>(progress)));
        done(signedInNow);
    }
    void incrementAchievement(const std::string& id, int steps, std::function<void(bool)> done) override {
        calls.push_back("steps " + id + " " + std::to_string(steps));
        done(signedInNow);
    }
    void openSavedGame(const std::string& name, std::function<void(bool)> done) override {
        calls.push_back("open " + name);
        done(openSucceeds);
    }
    void readSavedGame(std::function<void(SavedGameRead)> done) override {
        calls.push_back("read");
        done(savedGame);
    }
    void commitSavedGame(const std::string& bytes, std::function<void(bool)> done) override {
        // Commits go into their own list and leave no entry in calls, so calls alone does not show
        // when a save happened.
        commits.push_back(bytes);
        done(true);
    }
};
