/*
 * Both components refit their object to the parent's rectangle on every late update, so a resized
 * window is followed without any event. FitToPicture sets the rectangle's size and can enlarge it,
 * while FitWithin leaves the size alone and changes only the scale. Either one does nothing while
 * the parent or its geometry is not available.
 */
#include "promotion/FitToPicture.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGeometry.h"
#include "engine/ui/UiSystem.h"

void FitToPicture::lateUpdate() {
    auto* rect = gameObject().getComponent<engine::RectTransform>();
    const engine::UiSystem* ui = engine::UiSystem::find(runtime());
    const engine::GameObject* parent = gameObject().parent();
    if (!rect || !ui || !parent || pictureWidth <= 0 || pictureHeight <= 0) return;
    const engine::UiGeometry area = engine::geometryOf(*parent, ui->screenSize());
    if (!area.valid) return;
    const float w = std::max(1.0f, area.rect.width - 2.0f * margin), h = std::max(1.0f, area.rect.height - 2.0f * margin);
    // The tighter side decides: a 400x200 picture in an 800x600 area gives min(2, 3) = 2, so
    // 800x400.
    const float scale = std::min(w / static_cast<float>(pictureWidth), h / static_cast<float>(pictureHeight));
    rect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->setSizeDelta({pictureWidth * scale, pictureHeight * scale});
}

void FitWithin::lateUpdate() {
    auto* rect = gameObject().getComponent<engine::RectTransform>();
    const engine::UiSystem* ui = engine::UiSystem::find(runtime());
    const engine::GameObject* parent = gameObject().parent();
    if (!rect || !ui || !parent) return;
    const engine::UiGeometry area = engine::geometryOf(*parent, ui->screenSize());
    const glm::vec2 size = rect->sizeDelta();
    if (!area.valid || size.x <= 0.0f || size.y <= 0.0f) return;
    // The 1 stops any enlargement. A 1000x500 panel in 800x600 without a margin gives min(1, 0.8,
    // 1.2) = 0.8.
    const float scale = std::min({1.0f, (area.rect.width - 2.0f * margin) / size.x,
                                  (area.rect.height - 2.0f * margin) / size.y});
    // The floor of 0.1 keeps the scale positive even when the margins exceed the parent.
    transform().setLocalScale(glm::vec3(std::max(scale, 0.1f), std::max(scale, 0.1f), 1.0f));
}
