/*
 * Taps its way through the menu one named object at a time, with a pause after each turn. The
 * drive method picks what to do from the scene's name and hands the train page to onTrainPage,
 * which compares the name on show with the train asked for and then pages, plays, buys or refuses.
 * No tap is remembered as done: the next turn reads the screen again, so one that missed is simply
 * tried again. A filled refusal_ ends the work for good.
 */
#include "autoplay/MenuDriver.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "selection/SelectionTrains.h"

namespace {

const engine::GameObject* shown(const engine::Runtime& runtime, const char* name) {
    // Null for an object that is absent and for one that is hidden, so callers need not tell the
    // two apart.
    const engine::GameObject* o = runtime.find(name);
    return o && o->activeInHierarchy() ? o : nullptr;
}

std::string textOf(const engine::Runtime& runtime, const char* name) {
    const engine::GameObject* o = shown(runtime, name);
    const auto* text = o ? o->getComponent<engine::Text>() : nullptr;
    return text ? text->text() : std::string();
}

bool tap(engine::Runtime& runtime, const char* name) {
    auto* ui = engine::UiSystem::find(runtime);
    if (!ui) return false;
    const auto result = ui->clickObject(name);
    if (!result.ok) spdlog::debug("autopilot: cannot tap {}: {}", name, result.message);
    return result.ok;
}

// The page greys the play button of a train that is not the player's yet.
bool lit(const engine::GameObject& button) {
    // Grey is told by the spread between the strongest and weakest channel: (0.5, 0.5, 0.5)
    // spreads 0 and is grey, (0.2, 0.8, 0.3) spreads 0.6 and is lit. A button without an image
    // counts as lit.
    const auto* image = button.getComponent<engine::Image>();
    if (!image) return true;
    const engine::UiColor c = image->color();
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 0.2f;
}

}  // namespace

// Skips everything before the first digit, then steps over commas and stops at any other
// character: "cost 1,500 now" gives 1500. Text without a digit gives -1, which callers take as not
// shown yet.
long long MenuDriver::figure(const std::string& text) {
    long long n = 0;
    bool any = false;
    for (char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            n = n * 10 + (c - '0');
            any = true;
        } else if (c != ',' && any) {
            break;
        }
    }
    return any ? n : -1;
}

void MenuDriver::drive(engine::Runtime& runtime) {
    if (!refusal_.empty()) return;
    // Real time, so a slowed or paused game clock does not hold up the taps.
    wait_ -= runtime.clock().unscaledDeltaTime();
    if (wait_ > 0.0f) return;
    const std::string& scene = runtime.scene().name();
    if (scene == "MenuScene") {
        // The menu takes taps once its camera has flown in: tap until it goes. The
        // game service's sign-in that the first menu asks for is declined, and the daily
        // bonus, when it comes up first, is closed unclaimed (runs keep their coins).
        if (shown(runtime, "AlertNo"))
            tap(runtime, "AlertNo");
        else if (shown(runtime, "DailyBonusClose"))
            tap(runtime, "DailyBonusClose");
        else if (shown(runtime, "Play"))
            tap(runtime, "Play");
        wait_ = kTapEvery;
    } else if (scene == "TrainSelection") {
        onTrainPage(runtime);
        wait_ = kTapEvery;
    }
}

void MenuDriver::onTrainPage(engine::Runtime& runtime) {
    const std::string name = textOf(runtime, "TrainName");
    // Stays -1 when the text is empty or matches no train in the table.
    int onShow = -1;
    for (int i = 0; i < selection_trains::kCount; ++i)
        if (name == selection_trains::info(i).Train_names) onShow = i;
    if (onShow < 0) return;  // the page is still coming up
    if (onShow != train_) {
        // One page a turn: with index 2 on show and 5 wanted, "Next" is tapped on three turns.
        tap(runtime, onShow < train_ ? "Next" : "Prev");
        return;
    }
    const engine::GameObject* play = shown(runtime, "Play");
    if (play && lit(*play)) {
        tap(runtime, "Play");
        return;
    }
    // The name is the wanted train's, since the page has reached it by now; the number is the
    // index plus one, so index 4 reads "train 5".
    const std::string wanted = std::string("train ") + std::to_string(train_ + 1) + " (" + name + ")";
    if (!shown(runtime, "Buy")) {
        refusal_ = wanted + " is locked and not sold for coins (" +
                   (shown(runtime, "ShareToUnlock") ? "a share unlocks it" : "videos unlock it") + ")";
        return;
    }
    const long long price = figure(textOf(runtime, "TrainCost"));
    const long long coins = figure(textOf(runtime, "CoinCount"));
    if (price < 0 || coins < 0) return;  // the figures are not up yet
    if (coins < price) {
        refusal_ = wanted + " is locked: it costs " + std::to_string(price) + " coins and this data folder holds " +
                   std::to_string(coins);
        return;
    }
    // The purchase is not taken for granted: the next turn reads the page again and taps "Play"
    // only once it is lit.
    tap(runtime, "Buy");
}
