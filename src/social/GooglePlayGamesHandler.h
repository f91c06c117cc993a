#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "platform/GameServices.h"
#include "services/GameServiceClient.h"

// The game-service client the service hub forwards to: sign-in for a purpose (the
// screen that opens once it succeeds), score and achievement reports, sign-out and
// the cloud copy of the studio's game data. It lives on the hub's object and
// registers itself with the hub while it lives.
//
// Reports go out only while the hub has found the network, unless the service
// keeps them on this machine (then they never need it). A sign-in for a screen
// without the network says so with a toast; the menu's plain sign-in stays quiet.
//
// The cloud copy (purpose CLOUD_DATA) compares the saved game "GameName" with the
// local game data file: local wins when both hold a record; a cloud copy that is
// not the game data's JSON text, or cannot be read, is refused with a message and
// counts as empty.
// Whatever happens, the step ends with `isInitialized`; the game never waits on it.
class GooglePlayGamesHandler : public engine::Component, public GameServiceClient {
public:
    using SignInType = GameServiceClient::SignInType;
    static constexpr const char* kSavedGameName = "GameName";

    explicit GooglePlayGamesHandler(GameServices& service) : service_(service) {}

    static inline GooglePlayGamesHandler* Instance = nullptr;

    bool isInitialized = false;
    SignInType signInType = SignInType::NONE;
    bool isSignIn = false;

    void awake() override;
    // The cloud step of the start (SyncCloudAtStart).
    void start() override;
    void onDestroy() override;

    void SignIn(SignInType type) override;
    void Initialize(SignInType type) { SignIn(type); }
    // The cloud step at start: signs in only with a player the service remembers, and
    // only when there is somewhere to keep the copy.
    void SyncCloudAtStart();
    void ReportScore(const std::string& leaderboardID, long score) override;
    void ReportProgress(const std::string& achievmentID, double progress) override;
    void IncrementAchievement(const std::string& achievmentID, int steps);
    void Logout() override;
    void OpenSavedGames(const std::string& filename);
    bool signedIn() const override { return isSignIn; }

private:
    bool networkAvailable() const;
    void signIn(SignInType type, bool silent);
    void OnAuthenticated(bool success, const std::string& message);
    void OnSavedGameOpened(bool success);
    void OnSavedGameRead(GameServices::SavedGameRead read);
    void upload();
    void cloudStepDone();
    // Wraps an answer so that it is dropped once this handler is gone.
    template <typename F>
    auto whileAlive(F f);

    GameServices& service_;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
    // The local game data's text when the cloud step began (before the record of a
    // first start replaced an empty file).
    std::string localAtStart_;
    bool localTaken_ = false;
};
