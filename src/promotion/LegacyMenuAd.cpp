/*
 * Runs the older front's menu ad and its more-games button, both on pictures fetched through
 * KorvaneAdHandler_Korvane. ShowMenuAd decides between the cached picture, a new download and no
 * ad; setMenuAd puts the picture on MenuAdHandler's panel, and closing the panel leads to the next
 * scene. MoreGamesPopupHandler offers one unpaid game at a time: SaveMoreGameDetails picks it,
 * OpenGame sends the player to the store, and the return to the app leads to
 * HandleMoreGamesDownload, which pays and picks the next. Both keep their lists in the preferences
 * as "#"-joined text.
 */
#include "promotion/LegacyMenuAd.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scheduler.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextureRegistry.h"
#include "localisation/LanguageHandler.h"
#include "localisation/TextKeys.h"
#include "promotion/KorvaneAdHandler_Korvane.h"
#include "services/PluginManager.h"
#include "services/ReadXML.h"

namespace {

// Empty parts are dropped: "a##b" gives a and b, and an empty text gives an empty list.
std::vector<std::string> splitHash(const std::string& joined) {
    std::vector<std::string> parts;
    std::stringstream in(joined);
    for (std::string part; std::getline(in, part, '#');)
        if (!part.empty()) parts.push_back(part);
    return parts;
}

// The reverse of splitHash: a and b give "a#b". Nothing is escaped, so a part must not contain "#"
// itself, or it comes back as two.
std::string joinHash(const std::vector<std::string>& parts) {
    std::string joined;
    for (const auto& p : parts) joined += (joined.empty() ? "" : "#") + p;
    return joined;
}

// The picture on a texture; 0 when the file is no picture worth showing.
std::uint32_t textureOf(const std::filesystem::path& file, const char* name) {
    // The size limits live in the cache component, so without it no picture is loaded and the
    // result is 0.
    const KorvaneAdHandler_Korvane* cache = KorvaneAdHandler_Korvane::Instance;
    std::string error;
    auto picture = cache ? promotion::loadPicture(file, cache->pictureLimits, error) : std::nullopt;
    if (!picture) {
        spdlog::info("promotion: {} not shown: {}", file.filename().string(), error);
        return 0;
    }
    std::vector<std::uint8_t> pixels(picture->data(), picture->data() + picture->byteSize());
    return engine::TextureRegistry::shared().setPixels(name, picture->width(), picture->height(),
                                                       engine::UiPixelFormat::Rgba8, std::move(pixels));
}

}  // namespace

void MenuAdHandler::Enable(std::uint32_t texture) {
    if (menuAdBg) menuAdBg->setTexture(texture);
    // Raised before the panel is activated, so that a start() running only then does not hide the
    // picture again.
    showing_ = true;
    if (panel) panel->setActive(true);
}

void MenuAdHandler::Disable() {
    showing_ = false;
    if (panel) panel->setActive(false);
}

void MenuAdHandler::Close() {
    // Hidden first, then the owner is told; for the menu ad that schedules the next scene.
    Disable();
    if (onClose) onClose();
}

void MenuAdHandler::ClickOnAd() {
    // The link is opened before Close(), so a tap also moves the front on to its next scene.
    if (onClick) onClick();
    Close();
}

// The scheduled calls capture this component and must not run after it is gone.
void LegacyMenuAd::onDestroy() { runtime().scheduler().cancelAll(this); }

std::string LegacyMenuAd::imageName() const {
    // A package "com.example.ball" gives "ball.jpg". Without a document or a last part the result
    // is "", which ShowMenuAd takes as no ad.
    const std::string last = xml ? promotion::lastPartOf(xml->menuAdPackage) : "";
    return last.empty() ? "" : last + ".jpg";
}

std::vector<std::string> LegacyMenuAd::written() const {
    return runtime().hasPreferences() ? splitHash(runtime().preferences().getString(kWrittenKey)) : std::vector<std::string>{};
}

void LegacyMenuAd::remember(const std::string& name) {
    auto files = written();
    // A name is listed once, however often its picture is fetched again.
    if (std::find(files.begin(), files.end(), name) == files.end()) files.push_back(name);
    if (runtime().hasPreferences()) runtime().preferences().setString(kWrittenKey, joinHash(files));
}

void LegacyMenuAd::removeFile(const std::string& name) {
    const KorvaneAdHandler_Korvane* cache = KorvaneAdHandler_Korvane::Instance;
    const auto file = cache ? cache->cachedFile(name) : std::filesystem::path();
    // Errors are ignored on purpose: a file that is already missing is the wanted result.
    std::error_code ec;
    if (!file.empty()) std::filesystem::remove(file, ec);
}

