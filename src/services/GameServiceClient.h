#pragma once

#include <string>

// What the service hub forwards its game-service calls to: the sign-in handler of
// social/, which registers itself with the hub (PluginManager::gameServices) while
// it lives. The hub knows only this.
class GameServiceClient {
public:
    // The purpose of a sign-in: what opens once it succeeds.
    enum class SignInType { LEADERBOARD = 0, ACHEIVMENTS = 1, CLOUD_DATA = 2, NONE = 3 };

    virtual ~GameServiceClient() = default;
    virtual bool signedIn() const = 0;
    virtual void SignIn(SignInType type) = 0;
    virtual void Logout() = 0;
    virtual void ReportScore(const std::string& leaderboardID, long score) = 0;
    virtual void ReportProgress(const std::string& achievmentID, double progress) = 0;
};
