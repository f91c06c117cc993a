#include "scenes/DrivingInterface.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "frontend/KeyboardDriving.h"
#include "localisation/TextKeys.h"
#include "localisation/setLanguageText.h"
#include "scenes/SwitchArrowWidget.h"

namespace {

using engine::GameObject;

const engine::UiColor kPanel{0.08f, 0.10f, 0.16f, 0.55f};

const engine::UiColor kGreen{0.30f, 0.85f, 0.35f, 1.0f};
const engine::UiColor kRed{0.92f, 0.25f, 0.22f, 1.0f};
const engine::UiColor kAmber{0.98f, 0.75f, 0.18f, 1.0f};
const engine::UiColor kBlue{0.22f, 0.55f, 0.95f, 1.0f};
const engine::UiColor kWhite{1.0f, 1.0f, 1.0f, 1.0f};

GameObject& box(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 at,
                glm::vec2 size, engine::UiColor colour) {
    GameObject& o = parent.createChild(name);
    o.addComponent<engine::RectTransform>().place(anchor, pivot, at, size);
    o.addComponent<engine::Image>().setColor(colour);
    return o;
}

engine::Text& label(GameObject& parent, const std::string& name, const std::string& text, int size,
                    engine::UiColor colour = kWhite) {
    GameObject& o = parent.createChild(name);
    o.addComponent<engine::RectTransform>().stretch();
    auto& t = o.addComponent<engine::Text>();
    t.setText(text);
    t.setFontSize(size);
    t.setColor(colour);
    t.setAlignment(engine::TextAnchor::MiddleCenter);
    return t;
}

GameObject& button(GameObject& parent, const std::string& name, const std::string& caption, glm::vec2 anchor,
                   glm::vec2 at, glm::vec2 size, engine::UiColor colour) {
    GameObject& o = box(parent, name, anchor, anchor, at, size, colour);
    o.addComponent<engine::Button>();
    label(o, "Label", caption, 26);
    return o;
}

// A button whose caption is a language-table key.
GameObject& keyedButton(GameObject& parent, const std::string& name, const char* key, glm::vec2 anchor, glm::vec2 at,
                        glm::vec2 size, engine::UiColor colour) {
    GameObject& o = button(parent, name, "", anchor, at, size, colour);
    localise(*o.findChild("Label")->getComponent<engine::Text>(), key, true);
    return o;
}

// A slider with its track, fill and handle as children.
engine::Slider& slider(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 at, glm::vec2 size,
                       engine::SliderDirection direction) {
    GameObject& o = box(parent, name, anchor, anchor, at, size, kPanel);
    const bool vertical = direction == engine::SliderDirection::BottomToTop;
    GameObject* fill = nullptr;
    if (vertical) {  // the power bar fills up; the switch slider only has its handle
        fill = &box(o, "Fill", {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, size, kGreen);
        fill->getComponent<engine::RectTransform>()->stretch({6.0f, 6.0f}, {6.0f, 6.0f});
    }
    GameObject& handle = box(o, "Handle", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f},
                             vertical ? glm::vec2(size.x + 24.0f, 34.0f) : glm::vec2(40.0f, size.y + 20.0f), kWhite);
    auto& s = o.addComponent<engine::Slider>();
    s.setDirection(direction);
    s.setFillRect(fill);
    s.setHandleRect(&handle);
    return s;
}

}  // namespace

GameObject& DrivingInterface::build(engine::Scene& scene) {
    GameObject& root = scene.createObject("GamePlayUICanvas");
    auto& canvas = root.addComponent<engine::Canvas>();
    canvas.scaleWithScreenSize({1280.0f, 720.0f}, 0.5f);
    root.addComponent<KeyboardDriving>();

    // Right hand: power and brake. Left hand: horn, switch slider.
    auto& accel = slider(root, "Accelerometer", {1.0f, 0.0f}, {-70.0f, 40.0f}, {70.0f, 330.0f},
                         engine::SliderDirection::BottomToTop);
    accel.setRange(0.0f, 1.0f);
    keyedButton(root, "BreakButton", gametext::button_brake, {1.0f, 0.0f}, {-170.0f, 40.0f}, {130.0f, 110.0f}, kRed);
    keyedButton(root, "Horn", gametext::button_horn, {0.0f, 0.0f}, {40.0f, 40.0f}, {130.0f, 110.0f}, kAmber);
    auto& points = slider(root, "DirectionChangeSlider", {0.0f, 0.0f}, {200.0f, 60.0f}, {300.0f, 60.0f},
                          engine::SliderDirection::LeftToRight);
    points.setRange(-1.0f, 1.0f);
    points.setValueWithoutNotify(0.0f);
    buildSwitchArrow(points.gameObject());

    // Top bar: pause, camera, lights; speed, limit and clock.
    button(root, "PauseButton", "II", {0.0f, 1.0f}, {30.0f, -30.0f}, {90.0f, 90.0f}, kBlue);
    keyedButton(root, "CameraButton", gametext::button_camera, {1.0f, 1.0f}, {-30.0f, -30.0f}, {110.0f, 90.0f}, kBlue);
    keyedButton(root, "Light", gametext::button_light, {1.0f, 1.0f}, {-160.0f, -30.0f}, {110.0f, 90.0f}, kBlue);
    GameObject& speed = box(root, "SpeedPanel", {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 30.0f}, {220.0f, 100.0f}, kPanel);
    label(speed, "SpeedText", "0", 54);
    GameObject& limit = box(root, "LimitPanel", {0.5f, 0.0f}, {0.5f, 0.0f}, {170.0f, 40.0f}, {90.0f, 90.0f}, kWhite);
    label(limit, "MaxSpeedText", "10", 40, {0.1f, 0.1f, 0.1f, 1.0f});
    GameObject& clock = box(root, "ClockPanel", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -24.0f}, {200.0f, 70.0f}, kPanel);
    label(clock, "TimerText", "00:00", 44);
    // Stars light up as the XP earns them.
    for (int i = 0; i < 3; ++i)
        box(root, "Star" + std::to_string(i + 1), {0.5f, 1.0f}, {0.5f, 1.0f}, {-60.0f + 60.0f * static_cast<float>(i), -104.0f},
            {46.0f, 46.0f}, kAmber)
            .setActive(false);
    return root;
}
