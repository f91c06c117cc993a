#pragma once

#include "engine/core/Component.h"

// Stretches one element along x for the screen's aspect ratio, on its first frame,
// with the Multiplier of the scene's resolution adapter: its world x times the
// multiplier, and its x scale (ShouldScale) or x and y scale (scalexy) as well.
// Before any adapter has measured a screen there is nothing to stretch by, and the
// element is left where the scene put it.
class adjustToScreen : public engine::Component {
public:
    bool ShouldScale = false;
    bool scalexy = false;

    void start() override;
};
