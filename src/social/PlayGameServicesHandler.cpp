/*
 * Signs in to a game service, shows its screens and reports scores and achievements. A screen
 * asked for while signed out is remembered as a purpose, in m_signInEvent and
 * leaderBoardIdToShow_, and onAuthenticated calls the same show method again once the answer is
 * in. The responding_ flag marks that second call, which keeps repeated refusals from looping.
 * awake must come before start, since only the handler registered there signs in by itself.
 */
#include "social/PlayGameServicesHandler.h"

#include <spdlog/spdlog.h>

#include "engine/core/Runtime.h"
#include "engine/storage/Preferences.h"
#include "services/ReadXML.h"

void PlayGameServicesHandler::awake() {
    if (_instance) return;
    _instance = this;
    if (runtime().hasPreferences()) highScore = runtime().preferences().getFloat(kHighScore, 0.0f);
}

void PlayGameServicesHandler::start() {
    if (_instance == this) Init();
}

void PlayGameServicesHandler::onDestroy() {
    if (_instance == this) _instance = nullptr;
}

void PlayGameServicesHandler::Init() {
    // Only the presence of the key counts, so a player who has never signed in successfully is not
    // asked at start.
    if (runtime().hasPreferences() && runtime().preferences().hasKey(kPlayerAuthenticated))
        AuthenticateOrLogin(SignInEvent::None);
}

void PlayGameServicesHandler::AuthenticateOrLogin(SignInEvent event) {
    // The sign-in a response starts is the spent one: its own answer shows nothing.
    m_signInEvent = responding_ ? SignInEvent::None : event;
    std::weak_ptr<char> alive = alive_;
    // A remembered sign-in needs no questions; a first one may ask the player.
    const bool silent = event == SignInEvent::None && runtime().hasPreferences() &&
                        runtime().preferences().hasKey(kPlayerAuthenticated);
    // The weak copy is tested before this is used, because the answer may come after the handler
    // is destroyed.
    service_.authenticate(silent, [this, alive](bool success, const std::string&) {
        if (!alive.expired()) onAuthenticated(success);
    });
}

void PlayGameServicesHandler::onAuthenticated(bool success) {
    spdlog::info("Authentication response :: {}", success);
    if (success) {
        PlayGamesSignInEvent.invoke(true);
        if (runtime().hasPreferences()) runtime().preferences().setString(kPlayerAuthenticated, "Success");
    }
    // Whatever the answer, the screen asked for; once that call is back the purpose is
    // spent, so a second sign-in started by it shows nothing and is not retried.
    const SignInEvent purpose = m_signInEvent;
    // Suppose a leaderboard was asked for and the sign-in is refused: ShowLeaderBoard finds the
    // player still signed out and calls AuthenticateOrLogin again, which now records None instead
    // of LeaderBoard. A second refusal therefore opens nothing and asks no more.
    responding_ = true;
    if (purpose == SignInEvent::Achievement) ShowAcheivements();
    if (purpose == SignInEvent::LeaderBoard) ShowLeaderBoard(leaderBoardIdToShow_);
    responding_ = false;
    m_signInEvent = SignInEvent::None;
}

void PlayGameServicesHandler::PlayGamesButtonClick() {
    if (service_.signedIn())
        Logout();
    else
        AuthenticateOrLogin(SignInEvent::None);
}

void PlayGameServicesHandler::ShowLeaderBoard(const std::string& leaderBoardId) {
    if (service_.signedIn()) {
        service_.showLeaderboard(leaderBoardId);
        return;
    }
    spdlog::info("Authentication not done");
    // The purpose says only that a leaderboard is wanted, so its identifier is kept here for
    // onAuthenticated.
    leaderBoardIdToShow_ = leaderBoardId;
    AuthenticateOrLogin(SignInEvent::LeaderBoard);
}

void PlayGameServicesHandler::ShowAcheivements() {
    if (service_.signedIn()) {
        service_.showAchievements();
        return;
    }
    spdlog::info("Authentication not done");
    AuthenticateOrLogin(SignInEvent::Achievement);
}

void PlayGameServicesHandler::PushScoreToLeaderBoard(long score, const std::string& leaderBoardId) {
    // A score equal to the best is reported again: with a best of 500, 499 is dropped and 500 goes
    // out.
    if (static_cast<float>(score) < highScore) return;
    // The best in memory rises at once, while the stored one is written only when the service
    // confirms.
    highScore = static_cast<float>(score);
    // The settings' identifier is used only when none was given; without adIds the empty one is
    // passed on.
    const std::string id = leaderBoardId.empty() && adIds ? adIds->leaderBoardID : leaderBoardId;
    std::weak_ptr<char> alive = alive_;
    service_.reportScore(id, score, [this, alive](bool success) {
        if (alive.expired()) return;
        if (success && runtime().hasPreferences()) runtime().preferences().setFloat(kHighScore, highScore);
        spdlog::info("Score updated successfully");
    });
}

void PlayGameServicesHandler::UnlockAchievement(int index) {
    // The index counts from zero: with three identifiers 0 to 2 are accepted, while -1 and 3
    // return without a report.
    if (!adIds || index < 0 || static_cast<std::size_t>(index) >= adIds->achievementIDs.size()) return;
    UnlockAchievement(adIds->achievementIDs[static_cast<std::size_t>(index)]);
}

void PlayGameServicesHandler::UnlockAchievement(const std::string& id) {
    // The callback captures nothing, so it needs no check that the handler still exists.
    service_.reportProgress(id, 100.0, [](bool) { spdlog::info("Achievement unlocked successfully"); });
}

void PlayGameServicesHandler::Logout() {
    service_.signOut();
    PlayGamesSignInEvent.invoke(false);
}
