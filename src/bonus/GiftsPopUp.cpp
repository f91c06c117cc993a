/*
 * Offers one-time gifts and keeps in one preference which are still to be had, true meaning not
 * taken yet. A claim marks the gift as taken at once but pays after a short delay; pendingCoins_
 * holds what is owed meanwhile, and onDestroy pays it if the menu goes first. CheckGifts brings
 * the icons and the gifts button into line with the stored flags after every change. Names that
 * are no gift's are passed on to the social buttons.
 */
#include "bonus/GiftsPopUp.h"

#include <spdlog/spdlog.h>

#include "bonus/BoolArrayPrefs.h"
#include "bonus/SocialButtonEvents.h"
#include "bonus/StudioPages.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/BridgeManager_Korvane.h"

namespace {

constexpr float kUsedAlpha = 0.5f;

void setOpacity(engine::GameObject& gift, float alpha) {
    for (auto* image : gift.getComponentsInChildren<engine::Image>(true)) image->setAlpha(alpha);
    for (auto* text : gift.getComponentsInChildren<engine::Text>(true)) {
        // Only the alpha is replaced, so each text keeps its own colour.
        auto c = text->color();
        c.a = alpha;
        text->setColor(c);
    }
}

}  // namespace

void GiftsPopUp::awake() { Instance = this; }

void GiftsPopUp::start() {
    if (giftsBtn) giftOrgPos = giftsBtn->transform().localPosition();
    rockIcon();
    CheckGifts();
    if (_PopUp) _PopUp->setActive(false);
}

void GiftsPopUp::onDestroy() {
    // Cancelled first, so a payment still waiting cannot run on a destroyed object or pay again
    // what is credited below.
    runtime().scheduler().cancelAll(this);
    // A gift pressed just before the menu went is still paid.
    if (pendingCoins_ > 0 && runtime().hasPreferences())
        BridgeManager_Korvane::Credit(runtime().preferences(), pendingCoins_, false);
    pendingCoins_ = 0;
    if (Instance == this) Instance = nullptr;
}

void GiftsPopUp::rockIcon() {
    engine::GameObject* icon = giftsBtn ? giftsBtn->findChild("Icon") : nullptr;
    if (!icon) return;
    runtime()
        .tweens()
        .rotateLocal(*icon, glm::vec3(0.0f, 0.0f, -10.0f), 1.0f)
        .ease(engine::Ease::Linear)
        .loops(-1, engine::LoopMode::PingPong);
}

// Starts with every gift available, which is also the answer when nothing is stored. A stored list
// of two flags would set the first two gifts and leave the rest available.
std::vector<bool> GiftsPopUp::readFlags() {
    std::vector<bool> flags(kGifts, true);
    if (!runtime().hasPreferences() || !runtime().preferences().hasKey(kKey)) return flags;
    const std::string text = runtime().preferences().getString(kKey);
    const auto stored = boolarray::decode(text);
    if (!stored || stored->size() != static_cast<std::size_t>(kGifts)) {
        // The list is read at every check and claim, so the warning is given once per object to
        // keep the log short.
        if (!reportedBadList_)
            spdlog::warn("gifts: the stored list \"{}\" is {}; gifts it does not cover count as not taken",
                         text.substr(0, 40), stored ? "of another length" : "not a list of flags");
        reportedBadList_ = true;
    }
    // A list of another length keeps the gifts it does cover, so none is paid twice.
    if (stored)
        for (std::size_t i = 0; i < flags.size() && i < stored->size(); ++i) flags[i] = (*stored)[i];
    return flags;
}

void GiftsPopUp::CheckGifts() {
    allVals = readFlags();
    // Hidden first and shown again by the first available gift, so the button disappears once all
    // are taken.
    if (giftsBtn) giftsBtn->setActive(false);
    for (int i = 0; i < kGifts; ++i) {
        engine::GameObject* gift = gifts[static_cast<std::size_t>(i)];
        if (!gift) continue;
        const bool available = allVals[static_cast<std::size_t>(i)];
        setOpacity(*gift, available ? 1.0f : kUsedAlpha);
        if (available && giftsBtn) giftsBtn->setActive(true);
    }
}

bool GiftsPopUp::isOpen() const { return _PopUp && _PopUp->activeSelf(); }

void GiftsPopUp::Show() {
    for (engine::GameObject* o : _Covered)
        if (o) o->setActive(false);
    if (_PopUp) _PopUp->setActive(true);
    auto& tweens = runtime().tweens();
    for (int i = 0; i < kGifts; ++i) {
        engine::GameObject* gift = gifts[static_cast<std::size_t>(i)];
        if (!gift) continue;
        // An earlier opening may still be scaling this gift; its tween is stopped before the scale
        // goes back to zero.
        tweens.killTarget(*gift);
        gift->transform().setLocalScale(glm::vec3(0.0f));
        // The gifts pop up one after another: the third, index 2, starts after 0.45 seconds and is
        // full size at 0.85.
        tweens.scale(*gift, 1.0f, 0.4f).ease(engine::Ease::OutBack).delay(0.25f + 0.1f * static_cast<float>(i));
    }
    if (SocialButtonEvents::Instance) SocialButtonEvents::Instance->RefreshButtons();
    CheckGifts();
}

void GiftsPopUp::Close() {
    if (_PopUp) _PopUp->setActive(false);
    for (engine::GameObject* o : _Covered)
        if (o) o->setActive(true);
    // Comes after the covered objects are back, so the gifts button ends as the flags say even if
    // it is one of them.
    CheckGifts();
}

void GiftsPopUp::claim(int gift) {
    // Read again from the preferences, so a second press on the same gift sees it as taken and
    // stops at the next line.
    allVals = readFlags();
    if (gift < 0 || gift >= kGifts || !allVals[static_cast<std::size_t>(gift)] || !runtime().hasPreferences()) return;
    val = gift;
    static constexpr StudioPage kPages[] = {StudioPage::Facebook, StudioPage::YouTube, StudioPage::Instagram};
    // Only the first three gifts open a page; the test also keeps the index inside kPages.
    if (gift < 3) openStudioPage(kPages[gift]);
    // Stored before any coin is paid, so leaving during the delay cannot make the gift available
    // again.
    allVals[static_cast<std::size_t>(gift)] = false;
    runtime().preferences().setString(kKey, boolarray::encode(allVals));
    // Added to rather than set, because another gift can be claimed before the first is paid.
    pendingCoins_ += kGiftCoins;
    runtime().scheduler().invoke(this, "PayGift", kPayDelay, [this] {
        // Taken off the debt before the credit, so onDestroy does not pay these coins a second
        // time.
        pendingCoins_ -= kGiftCoins;
        if (runtime().hasPreferences()) BridgeManager_Korvane::Credit(runtime().preferences(), kGiftCoins, false);
    });
    val = -10;
    CheckGifts();
}

void GiftsPopUp::OnButtonClick(const std::string& name) {
    if (name == "GiftsClose" || name == "OvlenBackButton") {
        Close();
        return;
    }
    for (int i = 0; i < kGifts; ++i)
        if (name == kButtons[static_cast<std::size_t>(i)]) {
            claim(i);
            return;
        }
    if (SocialButtonEvents::Instance) SocialButtonEvents::Instance->OnButtonClick(name);
}
