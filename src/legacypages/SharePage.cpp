/*
 * Supplies the share variant of the prompt: which levels ask, what it says, what it pays and what
 * the answer does.
 */
#include "legacypages/SharePage.h"

#include <algorithm>

#include "ads/AdsManager.h"
#include "level/LevelServices.h"

void SharePage::awake() { Instance = this; }

void SharePage::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

bool SharePage::listed(AdsManager& front, int level) const {
    // Whether a share was already made does not matter here, so the page can come up again, then
    // with its reward hidden.
    return std::ranges::find(front.shareLevels, level) != front.shareLevels.end();
}

const std::string& SharePage::message(const AdsManager& front) const { return front.shareMessage; }

int SharePage::unpaidBonus(const AdsManager& front) const { return front.IsShared() ? 0 : front.shareBonus; }

void SharePage::answer() {
    LevelServices::Get().NativeShare(LevelServices::ShareKind::COMMON);
    if (AdsManager* older = front()) older->ShareCallback();  // pays once a device, share or not
    nextLevelAfter(1.5f);
}
