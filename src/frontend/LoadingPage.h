#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class AsyncSceneLoad;
class GameObject;
class Image;
class Text;
}  // namespace engine

// The loading page: two seconds after it opens it loads the scene named in
// GlobalVariables::sSceneToBeLoaded in the background, and fills its progress bar with
// the load's real progress; the new scene replaces the loading scene once built. On
// every second visit in a run it shows a train fact, in turn. The new scene replaces
// the page as soon as it is built and the full bar has been seen.
class LoadingPage : public engine::Component {
public:
    static constexpr int kArabicHolder = 10;  // the fact object that shows Arabic texts
    // The Arabic index wraps here: the holder shows the first eight texts in turn.
    static constexpr int kArabicWrap = 8;
    static constexpr float kWait = 2.0f;

    // The language-table keys of the facts the other fact objects show.
    static const std::array<const char*, 13> Facts;

    engine::Image* _ProgressBarSlider = nullptr;
    // The fact objects, hidden until chosen. Entry kArabicHolder shows arbicfacts in
    // its Text; the others carry their own text.
    std::vector<engine::GameObject*> allFacts;
    // An older caption; its parent is hidden when the page starts.
    engine::Text* Fact_text = nullptr;
    // Read from the language table once, when the page is created, and made ready
    // for right-to-left display.
    std::array<std::string, 9> arbicfacts;

    static inline int FactNum = 0;
    static inline int factShowingtime = 0;
    std::shared_ptr<engine::AsyncSceneLoad> _async;

    LoadingPage();

    void start() override;
    void update() override;
    void onDestroy() override;

    void LoadNextScene();
    // The fact object shown on this visit, or null.
    engine::GameObject* shownFact() const { return shown_; }

private:
    void settleFactNum();

    engine::GameObject* shown_ = nullptr;
    bool fullShown_ = false;
};
