#pragma once

#include "engine/core/Component.h"

namespace engine {
class Image;
}

// The full-screen overlay the train page fades through: revealing the scene when it
// comes up and after the player returns from a share, covering it before the page
// leaves. Put it on an object with an Image that lies over the whole page; it takes
// no touches (tag the object "BG" so the click pipeline looks past it).
class ScreenFade : public engine::Component {
public:
    float duration = 0.5f;

    void awake() override;
    void onDestroy() override;

    // From opaque to clear.
    void reveal();
    // From clear to opaque.
    void cover();
    bool covering() const { return covering_; }

private:
    void fadeTo(float alpha);

    engine::Image* image_ = nullptr;
    bool covering_ = true;
};
