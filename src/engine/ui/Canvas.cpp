#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
// Every woken canvas of every runtime; main thread only, like the rest of the
// interface. Runtimes are few and canvases a handful, so a flat list does.
std::vector<Canvas*>& allCanvases() {
    static std::vector<Canvas*> list;
    return list;
}
}  // namespace

Canvas::~Canvas() { onDestroy(); }

void Canvas::setMatchWidthOrHeight(float match) { match_ = std::clamp(match, 0.0f, 1.0f); }

void Canvas::scaleWithScreenSize(glm::vec2 reference, float match) {
    scaleMode_ = CanvasScaleMode::ScaleWithScreenSize;
    matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    referenceResolution_ = reference;
    setMatchWidthOrHeight(match);
}

float Canvas::scaleFactorFor(glm::vec2 screenSize) const {
    if (scaleMode_ == CanvasScaleMode::ConstantPixelSize) return scaleFactor_;
    const glm::vec2 screen = safeScreen(screenSize);
    const glm::vec2 reference = glm::max(referenceResolution_, glm::vec2(1.0f));
    const glm::vec2 ratio = screen / reference;
    switch (matchMode_) {
        case ScreenMatchMode::Expand:
            return std::min(ratio.x, ratio.y);
        case ScreenMatchMode::Shrink:
            return std::max(ratio.x, ratio.y);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blending in log space keeps the blend symmetric: a screen twice as wide and
    // half as high as the reference scales by 1 at a match of 0.5.
    const float logWidth = std::log2(ratio.x);
    const float logHeight = std::log2(ratio.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match_);
}

bool Canvas::isRootCanvas() const {
    for (const GameObject* o = gameObject().parent(); o; o = o->parent())
        if (o->getComponent<Canvas>()) return false;
    return true;
}

std::vector<Canvas*> Canvas::registered(const Runtime& runtime) {
    std::vector<Canvas*> out;
    for (Canvas* c : allCanvases())
        if (&c->runtime() == &runtime) out.push_back(c);
    return out;
}

void Canvas::awake() {
    if (registered_) return;
    allCanvases().push_back(this);
    registered_ = true;
}

void Canvas::onDestroy() {
    if (!registered_) return;
    std::erase(allCanvases(), this);
    registered_ = false;
}

}  // namespace engine
