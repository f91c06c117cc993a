/*
 * Polls every frame instead of waiting for events: the first update that finds the XML loaded
 * starts the menu ad and the more-games lookup. The panel's active state then drives both the
 * picture proportions and the back-key entry, so other code may open or close the panel and this
 * component still follows.
 */
#include "promotion/LegacyMenuFront.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextureRegistry.h"
#include "promotion/FitToPicture.h"
#include "promotion/LegacyMenuAd.h"
#include "services/ReadXML.h"
#include "services/StackManager.h"

void LegacyMenuFront::update() {
    if (!begun_ && xml && xml->isLoaded) {
        begun_ = true;
        if (menuAd) menuAd->ShowMenuAd();
        if (moreGames) moreGames->SaveMoreGameDetails();
    }
    const bool shown = menuAdPanel && menuAdPanel->panel && menuAdPanel->panel->activeSelf();
    if (shown && menuAdFit && menuAdPanel->menuAdBg)
        if (const auto* picture = engine::TextureRegistry::shared().find(menuAdPanel->menuAdBg->texture())) {
            menuAdFit->pictureWidth = picture->width;
            menuAdFit->pictureHeight = picture->height;
        }
    stackClose(shown);
}

void LegacyMenuFront::stackClose(bool shown) {
    // Acts only on a change, so each push is matched by one removal. Without a stack manager
    // stacked_ keeps its value and the next frame tries again.
    if (shown == stacked_ || !StackManager::Instance) return;
    stacked_ = shown;
    if (shown)
        // Closing hides the panel; the next frame takes the entry off.
        StackManager::Instance->push(CallMethod{{}, MethodType::NONPARAMETERIZED, [this] {
                                                     if (menuAdPanel) menuAdPanel->Close();
                                                 },
                                                {}, {}});
    else
        StackManager::Instance->removeLast();
}

void LegacyMenuFront::onDestroy() { stackClose(false); }
