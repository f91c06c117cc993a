/*
 * Runs a corner icon and the slider it opens, with open_ telling which of the two takes the keys.
 * At start the games that may be shown are gathered in pkgs and iconRoutine picks one at random. A
 * click builds the slider, turns it to that game and pushes a back-key entry; closing removes the
 * entry and picks an icon again. Picture files are numbered by position in the game data's list,
 * not in pkgs, so each lookup goes back to that list.
 */
#include "promotion/SliderMenuAdHandler.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiGeometry.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextureRegistry.h"
#include "promotion/KorvaneAdHandler_Korvane.h"
#include "promotion/SliderView_Korvane.h"
#include "services/GameDataHandler.h"
#include "services/PluginManager.h"
#include "services/ServerData.h"
#include "services/StackManager.h"

void SliderMenuAdHandler::awake() {
    Instance = this;
    // The hub keeps a callback that captures this handler, so onDestroy has to clear it before the
    // object goes.
    if (PluginManager::Instance) PluginManager::Instance->hideMoreGamesSide = [this] { ShowMoreGamesSideOff(); };
}

void SliderMenuAdHandler::start() {
    if (SliderMenuAd) SliderMenuAd->setActive(false);
    ShowMenuAdIcon();
}

void SliderMenuAdHandler::onDestroy() {
    if (Instance == this) Instance = nullptr;
    if (PluginManager::Instance) PluginManager::Instance->hideMoreGamesSide = nullptr;
    if (open_ && StackManager::Instance) StackManager::Instance->removeLast();
}

void SliderMenuAdHandler::update() {
    const engine::Input* input = engine::Input::of(runtime());
    if (!input) return;
    if (!open_) {
        const engine::Canvas* page = SliderMenuAdIcon ? engine::topCanvasOf(*SliderMenuAdIcon) : nullptr;
        // The icon may be active while the canvas of its page is switched off, so both are tested.
        // A page that is not null also proves that the icon pointer is set, which is why it comes
        // first.
        if (input->getKeyDown(engine::Key::G) && page && page->enabled() && SliderMenuAdIcon->activeInHierarchy())
            OnIconClick();
        return;
    }
    if (!slider) return;
    if (input->getKeyDown(engine::Key::Left)) slider->Arrow("Left");
    if (input->getKeyDown(engine::Key::Right)) slider->Arrow("Right");
    if (input->getKeyDown(engine::Key::Enter) && KorvaneAdHandler_Korvane::Instance)
        KorvaneAdHandler_Korvane::Instance->openStorePage(slider->currentPackage());
}

bool SliderMenuAdHandler::listUsable() const {
    const GameDataHandler* data = GameDataHandler::Instance;
    const KorvaneAdHandler_Korvane* cache = KorvaneAdHandler_Korvane::Instance;
    if (!data || !data->GameData || !data->GameData->miniMoregames || !cache) return false;
    const CommonData* common = cache->commonData();
    // A cached list at version 3 with 4 configured is refused online, yet offline the same list is
    // used as long as it is not empty. An empty list can pass the version test; iconRoutine then
    // hides the corner because pkgs is empty.
    const bool online = PluginManager::Instance && PluginManager::Instance->isInternetAvailable;
    if (online && common && common->MiniMoreGames.isEnabled)
        return data->GameData->miniMoregamesVersion == common->MiniMoreGames.version;
    return !data->GameData->miniMoregames->empty();
}

void SliderMenuAdHandler::ShowMenuAdIcon() {
    if (!listUsable()) {
        ShowMoreGamesSideOff();
        return;
    }
    // The pointers used below were checked in listUsable, so that call must stay ahead of this
    // loop.
    const KorvaneAdHandler_Korvane* cache = KorvaneAdHandler_Korvane::Instance;
    for (const std::string& package : *GameDataHandler::Instance->GameData->miniMoregames)
        if (!cache->installed(package) && std::find(pkgs.begin(), pkgs.end(), package) == pkgs.end())
            pkgs.push_back(package);
    iconRoutine();
}

