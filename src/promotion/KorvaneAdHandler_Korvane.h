#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/video/VideoDecoder.h"
#include "platform/StudioPlatform.h"
#include "promotion/PromoFiles.h"

struct CommonData;

// The cross-promotion on the hub's object: it owns the cached files in the data
// folder, and runs the start-up image step and the mini-games downloads.
//
// Start-up image step (Initialize, the hub's cross-promotion step): the full-screen
// picture of the promoted game is fetched at most once a day per promoted package
// ("previous_pkg", "last_download_time"), never offline; start-up goes on
// (OnKorvaneAdLoaded) whatever happens.
//
// Every download is checked before it replaces a cached file: it arrives under a
// temporary name and takes the cached file's place only when it is a picture (or
// video) within the limits; anything else is deleted and counts as a failed download.
// Addresses keep their scheme; an address that is not http(s) is not fetched.
//
// Other parts (the menu's panels, house ads) use the cache through the public calls
// below: cachedFile(), installed(), openStorePage(), today().
class KorvaneAdHandler_Korvane : public engine::Component {
public:
    static inline KorvaneAdHandler_Korvane* Instance = nullptr;
    static constexpr const char* kPreviousPkg = "previous_pkg";
    static constexpr const char* kLastDownloadTime = "last_download_time";

    KorvaneAdHandler_Korvane(StudioPlatform& platform, std::filesystem::path dataFolder)
        : platform_(platform), dataFolder_(std::move(dataFolder)) {}

    bool isIntialized = false;
    promotion::PictureLimits pictureLimits;
    engine::VideoLimits videoLimits;

    void awake() override;
    void onDestroy() override;

    // The start-up image step; ends in the hub's OnKorvaneAdLoaded().
    void Initialize();
    // Fetches each mini game's slider picture and icon ("AD<i>.jpg", "AD<i>_I.png");
    // when all have arrived the game data remembers the list and its version.
    void DownloadMiniMoreGames();
    // Icons of the current mini-games round that have arrived.
    int miniGamesDownloaded() const { return miniGamesCount_; }

    // A file of the cache by name ("" for a name that would leave the data folder).
    std::filesystem::path cachedFile(const std::string& name) const { return promotion::fileIn(dataFolder_, name); }
    const std::filesystem::path& dataFolder() const { return dataFolder_; }
    // Whether a promoted game is on the device already (then it is never promoted).
    bool installed(const std::string& packageId) const;
    // The store page of a package ("market://details?id=" + id).
    void openStorePage(const std::string& packageId);
    // The day the caches count in: the hub's clock, else the device's.
    std::chrono::system_clock::time_point now() const;
    std::string today() const { return promotion::dayText(now()); }
    bool portrait() const;
    const CommonData* commonData() const;
    StudioPlatform& platform() const { return platform_; }

    // Downloads `url` into the cached file `name` (checked as a picture or a video),
    // then `done(true)`; `done(false)` after any failure, the cached file unchanged.
    // `done` is dropped when this component is gone.
    void downloadChecked(const std::string& url, const std::string& name, StudioPlatform::FileKind kind,
                         std::function<void(bool)> done);

private:
    void finishStartUp();
    void downloadMiniGame(const std::string& image, const std::string& icon, int index, std::size_t total,
                          std::vector<std::string> packages, int version);

    StudioPlatform& platform_;
    std::filesystem::path dataFolder_;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
    int miniGamesCount_ = 0;
    int miniGamesRound_ = 0;
};
