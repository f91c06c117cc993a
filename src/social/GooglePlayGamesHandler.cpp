/*
 * Signs the player in to a game service for a stated purpose and serves that purpose when the
 * answer arrives. A request passes through signIn to OnAuthenticated, which reads the purpose back
 * from the shared signInType. The cloud purpose goes on through OpenSavedGames, OnSavedGameOpened
 * and OnSavedGameRead, where the local record and the cloud copy are weighed against each other.
 * The branches that end the cloud step early call cloudStepDone too, so a failure finishes it just
 * as a success does. awake has to run before start, because start acts only for the handler that
 * awake registered.
 */
#include "social/GooglePlayGamesHandler.h"

#include <spdlog/spdlog.h>

#include "engine/core/Runtime.h"
#include "localisation/LanguageHandler.h"
#include "localisation/TextKeys.h"
#include "services/GameData.h"
#include "services/GameDataHandler.h"
#include "services/PluginManager.h"
#include "social/AchievementCatalogue.h"
#include "social/AchievementProgress.h"

namespace {

void toast(const char* key) {
    if (PluginManager::Instance) PluginManager::Instance->ShowToast(LanguageHandler::Text(key));
}

}  // namespace

// The returned callable holds only a weak_ptr to alive_, so a pending answer does not keep the
// handler in existence. Once the handler is destroyed the pointer has expired and f, which
// captures this, is not called.
template <typename F>
auto GooglePlayGamesHandler::whileAlive(F f) {
    return [alive = std::weak_ptr<char>(alive_), f = std::move(f)](auto&&... args) {
        if (!alive.expired()) f(std::forward<decltype(args)>(args)...);
    };
}

void GooglePlayGamesHandler::awake() {
    // A second start scene's hub goes again at once; so does its handler.
    if (Instance) return;
    Instance = this;
    if (PluginManager::Instance) PluginManager::Instance->gameServices = this;
    if (GameDataHandler* data = GameDataHandler::Instance; data && !data->LocalGameDataPath.empty()) {
        localAtStart_ = data->getLocalGameData(data->LocalGameDataPath);
        // An empty text is a valid result of the read, so this flag, not the text, records that
        // the snapshot was taken.
        localTaken_ = true;
    }
}

void GooglePlayGamesHandler::start() {
    if (Instance == this) SyncCloudAtStart();
}

void GooglePlayGamesHandler::onDestroy() {
    // A second handler left awake early and never registered, so its destruction must not cut the
    // hub off from the first one.
    if (PluginManager::Instance && PluginManager::Instance->gameServices == this)
        PluginManager::Instance->gameServices = nullptr;
    if (Instance == this) Instance = nullptr;
}

bool GooglePlayGamesHandler::networkAvailable() const {
    // A service that needs no network counts as reachable even without a hub; for others a missing
    // hub means no network.
    if (!service_.needsNetwork()) return true;
    return PluginManager::Instance && PluginManager::Instance->isInternetAvailable;
}

void GooglePlayGamesHandler::SignIn(SignInType type) { signIn(type, false); }

void GooglePlayGamesHandler::SyncCloudAtStart() { signIn(SignInType::CLOUD_DATA, true); }

void GooglePlayGamesHandler::signIn(SignInType type, bool silent) {
    if (!networkAvailable()) {
        if (type != SignInType::NONE && !silent) toast(servicetext::internet_not_available);
        // The cloud step ends here as well, or isInitialized would stay false for a start without
        // the network.
        if (type == SignInType::CLOUD_DATA) cloudStepDone();
        return;
    }
    // Set before the call, so the purpose is in place however soon the service answers.
    signInType = type;
    service_.authenticate(
        silent, whileAlive([this](bool success, const std::string& message) { OnAuthenticated(success, message); }));
}

void GooglePlayGamesHandler::OnAuthenticated(bool success, const std::string& message) {
    isSignIn = success;
    if (PluginManager::Instance) PluginManager::Instance->OnSignIn(success);
    spdlog::info("Authentication:::: {} {}", success, message);
    if (!success) {
        if (signInType == SignInType::CLOUD_DATA) cloudStepDone();
        return;
    }
    switch (signInType) {
        case SignInType::LEADERBOARD:
            service_.showLeaderboard({});
            break;
        case SignInType::ACHEIVMENTS:
            // What was earned before this sign-in shows on the screen too.
            if (runtime().hasPreferences())
                achievementprogress::shared().report(AchievementCatalogue::shipped(), runtime().preferences(), *this);
            service_.showAchievements();
            break;
        case SignInType::CLOUD_DATA:
            OpenSavedGames(kSavedGameName);
            break;
        case SignInType::NONE:
            break;
    }
}

