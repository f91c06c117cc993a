#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Runtime;

enum class CanvasScaleMode {
    ConstantPixelSize,    // one canvas unit is `scaleFactor` pixels
    ScaleWithScreenSize,  // the layout is made for `referenceResolution` and scaled to the screen
};

// How the scale follows the screen when its aspect differs from the reference.
enum class ScreenMatchMode {
    MatchWidthOrHeight,  // blend of width and height scale by `matchWidthOrHeight` (0 width, 1 height)
    Expand,              // the whole reference layout stays visible
    Shrink,              // the reference layout fills the screen, cropping one axis
};

// A screen-space layer of interface drawn over the 3D view. A canvas at the top of
// an interface hierarchy fills the screen; canvases are drawn and hit in ascending
// `sortOrder`. A canvas nested inside another belongs to its parent's layer unless
// `overrideSorting` gives it its own order. Disabling a canvas hides its subtree
// and takes it out of hit testing.
class Canvas : public Component {
public:
    ~Canvas() override;
    int sortOrder() const { return sortOrder_; }
    void setSortOrder(int order) { sortOrder_ = order; }
    bool overrideSorting() const { return overrideSorting_; }
    void setOverrideSorting(bool on) { overrideSorting_ = on; }

    CanvasScaleMode scaleMode() const { return scaleMode_; }
    void setScaleMode(CanvasScaleMode mode) { scaleMode_ = mode; }
    ScreenMatchMode screenMatchMode() const { return matchMode_; }
    void setScreenMatchMode(ScreenMatchMode mode) { matchMode_ = mode; }
    glm::vec2 referenceResolution() const { return referenceResolution_; }
    void setReferenceResolution(glm::vec2 size) { referenceResolution_ = size; }
    float matchWidthOrHeight() const { return match_; }
    void setMatchWidthOrHeight(float match);
    float scaleFactor() const { return scaleFactor_; }
    void setScaleFactor(float factor) { scaleFactor_ = factor > 0.0f ? factor : scaleFactor_; }
    // Convenience: ScaleWithScreenSize with this reference and match factor.
    void scaleWithScreenSize(glm::vec2 reference, float match);

    // Pixels per canvas unit on a screen of this size.
    float scaleFactorFor(glm::vec2 screenSize) const;
    // The canvas size in canvas units on a screen of this size.
    glm::vec2 sizeFor(glm::vec2 screenSize) const { return safeScreen(screenSize) / scaleFactorFor(screenSize); }

    // No canvas above this one.
    bool isRootCanvas() const;
    // Starts its own draw batch: a root canvas, or a nested one with override sorting.
    bool startsBatch() const { return overrideSorting_ || isRootCanvas(); }

    // Canvases created (woken) in this runtime and not destroyed, in no particular order.
    static std::vector<Canvas*> registered(const Runtime& runtime);

    void awake() override;
    void onDestroy() override;

private:
    static glm::vec2 safeScreen(glm::vec2 s) { return glm::max(s, glm::vec2(1.0f)); }

    int sortOrder_ = 0;
    bool overrideSorting_ = false;
    CanvasScaleMode scaleMode_ = CanvasScaleMode::ConstantPixelSize;
    ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    glm::vec2 referenceResolution_{800.0f, 600.0f};
    float match_ = 0.0f;
    float scaleFactor_ = 1.0f;
    bool registered_ = false;
};

}  // namespace engine
