#include "level/InstructionHandler.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/GamePlayManager.h"
#include "localisation/setLanguageText.h"
#include "state/GlobalVariables.h"

namespace {

template <typename T>
T* findNamed(engine::Runtime& runtime, const char* name) {
    engine::GameObject* o = runtime.find(name, true);
    return o ? o->getComponent<T>() : nullptr;
}

void setActive(engine::Graphic* g, bool on) {
    if (g) g->gameObject().setActive(on);
}

}  // namespace

void InstructionHandler::awake() {
    Instance = this;
    auto& rt = runtime();
    if (!_insText) _insText = findNamed<engine::Text>(rt, "InstructionText");
    if (!_insTexture) _insTexture = findNamed<engine::Image>(rt, "InsBG");
    if (!_insOkButton) _insOkButton = findNamed<engine::Image>(rt, "InsOkButton");
    if (!_transpTexture) _transpTexture = findNamed<engine::Image>(rt, "Halt");
    if (!_insHandTexture) _insHandTexture = gameObject().getComponent<engine::Image>();
    if (!_rectTransform) _rectTransform = gameObject().getComponent<engine::RectTransform>();
    ChangeInstructionState();
}

void InstructionHandler::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void InstructionHandler::update() {
    // While a chain step is up the driver works the controls under the overlay; once
    // the game has stopped behind an instruction, a tap anywhere on it resumes.
    if (_transpTexture) _transpTexture->setEnabled(GlobalVariables::mGameState == eGAME_STATE::Instruction);
}

void InstructionHandler::showPanel(bool on) {
    setActive(_insTexture, on);
    setActive(_insOkButton, on);
    setActive(_transpTexture, on);
    if (_insText) _insText->gameObject().setActive(on);
    if (_insHandTexture) _insHandTexture->setEnabled(on);
}

namespace {
// Points this near the middle of the screen, across and up, are held from the middle.
constexpr glm::vec2 kMiddleBand{200.0f, 100.0f};
}  // namespace

void InstructionHandler::place(const glm::vec3& position) {
    if (!_rectTransform) return;
    // The positions are points of a 1280 x 720 screen; the controls they point at keep
    // to their corner or edge when the screen is wider or narrower, and so does the
    // hand: it is held from the nearest corner, or from the middle of an edge for a
    // point near the middle.
    const glm::vec2 reference{1280.0f, 720.0f};
    const glm::vec2 p(position);
    glm::vec2 anchor;
    for (int axis = 0; axis < 2; ++axis) {
        const float middle = reference[axis] * 0.5f;
        anchor[axis] = std::abs(p[axis] - middle) < kMiddleBand[axis] ? 0.5f : (p[axis] < middle ? 0.0f : 1.0f);
    }
    _rectTransform->setAnchors(anchor, anchor);
    _rectTransform->setAnchoredPosition(p - anchor * reference);
}

// The step's words follow the player's language, also while the step is up.
void InstructionHandler::setText(const char* key) {
    if (_insText) localisedWidget(*_insText).show(key);
}

void InstructionHandler::pulse() {
    runtime()
        .tweens()
        .scale(gameObject(), glm::vec3(0.8f, 0.8f, 1.0f), 0.25f)
        .delay(0.25f)
        .ease(engine::Ease::Linear)
        .loops(-1, engine::LoopMode::PingPong)
        .ignoreTimeScale();
}

void InstructionHandler::bob(float factor, float period, bool addOffset) {
    if (!_rectTransform) return;
    movePos = glm::vec3(_rectTransform->anchoredPosition(), 0.0f);
    if (addOffset) movePos.y += fDiffInMovementYDirection;
    // The hand nods up and down by a few of its own heights' tenths.
    const float to = movePos.y + _rectTransform->sizeDelta().y * factor * 0.1f;
    auto* rect = _rectTransform;
    runtime()
        .tweens()
        .to(
            &gameObject(), [rect] { return rect->anchoredPosition().y; },
            [rect](float y) {
                rect->setAnchoredPosition({rect->anchoredPosition().x, y});
            },
            to, period)
        .ease(engine::Ease::Linear)
        .loops(-1, engine::LoopMode::PingPong);
}