void LegacyMenuAd::ShowMenuAd() {
    if (shownThisRun) return;
    // Set before the checks, so an attempt that ends without an ad uses up this run as well.
    shownThisRun = true;
    KorvaneAdHandler_Korvane* cache = KorvaneAdHandler_Korvane::Instance;
    const std::string name = imageName();
    // Whatever is missing here, the front still goes on to its next scene. The steps below,
    // DownloadMenuAd included, rely on these checks and use the document and the preferences
    // without asking again.
    if (!xml || !xml->showMenuAd || !cache || name.empty() || !runtime().hasPreferences() ||
        cache->cachedFile(name).empty() || cache->installed(xml->menuAdPackage)) {
        LoadNextLevel(nextSceneLoadingDelay);
        return;
    }
    // Kept for the tap, which comes later.
    link_ = xml->menuAdLink;
    // Earlier menu-ad pictures this front wrote, and nothing else.
    auto files = written();
    for (const std::string& old : files)
        if (old != name) removeFile(old);
    // With "a.jpg#b.jpg" stored and b.jpg current, a.jpg was deleted above and the list shrinks to
    // "b.jpg".
    files.erase(std::remove_if(files.begin(), files.end(), [&](const std::string& f) { return f != name; }), files.end());
    runtime().preferences().setString(kWrittenKey, joinHash(files));

    engine::Preferences& prefs = runtime().preferences();
    // With "3" stored and "4" in the document, the picture is deleted, "4" is stored and the
    // download starts. Should it fail, the next run finds equal versions but no file, and so
    // downloads again.
    if (!xml->menuAdVersion.empty() && xml->menuAdVersion != prefs.getString(kVersionKey)) {
        removeFile(name);
        prefs.setString(kVersionKey, xml->menuAdVersion);
        DownloadMenuAd();
        return;
    }
    std::error_code ec;
    // Both are needed: the day may be today's while the file is gone, and a file from another day
    // is out of date. An error while looking counts as no file.
    if (std::filesystem::exists(cache->cachedFile(name), ec) && promotion::storedToday(prefs.getString(kDayKey), cache->now())) {
        setMenuAd();
        return;
    }
    DownloadMenuAd();
}

// Call it only with a document and the cache component present; both are used unchecked.
void LegacyMenuAd::DownloadMenuAd() {
    KorvaneAdHandler_Korvane* cache = KorvaneAdHandler_Korvane::Instance;
    const std::string name = imageName();
    const std::string& address = isPortraitGame ? xml->menuAdPortrait : xml->menuAdLandscape;
    cache->downloadChecked(address, name, StudioPlatform::FileKind::Image, [this, name](bool ok) {
        // The next frame, as the front does it.
        runtime().scheduler().invoke(this, "MenuAdDownloaded", 0.0f, [this, name, ok] {
            if (ok) {
                // Listed before it is shown, so that a later run with another package can delete
                // it.
                remember(name);
                if (KorvaneAdHandler_Korvane::Instance)
                    runtime().preferences().setString(kDayKey, KorvaneAdHandler_Korvane::Instance->today());
                setMenuAd();
            } else {
                // downloadChecked leaves an older picture in place after a failure; it is removed
                // here, so an outdated ad is not kept.
                removeFile(name);
                LoadNextLevel(nextSceneLoadingDelay);
            }
        });
    });
}

void LegacyMenuAd::setMenuAd() {
    const KorvaneAdHandler_Korvane* cache = KorvaneAdHandler_Korvane::Instance;
    const std::uint32_t texture = cache ? textureOf(cache->cachedFile(imageName()), MenuAdHandler::kTexture) : 0;
    // A picture that cannot be loaded, or a missing panel, must not stop the front, so the next
    // scene is scheduled directly.
    if (!texture || !handler) {
        LoadNextLevel(nextSceneLoadingDelay);
        return;
    }
    // Both callbacks are in place before Enable, since closing the panel is the way on to the next
    // scene.
    handler->onClose = [this] { LoadNextLevel(nextSceneLoadingDelay); };
    handler->onClick = [this] {
        // The document's link as it stands; the platform opens only web and store addresses.
        if (KorvaneAdHandler_Korvane::Instance && !link_.empty()) KorvaneAdHandler_Korvane::Instance->platform().openLink(link_);
    };
    handler->Enable(texture);
}

void LegacyMenuAd::LoadNextLevel(float waitTime) {
    runtime().scheduler().invoke(this, "LoadNextLevel", waitTime, [this] {
        // An unregistered scene name is passed over without loading anything.
        if (runtime().sceneRegistry().contains(nextSceneName)) runtime().loadScene(nextSceneName);
    });
}

void MoreGamesPopupHandler::start() {
    // On a fresh component no package is chosen yet, so this returns at once and the next call
    // hides the button until a picture has arrived.
    HandleMoreGamesDownload();
    SetMoreGamesButton();
}

void MoreGamesPopupHandler::onDestroy() { alive_.reset(); }

