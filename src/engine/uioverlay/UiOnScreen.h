#pragma once

#include <memory>

namespace engine {

class Renderer;
class Runtime;
class UiInputFeed;
class UiOverlay;
class UiSystem;

// The interface of a run with graphics: every canvas of every scene drawn over the
// 3D view, and the window's touches and mouse reaching the interface. attach() once
// the renderer and the input system exist (the window and screenshot modes' "graphics
// ready" moment); detach() before the renderer goes.
// (This header stays clear of the renderer's picture type, so that interface code
// can include it next to the interface's own Image.)
//
// It uses the runtime's interface system when there is one and otherwise makes one
// for the run (sized to the renderer's output), which it keeps until it is destroyed.
class UiOnScreen {
public:
    explicit UiOnScreen(Runtime& runtime);
    ~UiOnScreen();
    UiOnScreen(const UiOnScreen&) = delete;
    UiOnScreen& operator=(const UiOnScreen&) = delete;

    // Sprites known by name come from the game's resources (loadSpriteFromResources).
    void attach(Renderer& renderer);
    void detach();

    UiSystem* ui() const { return ui_; }
    UiOverlay* overlay() const { return overlay_.get(); }

private:
    Runtime& runtime_;
    UiSystem* ui_ = nullptr;
    std::unique_ptr<UiSystem> ownUi_;
    std::unique_ptr<UiInputFeed> feed_;
    std::unique_ptr<UiOverlay> overlay_;
    Renderer* renderer_ = nullptr;
};

}  // namespace engine
