#pragma once

#include <array>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "frontend/MenuPopUp.h"

namespace engine {
class GameObject;
}

// Four one-time gifts of 1000 coins: visiting the studio's Facebook page, YouTube
// channel and Instagram account, and a download-a-game offer (which opens nothing).
// The menu's gifts button, its icon rocking, shows while at least one gift is left.
// Which are left is stored under "GiftsAvailKey" as a boolean list (BoolArrayPrefs);
// a gift's flag is cleared when it is pressed and its coins follow half a second
// later (at once if the menu goes first). The social buttons on the same pop-up
// (SocialButtonEvents) get their presses from here.
class GiftsPopUp : public engine::Component, public MenuPopUp {
public:
    static inline GiftsPopUp* Instance = nullptr;
    static constexpr const char* kKey = "GiftsAvailKey";
    static constexpr int kGifts = 4;
    static constexpr int kGiftCoins = 1000;
    static constexpr float kPayDelay = 0.5f;
    // The gift buttons' names, in gift order: Facebook, YouTube, Instagram, download.
    static constexpr std::array<const char*, kGifts> kButtons{"GiftFacebook", "GiftYouTube", "GiftInstagram",
                                                              "GiftDownload"};

    engine::GameObject* giftsBtn = nullptr;
    std::array<engine::GameObject*, kGifts> gifts{};
    int val = -10;
    std::vector<bool> allVals;
    glm::vec3 giftOrgPos{0.0f};
    // The pop-up itself, and the menu pages it covers while open.
    engine::GameObject* _PopUp = nullptr;
    std::vector<engine::GameObject*> _Covered;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void Show();
    void Close();
    void CheckGifts();
    void FbFun() { claim(0); }
    void YouTubeFun() { claim(1); }
    void InstaFun() { claim(2); }
    void DownloadGameFun() { claim(3); }

    bool isOpen() const override;
    void openFromMenu() override { Show(); }
    void OnButtonClick(const std::string& name) override;

    // The stored flags (true: still available), always kGifts of them.
    std::vector<bool> readFlags();

private:
    void claim(int gift);
    void rockIcon();

    int pendingCoins_ = 0;
    bool reportedBadList_ = false;
};
