#include "engine/uioverlay/UiOnScreen.h"

#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"
#include "engine/uioverlay/UiInputFeed.h"
#include "engine/uioverlay/UiOverlay.h"

namespace engine {

UiOnScreen::UiOnScreen(Runtime& runtime) : runtime_(runtime) {}

UiOnScreen::~UiOnScreen() {
    detach();
    feed_.reset();
    ownUi_.reset();
}

void UiOnScreen::attach(Renderer& renderer) {
    detach();
    renderer_ = &renderer;
    ui_ = UiSystem::find(runtime_);
    if (!ui_) {
        ownUi_ = std::make_unique<UiSystem>(runtime_, glm::vec2(renderer.outputSize()));
        ui_ = ownUi_.get();
    }
    if (!feed_) {
        feed_ = std::make_unique<UiInputFeed>(runtime_, *ui_, &renderer);
        // Systems run in the order they were added: move the interface behind the
        // feed, which itself comes after the input system that exists by now.
        runtime_.removeSystem(*ui_);
        runtime_.addSystem(*ui_);
    }
    feed_->setRenderer(&renderer);
    ui_->setScreenSize(glm::vec2(renderer.outputSize()));
    overlay_ = std::make_unique<UiOverlay>(renderer, *ui_);
}

void UiOnScreen::detach() {
    if (feed_) feed_->setRenderer(nullptr);
    if (overlay_ && Renderer::of(runtime_) != renderer_) overlay_->abandonRenderer();
    overlay_.reset();
    renderer_ = nullptr;
}

}  // namespace engine
