#include "frontend/LoadingPage.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localisation/Languages.h"
#include "localisation/languageSetup.h"
#include "state/GlobalVariables.h"

void LoadingPage::start() {
    runtime().scheduler().invoke(this, "LoadNextScene", kWait, [this] { LoadNextScene(); });
    if (_ProgressBarSlider) _ProgressBarSlider->setFillAmount(0.0f);
    settleFactNum();
    if (factShowingtime & 1) {
        const int holders = static_cast<int>(allFacts.size());
        if (languageSetup::CurrentlangIndex == languages::kArabic) {
            if (FactNum >= kArabicWrap) FactNum = 0;
            if (kArabicHolder < holders && allFacts[kArabicHolder]) {
                shown_ = allFacts[kArabicHolder];
                shown_->setActive(true);
                if (auto* text = shown_->getComponentInChildren<engine::Text>())
                    text->setText(arbicfacts[static_cast<std::size_t>(FactNum)]);
            }
        } else if (FactNum < holders && allFacts[static_cast<std::size_t>(FactNum)]) {
            shown_ = allFacts[static_cast<std::size_t>(FactNum)];
            shown_->setActive(true);
        }
        ++FactNum;
    }
    if (Fact_text && Fact_text->gameObject().parent()) Fact_text->gameObject().parent()->setActive(false);
    ++factShowingtime;
}

// The facts take turns over a run: the index moves on after each showing and wraps
// at the end of the list. Outside Arabic the Arabic holder is passed over, since it
// only has a text in Arabic.
void LoadingPage::settleFactNum() {
    if (languageSetup::CurrentlangIndex == languages::kArabic) return;
    const int holders = static_cast<int>(allFacts.size());
    if (FactNum == kArabicHolder) ++FactNum;
    if (FactNum < 0 || FactNum >= holders) FactNum = 0;
}

void LoadingPage::update() {
    if (!_async) return;
    const float progress = _async->progress();
    if (_ProgressBarSlider) _ProgressBarSlider->setFillAmount(progress);
    // The new scene takes over once the full bar has been on screen for a frame.
    if (fullShown_)
        _async->allowSceneActivation = true;
    else if (progress >= 1.0f)
        fullShown_ = true;
}

void LoadingPage::onDestroy() { runtime().scheduler().cancelAll(this); }

void LoadingPage::LoadNextScene() {
    std::string target = GlobalVariables::sSceneToBeLoaded;
    // No target: the player stays here, as asked.
    if (target.empty()) return;
    if (!runtime().sceneRegistry().contains(target)) {
        // A name no scene answers to would leave the player here for good.
        spdlog::error("loading: there is no scene \"{}\"; going to the menu instead", target);
        target = "MenuScene";
    }
    _async = runtime().loadSceneAsync(target);
    if (!_async) {
        spdlog::error("loading: there is no scene \"{}\" either", target);
        return;
    }
    _async->allowSceneActivation = false;
}