void InstructionHandler::swipe(bool left) {
    if (!_rectTransform) return;
    auto* rect = _rectTransform;
    const float x = rect->anchoredPosition().x;
    const float width = rect->sizeDelta().x;
    runtime()
        .tweens()
        .to(
            &gameObject(), [rect] { return rect->anchoredPosition().x; },
            [rect](float v) {
                rect->setAnchoredPosition({v, rect->anchoredPosition().y});
            },
            left ? x - width : x + width, 1.0f)
        .ease(engine::Ease::Linear)
        .loops(-1, engine::LoopMode::Restart)
        .ignoreTimeScale();
}

void InstructionHandler::ChangeInstructionState() {
    using I = e_INSTRUCTION_STATE;
    const I step = GlobalVariables::mInsState;
    runtime().tweens().killTarget(gameObject());
    transform().setLocalScale(glm::vec3(1.0f));

    showPanel(true);
    // Steps the driver completes by acting show no OK. A stop taught by a volume is
    // drawn before the game has stopped, so it has none either: tapping the screen
    // resumes.
    const bool acted = step == I::Accelration || step == I::CameraButton ||
                       (step == I::Break && GlobalVariables::mGameState == eGAME_STATE::GamePlay);
    if (acted) setActive(_insOkButton, false);

    auto hand = [this](int pose) {
        if (_insHandTexture) _insHandTexture->setSprite(_handTexture[static_cast<std::size_t>(pose)]);
    };
    switch (step) {
        case I::NoInstruction:
            hand(0);
            place(NoInstructionPos);
            if (_insText) {
                localisedWidget(*_insText).show("");
                _insText->setText(NoIns);
            }
            showPanel(false);
            break;
        case I::Accelration: {
            hand(0);
            place(AcclerationPos);
            setText(Help7);
            auto& tw = runtime().tweens();
            const glm::vec3 pressed(0.8f, 0.8f, 1.0f);
            tw.scale(gameObject(), pressed, 0.25f).delay(0.15f).loops(-1, engine::LoopMode::PingPong);
            tw.scale(gameObject(), glm::vec3(1.0f), 0.15f).delay(1.4f).loops(-1, engine::LoopMode::PingPong);
            // Up the power slider, the way the driver drags it.
            if (auto* rect = _rectTransform)
                tw.to(
                      &gameObject(), [rect] { return rect->anchoredPosition().y; },
                      [rect](float y) {
                          rect->setAnchoredPosition({rect->anchoredPosition().x, y});
                      },
                      AcclerationPos.y + 200.0f, 1.0f)
                    .delay(0.4f)
                    .ease(engine::Ease::Linear)
                    .loops(-1, engine::LoopMode::PingPong);
            break;
        }
        case I::Break:
            hand(1);
            place(BreakPos);
            setText(Help8);
            pulse();
            break;
        case I::CameraButton:
            hand(0);
            place(CameraPos);
            setText(GlobalVariables::mInsSubState == I::CameraFreeHandMode ? Help1 : Help2);
            pulse();
            break;
        case I::Horn:
            hand(0);
            place(HornPos);
            setText(Help9);
            pulse();
            break;
        case I::Speed:
            hand(0);
            place(SpeedIndicatorPos);
            setText(Help5);
            bob(3.5f, 0.5f, true);
            break;
        case I::XpPoints:
            hand(0);
            place(XPPointsPos);
            setText(Help6);
            bob(3.5f, 1.0f, true);
            break;
        case I::TimeForLevels:
            hand(0);
            place(TimePos);
            setText(Help3);
            bob(5.0f, 0.5f, false);
            break;
        case I::SpeedLimit:
            hand(0);
            place(SpeedLimitPos);
            setText(GlobalVariables::mInsTrigger == e_INSTRUCTION_TRIGGER::SpeedTrigger ? Help11 : Help4);
            bob(3.5f, 1.0f, false);
            break;
        case I::ChangeDirection: {
            const bool left = GlobalVariables::mInsSubState == I::ChangeDirection_Left;
            hand(1);
            place(ChangeDirectionPos);
            setText(left ? Help13 : Help12);
            swipe(left);
            break;
        }
        case I::Signals:
            place(NoInstructionPos);
            setText(Help14);
            break;
        case I::Reverse:
            hand(1);
            place(ReversePos);
            setText(Help10);
            pulse();
            break;
        default:
            break;
    }
}
