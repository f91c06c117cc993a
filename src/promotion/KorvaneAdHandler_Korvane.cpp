/*
 * Fetches the promoted game's picture and the mini-game pictures for the hub, and passes their
 * files through one checked download. awake hangs the jobs on the hub as callbacks, so the hub's
 * Instance has to exist by then. Initialize and DownloadMiniMoreGames choose address and file
 * name, and downloadChecked fetches, checks and renames the file before it reports back. What was
 * fetched is recorded only after that report: the picture's day and package in the preferences,
 * the mini-game list in the game data.
 */
#include "promotion/KorvaneAdHandler_Korvane.h"

#include <spdlog/spdlog.h>

#include "engine/core/Runtime.h"
#include "engine/storage/Preferences.h"
#include "promotion/GifAdLoadingHandler.h"
#include "services/GameDataHandler.h"
#include "services/KorvaneLibHandler_Korvane.h"
#include "services/PluginManager.h"
#include "services/ServerDataHandler.h"
#include "services/StudioSettings.h"

namespace fs = std::filesystem;
using namespace promotion;

void KorvaneAdHandler_Korvane::awake() {
    Instance = this;
    // Without a hub at this moment the callbacks are not installed, and nothing here installs them
    // later.
    if (PluginManager* hub = PluginManager::Instance) {
        hub->crossPromotion = [this] { Initialize(); };
        hub->crossPromotionDownloads = [this] {
            DownloadMiniMoreGames();
            if (GifAdLoadingHandler::Instance) GifAdLoadingHandler::Instance->DownloadGifAd();
        };
    }
}

void KorvaneAdHandler_Korvane::onDestroy() {
    if (Instance == this) Instance = nullptr;
    // The hub's callbacks capture this component, so they are taken away before it is gone.
    if (PluginManager* hub = PluginManager::Instance) {
        hub->crossPromotion = nullptr;
        hub->crossPromotionDownloads = nullptr;
    }
    // Expires the weak pointers held by running downloads; their answers then delete the temporary
    // file and go no further.
    alive_.reset();
}

const CommonData* KorvaneAdHandler_Korvane::commonData() const {
    // Points at the data held by ServerDataHandler, not at a copy. Callers fetch it anew for each
    // use and copy what a later callback needs.
    return ServerDataHandler::Instance && ServerDataHandler::Instance->CommonData
               ? &*ServerDataHandler::Instance->CommonData
               : nullptr;
}

bool KorvaneAdHandler_Korvane::portrait() const { return PluginManager::Instance && PluginManager::Instance->isPotraitGame; }

std::chrono::system_clock::time_point KorvaneAdHandler_Korvane::now() const {
    return PluginManager::Instance ? PluginManager::Instance->CurrentDateTime() : std::chrono::system_clock::now();
}

bool KorvaneAdHandler_Korvane::installed(const std::string& packageId) const {
    // Without the library handler a game counts as not installed, so it can still be promoted.
    return KorvaneLibHandler_Korvane::Instance && KorvaneLibHandler_Korvane::Instance->IsGameAlreadyInstalled(packageId);
}

void KorvaneAdHandler_Korvane::openStorePage(const std::string& packageId) {
    if (packageId.empty()) return;
    if (PluginManager::Instance) PluginManager::Instance->SetReachedPage(AnalyticsHandler_Korvane::Page::KorvaneAd_Clicked);
    platform_.openLink("market://details?id=" + packageId);
}

// The outcome goes to `done`, which for a refused name or address runs before this call returns.
// Callers therefore need their state ready before calling.
void KorvaneAdHandler_Korvane::downloadChecked(const std::string& url, const std::string& name,
                                               StudioPlatform::FileKind kind, std::function<void(bool)> done) {
    const fs::path target = cachedFile(name);
    if (target.empty() || !isWebAddress(url)) {
        spdlog::info("promotion: {} not fetched from \"{}\"", name, url.substr(0, 80));
        done(false);
        return;
    }
    // A target "AD0.jpg" arrives as "AD0.jpg.download" in the same folder, so the rename below
    // replaces the old picture without copying, and a broken transfer never touches it.
    const fs::path incoming = target.string() + ".download";
    platform_.downloadFile(
        url, incoming.string(), kind,
        [alive = std::weak_ptr<char>(alive_), this, target, incoming, kind, done = std::move(done)](WebAnswer answer) {
            std::error_code ec;
            // Has to come before any use of a member, since `this` may be gone. Up to here only
            // captured values are touched, and `done` is dropped uncalled.
            if (alive.expired()) {
                fs::remove(incoming, ec);
                return;
            }
            if (!answer.ok()) {
                fs::remove(incoming, ec);
                spdlog::info("promotion: {} not downloaded: {}", target.filename().string(),
                             answer.delivered ? "the server answered " + std::to_string(answer.status) : answer.error);
                done(false);
                return;
            }
            std::string error;
            // A delivered file can still be an error page or too large, so it is really opened: as
            // a picture or by the video decoder, within this component's limits.
            const bool usable = kind == StudioPlatform::FileKind::Image
                                    ? loadPicture(incoming, pictureLimits, error).has_value()
                                    : engine::VideoDecoder::open(incoming, videoLimits, error) != nullptr;
            if (usable) fs::rename(incoming, target, ec);
            // A rename that fails is treated like a bad file: the temporary file goes and the
            // caller hears false.
            if (!usable || ec) {
                fs::remove(incoming, ec);
                spdlog::warn("promotion: downloaded {} thrown away: {}", target.filename().string(),
                             usable ? ec.message() : error);
                done(false);
                return;
            }
            done(true);
        });
}