void SliderMenuAdHandler::iconRoutine() {
    const GameDataHandler* data = GameDataHandler::Instance;
    const KorvaneAdHandler_Korvane* cache = KorvaneAdHandler_Korvane::Instance;
    if (pkgs.empty() || !cache || !data || !data->GameData || !data->GameData->miniMoregames) {
        ShowMoreGamesSideOff();
        return;
    }
    iconIndex = runtime().random().range(0, static_cast<int>(pkgs.size()));
    const auto& list = *data->GameData->miniMoregames;
    // Turns the index in pkgs back into a list position. With A, B, C listed and A installed, pkgs
    // holds B and C; picking index 0 gives B, at position 1, so its icon is AD1_I.png.
    const auto at = std::find(list.begin(), list.end(), pkgs[static_cast<std::size_t>(iconIndex)]);
    std::string error;
    const auto file = cache->cachedFile(promotion::sliderIconName(static_cast<int>(at - list.begin())));
    // A game can still be in pkgs after the list has dropped it. The name built above from the end
    // position is then not loaded, and the empty error selects the other log text.
    auto picture = at == list.end() ? std::nullopt : promotion::loadPicture(file, cache->pictureLimits, error);
    if (!picture) {
        spdlog::info("promotion: no side icon: {}", error.empty() ? "the game left the list" : error);
        ShowMoreGamesSideOff();
        return;
    }
    std::vector<std::uint8_t> pixels(picture->data(), picture->data() + picture->byteSize());
    const std::uint32_t texture = engine::TextureRegistry::shared().setPixels(
        kIconTexture, picture->width(), picture->height(), engine::UiPixelFormat::Rgba8, std::move(pixels));
    if (iconImage) iconImage->setTexture(texture);
    if (iconParent) iconParent->setActive(true);
    if (SliderMenuAdIcon) SliderMenuAdIcon->setActive(true);
}

void SliderMenuAdHandler::ShowMenuAdSlider() {
    if (!listUsable() || !SliderMenuAd) return;
    SliderMenuAd->setActive(true);
}

void SliderMenuAdHandler::OnIconClick() {
    // A second click while the slider is open would push a second back-key entry for one panel.
    if (!SliderMenuAd || open_) return;
    SliderMenuAd->setActive(true);
    open_ = true;
    if (slider) {
        // The pages must exist before they are searched; when they were built earlier this returns
        // at once.
        slider->build();
        // Matched by package name because pkgs and the slider's pages are separate lists whose
        // indices need not agree. The bounds test covers an empty pkgs, and without a match the
        // first page is shown.
        const std::string wanted = iconIndex < static_cast<int>(pkgs.size()) ? pkgs[static_cast<std::size_t>(iconIndex)] : "";
        int page = 0;
        for (std::size_t i = 0; i < slider->items.size(); ++i)
            if (slider->items[i]->package == wanted) page = static_cast<int>(i);
        slider->SnapTo(page, false);
    }
    if (StackManager::Instance)
        StackManager::Instance->push(CallMethod{{}, MethodType::NONPARAMETERIZED, [this] { OnSliderAdClose(); }, {}, {}});
}

void SliderMenuAdHandler::OnSliderAdClose() {
    // Tested against open_ so that closing an already closed slider does not remove an entry
    // belonging to another page.
    if (open_ && StackManager::Instance) StackManager::Instance->removeLast();
    open_ = false;
    if (SliderMenuAd) SliderMenuAd->setActive(false);
    // Picks afresh, and hides the corner if the chosen game has no picture that loads.
    iconRoutine();
}

void SliderMenuAdHandler::ShowMoreGamesSideOff() {
    if (SliderMenuAdIcon) SliderMenuAdIcon->setActive(false);
    if (iconParent) iconParent->setActive(false);
}
