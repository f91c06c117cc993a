#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"
#include "platform/GameServices.h"

struct AdIDs;

// The older game-service client of the legacy ad front: it remembers a successful
// sign-in ("PlayerAuthenticated") and signs in silently at every later start, shows
// the leaderboard or achievements after a sign-in asked for them, and reports a
// score only when it reaches the best one reported so far
// ("PlayGameServicesHighScore"). Identifiers not given come from the front's
// settings (`adIds`).
class PlayGameServicesHandler : public engine::Component {
public:
    enum class SignInEvent { None = 0, LeaderBoard = 1, Achievement = 2 };
    static constexpr const char* kPlayerAuthenticated = "PlayerAuthenticated";
    static constexpr const char* kHighScore = "PlayGameServicesHighScore";

    explicit PlayGameServicesHandler(GameServices& service) : service_(service) {}

    static inline PlayGameServicesHandler* _instance = nullptr;
    // Raised with true when signed in, false when signed out.
    static inline engine::UiEvent<bool> PlayGamesSignInEvent;

    SignInEvent m_signInEvent = SignInEvent::None;
    float highScore = 0.0f;
    const AdIDs* adIds = nullptr;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void AuthenticateOrLogin(SignInEvent event);
    void PlayGamesButtonClick();
    void ShowLeaderBoard(const std::string& leaderBoardId);
    void ShowAcheivements();
    void PushScoreToLeaderBoard(long score, const std::string& leaderBoardId);
    void UnlockAchievement(int index);
    void UnlockAchievement(const std::string& id);
    void Logout();
    bool IsSignedIn() const { return service_.signedIn(); }

private:
    void Init();
    void onAuthenticated(bool success);
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
    GameServices& service_;
    std::string leaderBoardIdToShow_;
    bool responding_ = false;
};
