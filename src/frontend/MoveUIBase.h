#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Easing.h"
#include "engine/core/Tween.h"
#include "engine/ui/UiTypes.h"

// How an element animation repeats: once, from the start again, or there and back.
enum class MoveUILoopType { none, loop, pingPong };

// One animated interface element of a page: it slides in from a side, pops up, scales
// or fades in (the in-animation) and slides or fades out again (the out-animation).
// Every setting is scene data; distances are world units of the element's transform.
class MoveUIBase : public engine::Component {
public:
    bool xDir = false, yDir = false;
    bool left = false, up = false;  // the side the element comes from
    int addValue = 0;               // slide distance; 0 means 1
    bool popup = false, scale = false, scaleF = false;
    bool alphaFade = false;
    float alphaVal = 0.0f;  // target alpha; 0 means 1
    bool IsText = false;    // fade the object's text instead of its image
    bool moveToPos = false;
    glm::vec3 _pos{0.0f};
    float time = 0.0f;  // 0 means 1 s
    float delay = 0.0f;
    float revdelay = 0.0f;
    engine::Ease effectType = engine::Ease::Linear;
    MoveUILoopType loopType = MoveUILoopType::none;
    bool directPlay = false;

    // Working values: the home coordinate (or start scale of a pop-up) and the
    // element's own colour.
    float _val = 0.0f;
    engine::UiColor _textColor{1.0f};

    void awake() override;

    // The in-animation (CallAllAnims of the page) and the out-animation (ReverseAll).
    // Starting one stops what this element was still playing.
    void CallAnim();
    void ReverseAnim();
    // Slides home, then plays the out-animation `time` + 1 s later.
    void CallWithReverse();

private:
    engine::Tween styled(engine::Tween tween, float withDelay, bool looped);
    void fadeTo(float target, float duration, float withDelay, bool looped);
    void slideHome();
    void stopRunning();
    engine::UiColor colour() const;
    void setAlpha(float a);

    glm::vec3 ownScale_{1.0f};
    std::vector<engine::Tween> running_;
};