void GooglePlayGamesHandler::Logout() {
    service_.signOut();
    isSignIn = false;
    if (PluginManager::Instance) PluginManager::Instance->OnSignOut(false);
}

void GooglePlayGamesHandler::ReportScore(const std::string& leaderboardID, long score) {
    if (!networkAvailable()) return;
    // The result is ignored and the callback captures nothing, so it needs no whileAlive wrapper.
    service_.reportScore(leaderboardID, score, [](bool) {});
}

void GooglePlayGamesHandler::ReportProgress(const std::string& achievmentID, double progress) {
    if (!networkAvailable()) return;
    service_.reportProgress(achievmentID, progress, [](bool) {});
}

void GooglePlayGamesHandler::IncrementAchievement(const std::string& achievmentID, int steps) {
    if (!networkAvailable()) return;
    service_.incrementAchievement(achievmentID, steps, [](bool) {});
}

void GooglePlayGamesHandler::OpenSavedGames(const std::string& filename) {
    service_.openSavedGame(filename, whileAlive([this](bool success) { OnSavedGameOpened(success); }));
}

void GooglePlayGamesHandler::OnSavedGameOpened(bool success) {
    if (!success) {
        cloudStepDone();
        return;
    }
    service_.readSavedGame(whileAlive([this](GameServices::SavedGameRead read) { OnSavedGameRead(std::move(read)); }));
}

void GooglePlayGamesHandler::OnSavedGameRead(GameServices::SavedGameRead read) {
    GameDataHandler* data = GameDataHandler::Instance;
    if (!data) {
        cloudStepDone();
        return;
    }
    // A copy that cannot be read (too large, unreadable) counts as none: the local
    // data goes up in its place, and the service keeps the old one aside.
    if (!read.ok) {
        spdlog::warn("Cloud Data:::: not read: {}", read.error);
        toast(servicetext::cloud_copy_refused);
        // With the bytes cleared, a failed read takes the same path below as a missing cloud copy.
        read.bytes.clear();
    }
    std::string cloud = std::move(read.bytes);
    if (!cloud.empty()) {
        std::string error;
        // The parsed result is dropped; this call only tests the text, which LoadFromText receives
        // later if the cloud copy is chosen.
        if (!gamedata::fromJson(cloud, error)) {
            spdlog::warn("Cloud Data:::: refused ({}); the game data on this computer is kept", error);
            toast(servicetext::cloud_copy_refused);
            cloud.clear();
        }
    }
    // The snapshot from awake serves one cloud step. A later step finds localTaken_ false and
    // reads the file as it is then.
    const std::string local = localTaken_ ? localAtStart_ : data->getLocalGameData(data->LocalGameDataPath);
    localTaken_ = false;
    // Both empty starts a new record. Past this test an empty cloud implies a local text, so the
    // next branch amounts to "local is not empty": local text with or without a cloud copy keeps
    // the local record and uploads it. Only an empty local text with a cloud copy reaches the last
    // branch.
    if (cloud.empty() && local.empty()) {
        spdlog::info("Local Data:::: none, Cloud Data:::: none; a fresh record");
        data->InitGameData();
        // InitGameData comes first because GameData is dereferenced here.
        data->SetLocalData(data->LocalGameDataPath, *data->GameData);
        upload();
    } else if (cloud.empty() || !local.empty()) {
        spdlog::info("Local Data:::: {}", local);
        // The record in memory was read from that text; changes made to it since stay.
        if (data->GameData)
            data->CheckInItSave();
        else
            data->LoadFromText(local);
        upload();
    } else {
        spdlog::info("Cloud Data:::: {}", cloud);
        // Nothing is uploaded in this branch, since the cloud already holds this very text.
        data->LoadFromText(cloud);
    }
    cloudStepDone();
}

void GooglePlayGamesHandler::upload() {
    GameDataHandler* data = GameDataHandler::Instance;
    if (!data || !data->GameData) return;
    // The commit's result is ignored, and the cloud step is marked done without waiting for it.
    service_.commitSavedGame(gamedata::toJson(*data->GameData), [](bool) {});
}

// True means that the step has ended, not that a cloud copy was found or stored.
void GooglePlayGamesHandler::cloudStepDone() { isInitialized = true; }
