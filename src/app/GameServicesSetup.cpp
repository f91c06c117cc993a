/*
 * Builds the setup through which the desktop game service reaches the game's preferences, overlay,
 * pages and frame queue. The lambdas do their work when the service calls them, long after this
 * function has returned; the database path and the achievement steps are worked out at once. The
 * runtime and the overlay are held by reference, so both must outlive the service that keeps the
 * setup.
 */
#include "app/GameServicesSetup.h"

#include "engine/core/Runtime.h"
#include "engine/storage/Preferences.h"
#include "frontend/CloudFolderChoice.h"
#include "localisation/LanguageHandler.h"
#include "localisation/TextKeys.h"
#include "localisation/languageSetup.h"
#include "platform/desktop/NativeOverlay.h"
#include "scenes/GameServicePages.h"
#include "social/AchievementCatalogue.h"

DesktopGameServices::Setup gameServicesSetup(const std::filesystem::path& dataFolder, engine::Runtime& runtime,
                                             NativeOverlay& overlay) {
    DesktopGameServices::Setup setup;
    setup.database = dataFolder / "gameservices.sqlite";
    // Asked again at every call instead of fixed here; a runtime without a preferences store gives
    // an empty path.
    setup.syncFolder = [&runtime] {
        return runtime.hasPreferences() ? cloudfolder::stored(runtime.preferences()) : std::filesystem::path();
    };
    setup.askPlayerName = [&overlay](std::function<void(std::optional<std::string>)> answer) {
        overlay.panel(languageSetup::getNsetText(gametext::menu_sign_in),
                      languageSetup::getNsetText(gametext::player_name_prompt),
                      {{NativeOverlay::kYes, LanguageHandler::Text(servicetext::ok), "ok"},
                       {NativeOverlay::kNo, LanguageHandler::Text(servicetext::cancel), "cancel"}},
                      true, [&overlay, answer = std::move(answer)](const std::string& chosen) {
                          // A confirmed field is passed on as it stands, even when empty, so the
                          // receiver can tell an empty name from a cancel, which arrives as
                          // nullopt.
                          if (chosen == "ok")
                              answer(overlay.fieldText());
                          else
                              answer(std::nullopt);
                      });
    };
    setup.showLeaderboard = [&runtime](const std::vector<LeaderboardEntry>& best, const std::string& player) {
        gameservicepages::showLeaderboard(runtime, best, player);
    };
    setup.showAchievements = [&runtime](const std::vector<AchievementRecord>& records, const std::string& player) {
        gameservicepages::showAchievements(runtime, records, player);
    };
    // Told before the first scene is up: shown once the game is running.
    setup.tell = [&runtime, &overlay](const std::string& setAside) {
        // The text is copied into the posted work because the caller's string may be gone by the
        // time the frame runs it.
        runtime.post([&overlay, setAside] {
            overlay.toast(LanguageHandler::Text(servicetext::scores_set_aside) + " " + setAside);
        });
    };
    setup.post = [&runtime](std::function<void()> work) { runtime.post(std::move(work)); };
    // An entry with target 50 is stored as 50 steps under its id; one with target 0 or less gets
    // no entry in the map at all.
    for (const AchievementEntry& entry : AchievementCatalogue::shipped().entries())
        if (entry.target > 0) setup.stepsToUnlock[entry.id] = entry.target;
    return setup;
}
