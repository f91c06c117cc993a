#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine
class ReadXML;

// The older ad front's menu ad panel: the picture full size, hidden when created.
class MenuAdHandler : public engine::Component {
public:
    static constexpr const char* kTexture = "promotion:legacy-menu-ad";
    engine::Image* menuAdBg = nullptr;
    engine::GameObject* panel = nullptr;  // hidden and shown whole
    std::function<void()> onClose;        // the front goes on to its next scene
    std::function<void()> onClick;

    // Hidden from its first frame until a picture is put on it.
    void start() override {
        if (!showing_) Disable();
    }
    void Enable(std::uint32_t texture);
    void Disable();
    void Close();
    void ClickOnAd();

private:
    bool showing_ = false;
};

// The older ad front's menu ad (after its XML configuration is read): the picture of
// the promoted game at most once a run, fetched again when the document's version
// changes or the cached one is from another day, then the front's next scene.
//
// Its pictures are named after the promoted package's last part + ".jpg". Only those
// it wrote itself are ever deleted: their names are kept under "LegacyMenuAdFiles"
// ("#"-joined); no other file of the data folder is touched.
class LegacyMenuAd : public engine::Component {
public:
    static constexpr const char* kVersionKey = "MenuAdVersion";
    static constexpr const char* kDayKey = "MenuAdDownloadedDay";
    static constexpr const char* kWrittenKey = "LegacyMenuAdFiles";
    static inline bool shownThisRun = false;

    ReadXML* xml = nullptr;
    MenuAdHandler* handler = nullptr;
    bool isPortraitGame = false;
    std::string nextSceneName = "MenuScene";
    float nextSceneLoadingDelay = 0.5f;

    void onDestroy() override;

    void ShowMenuAd();
    void setMenuAd();
    void DownloadMenuAd();
    void LoadNextLevel(float waitTime);
    // The picture's file name for the current document ("" without a usable package).
    std::string imageName() const;

private:
    std::vector<std::string> written() const;
    void remember(const std::string& name);
    void removeFile(const std::string& name);

    std::string link_;
};

// The older front's more-games button: the first promoted game not yet paid for,
// with "Download & get N Coins"; installing it and coming back pays its coins once
// per package and device ("DownloadedMoreGames", "#"-joined), then the next game.
class MoreGamesPopupHandler : public engine::Component {
public:
    static constexpr const char* kPaidKey = "DownloadedMoreGames";
    static constexpr const char* kPicture = "more_games.jpg";
    static constexpr const char* kTexture = "promotion:more-games";
    static inline bool isInstallingMoreGames = false;

    ReadXML* xml = nullptr;
    engine::GameObject* MoreGameButton = nullptr;
    engine::Image* buttonImage = nullptr;
    engine::GameObject* label = nullptr;  // the coins line
    std::function<void(const std::string&)> setLabel;
    // Credits the reward (the legacy front's AddCoins, without a toast).
    std::function<void(int)> addCoins;

    std::string currentPackageMoreGame;
    int currentCoins = 0;

    void start() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;

    void SaveMoreGameDetails();
    void SetMoreGamesButton();
    void OpenGame();
    void HandleMoreGamesDownload();
    std::vector<std::string> paidPackages() const;

private:
    std::uint32_t texture_ = 0;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};
