#pragma once

#include "engine/core/Component.h"

// Keeps an interface picture at its own aspect inside its parent's rectangle (less a
// margin), whatever the window's shape: the largest box of the picture's proportions
// that fits, centred.
class FitToPicture : public engine::Component {
public:
    int pictureWidth = 0, pictureHeight = 0;
    float margin = 0.0f;  // canvas units kept free on every side

    void lateUpdate() override;
};

// Shrinks a fixed-size panel evenly, never above its own size, so that it stays whole
// inside its parent's rectangle (less a margin) on a narrow or short window.
class FitWithin : public engine::Component {
public:
    float margin = 0.0f;

    void lateUpdate() override;
};