void MoreGamesPopupHandler::onApplicationPause(bool paused) {
    if (paused) return;
    // The flag is cleared before the check, so one visit to the store leads to one check; other
    // returns to the app do nothing.
    const bool installing = isInstallingMoreGames;
    isInstallingMoreGames = false;
    if (installing) HandleMoreGamesDownload();
}

std::vector<std::string> MoreGamesPopupHandler::paidPackages() const {
    return runtime().hasPreferences() ? splitHash(runtime().preferences().getString(kPaidKey)) : std::vector<std::string>{};
}

void MoreGamesPopupHandler::SaveMoreGameDetails() {
    KorvaneAdHandler_Korvane* cache = KorvaneAdHandler_Korvane::Instance;
    if (!xml || !cache) return;
    const auto paid = paidPackages();
    // Takes the first entry, in document order, whose package is not paid. With a for 100 and b
    // for 50 coins and "a" paid, b and 50 are chosen.
    const auto next = std::find_if(xml->moreGamesPopupBundleIdsValues.begin(), xml->moreGamesPopupBundleIdsValues.end(),
                                   [&](const auto& game) {
                                       return std::find(paid.begin(), paid.end(), game.first) == paid.end();
                                   });
    if (next == xml->moreGamesPopupBundleIdsValues.end()) {
        spdlog::info("All games installed ");
        return;
    }
    currentPackageMoreGame = next->first;
    currentCoins = next->second;
    // Reset so that a 0 in the callback below means that this download gave no picture.
    texture_ = 0;
    const std::string url = xml->moreGamesPopupImageLocation + promotion::lastPartOf(next->first) + ".jpg";
    cache->downloadChecked(url, kPicture, StudioPlatform::FileKind::Image,
                           [this, alive = std::weak_ptr<char>(alive_)](bool ok) {
                               // downloadChecked only watches the cache component's lifetime; this
                               // component can go earlier, so it needs its own check.
                               if (alive.expired()) return;
                               if (ok && KorvaneAdHandler_Korvane::Instance)
                                   texture_ = textureOf(KorvaneAdHandler_Korvane::Instance->cachedFile(kPicture), kTexture);
                               if (!texture_) {
                                   spdlog::info("Download failed :: {}", ok ? "not a picture" : "no answer");
                                   // Without a package SetMoreGamesButton hides the button and
                                   // OpenGame does nothing.
                                   currentPackageMoreGame.clear();
                               }
                               SetMoreGamesButton();
                           });
}

void MoreGamesPopupHandler::SetMoreGamesButton() {
    if (currentPackageMoreGame.empty() || !texture_) {
        if (MoreGameButton) MoreGameButton->setActive(false);
        return;
    }
    if (MoreGameButton) MoreGameButton->setActive(true);
    if (buttonImage) buttonImage->setTexture(texture_);
    // A game worth 0 coins keeps its button but loses the coins line.
    if (label) label->setActive(currentCoins > 0);
    if (currentCoins > 0 && setLabel)
        setLabel(LanguageHandler::Text(servicetext::download_and_get) + " " + std::to_string(currentCoins) + " Coins");
}

void MoreGamesPopupHandler::OpenGame() {
    if (currentPackageMoreGame.empty() || !KorvaneAdHandler_Korvane::Instance) return;
    // Set before the store opens, because the app may be paused as soon as it does.
    isInstallingMoreGames = true;
    KorvaneAdHandler_Korvane::Instance->openStorePage(currentPackageMoreGame);
}

void MoreGamesPopupHandler::HandleMoreGamesDownload() {
    KorvaneAdHandler_Korvane* cache = KorvaneAdHandler_Korvane::Instance;
    // A game that is not installed yet stays on offer, with its picture and coins unchanged.
    if (currentPackageMoreGame.empty() || !cache || !cache->installed(currentPackageMoreGame) ||
        !runtime().hasPreferences())
        return;
    auto paid = paidPackages();
    // Paid once per package, however often the player comes back.
    if (std::find(paid.begin(), paid.end(), currentPackageMoreGame) == paid.end()) {
        // The package is stored as paid before the coins are credited, so another pass finds it
        // listed and pays nothing.
        paid.push_back(currentPackageMoreGame);
        runtime().preferences().setString(kPaidKey, joinHash(paid));
        if (addCoins) addCoins(currentCoins);
        if (currentCoins > 0 && PluginManager::Instance)
            PluginManager::Instance->ShowToast(LanguageHandler::Text(servicetext::thanks_for_installing) + " " +
                                               std::to_string(currentCoins) + " coins");
    }
    // The old offer is cleared only after its coins were paid and named in the toast. If no unpaid
    // game is left, the button stays hidden.
    if (MoreGameButton) MoreGameButton->setActive(false);
    texture_ = 0;
    currentPackageMoreGame.clear();
    currentCoins = 0;
    SaveMoreGameDetails();
}