// Each of the three ways through ends in one finishStartUp call, because the hub waits for it. The
// package is copied first, as the answer may come after the server data has changed.
void KorvaneAdHandler_Korvane::Initialize() {
    const CommonData* common = commonData();
    const std::string package = common ? common->MenuAd.KorvaneAd.PackageName : std::string();
    engine::Preferences* prefs = runtime().hasPreferences() ? &runtime().preferences() : nullptr;
    // 1. The same promoted game, fetched today already.
    if (prefs && !package.empty() && prefs->getString(kPreviousPkg, "") == package &&
        storedToday(prefs->getString(kLastDownloadTime, ""), now())) {
        isIntialized = true;
        finishStartUp();
        return;
    }
    // 2. No network on the device.
    if (!common || !platform_.networkReachable()) {
        isIntialized = true;
        finishStartUp();
        return;
    }
    // 3. to 5. Fetch; start-up goes on either way, the keys only after a good file.
    const std::string& link = portrait() ? common->MenuAd.KorvaneAd.Portrait_Link : common->MenuAd.KorvaneAd.Landscape_Link;
    downloadChecked(link, kFullScreenImage, StudioPlatform::FileKind::Image, [this, package](bool ok) {
        // After a failure the keys keep their old values, so the next Initialize does not take the
        // picture for today's and tries again.
        if (ok && runtime().hasPreferences()) {
            runtime().preferences().setString(kLastDownloadTime, today());
            runtime().preferences().setString(kPreviousPkg, package);
            isIntialized = true;
        }
        finishStartUp();
    });
}

void KorvaneAdHandler_Korvane::finishStartUp() {
    if (PluginManager::Instance) PluginManager::Instance->OnKorvaneAdLoaded();
}

void KorvaneAdHandler_Korvane::DownloadMiniMoreGames() {
    const CommonData* common = commonData();
    if (!common || !platform_.networkReachable()) return;
    const MiniMoreGamesData& mini = common->MiniMoreGames;
    const std::string suffix = portrait() ? ".jpg" : "_L.jpg";
    // Count and round change together before the first download. Answers to an earlier call carry
    // the old round number and are ignored, so they cannot add to the new count.
    miniGamesCount_ = 0;
    ++miniGamesRound_;
    for (std::size_t i = 0; i < mini.miniGamesPkg.size(); ++i) {
        // For a last part "ball" the landscape picture is "ball_L.jpg" and the portrait one
        // "ball.jpg", both under folderLocation; the icon is "ball_I.png" either way.
        const std::string name = lastPartOf(mini.miniGamesPkg[i]);
        downloadMiniGame(mini.folderLocation + name + suffix, mini.folderLocation + name + "_I.png", static_cast<int>(i),
                         mini.miniGamesPkg.size(), mini.miniGamesPkg, mini.version);
    }
}

void KorvaneAdHandler_Korvane::downloadMiniGame(const std::string& image, const std::string& icon, int index,
                                                std::size_t total, std::vector<std::string> packages, int version) {
    // Copied now, so that both callbacks compare the round they were started in with the current
    // one.
    const int round = miniGamesRound_;
    // The picture first, then its icon; a failure ends this game's task quietly.
    downloadChecked(image, sliderImageName(index), StudioPlatform::FileKind::Image,
                    [this, icon, index, total, packages = std::move(packages), version, round](bool ok) mutable {
                        if (!ok || round != miniGamesRound_) return;
                        downloadChecked(icon, sliderIconName(index), StudioPlatform::FileKind::Image,
                                        [this, total, packages = std::move(packages), version, round](bool ok) {
                                            if (!ok || round != miniGamesRound_) return;
                                            // Counts arrived icons in whatever order they come.
                                            // With three games the third icon passes; if one game
                                            // fails, the count stops at 2 and the saved list stays
                                            // as it was.
                                            if (static_cast<std::size_t>(++miniGamesCount_) != total) return;
                                            GameDataHandler* data = GameDataHandler::Instance;
                                            if (!data) return;
                                            // Loading may still leave no game data, hence the
                                            // second check.
                                            if (!data->GameData) data->NoInternetLoadGameData();
                                            if (!data->GameData) return;
                                            // Saved in the order of the download indexes, so entry
                                            // i belongs to the slider files numbered i.
                                            data->GameData->miniMoregames = packages;
                                            data->GameData->miniMoregamesVersion = version;
                                            data->CheckInItSave();
                                        });
                    });
}
