#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/UiTypes.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The speedometer of the driving interface: turns the needle to the train's speed and
// the limit mark to the limit in force, and paints the figure, the needle and the face
// in the warning colour while the train runs over the limit. The figures themselves
// ("SpeedText", "MaxSpeedText") are the controller's.
class SpeedDial : public engine::Component {
public:
    engine::GameObject* _Needle = nullptr;     // turned about the dial's middle
    engine::GameObject* _LimitMark = nullptr;  // likewise
    engine::Image* _Face = nullptr;            // the disc with its rim and scale
    engine::Image* _NeedleImage = nullptr;
    engine::Text* _Figure = nullptr;
    engine::UiColor normal{1.0f};
    engine::UiColor over{1.0f, 0.0f, 0.0f, 1.0f};
    // The face's pictures at or under the limit and over it.
    std::string faceNormal, faceOver;

    // The turn, in degrees counter-clockwise from straight up, that points at `speed`
    // on a scale from 0 to `top` over `sweep` degrees.
    static float AngleFor(float speed, float top, float sweep);
    float top = 160.0f;
    float sweep = 240.0f;

    bool IsOverLimit() const { return over_; }

    void update() override;

private:
    bool over_ = false;
};
