/*
 * Builds the driving controls and gauges as a tree of objects under one canvas. build() makes the
 * canvas first, then hangs lever, brake, horn, switch, corner buttons, speedometer and journey
 * panel on it. The small helpers create a placed object and put a picture or a text on it; the
 * group builders combine them and hand pointers to the components that update the parts later.
 * Object names count as an interface: behaviour is attached by name, so a renamed object is no
 * longer found.
 */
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
#include "level/SpeedDial.h"
#include "level/StationDistance.h"
#include "scenes/HudArt.h"
#include "scenes/MenuArt.h"
#include "scenes/SwitchArrowWidget.h"

namespace {

using engine::GameObject;
using namespace hudart;

constexpr float kMargin = 24.0f;
constexpr float kIconButton = 96.0f;
constexpr float kDial = 190.0f;

GameObject& element(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 at,
                    glm::vec2 size) {
    GameObject& o = parent.createChild(name);
    o.addComponent<engine::RectTransform>().place(anchor, pivot, at, size);
    return o;
}

// takesTouches stays true for the part that carries a Button or Slider. Pass false for art lying
// over or beside it, so that the art does not become a touch target of its own.
engine::Image& picture(GameObject& o, const std::string& sprite, engine::UiColor colour, bool takesTouches = true) {
    auto& image = o.addComponent<engine::Image>();
    image.setSprite(sprite);
    image.setColor(colour);
    image.setRaycastTarget(takesTouches);
    return image;
}

// A decoration laid over its parent, centred, that leaves the touches to the parent.
engine::Image& overlay(GameObject& parent, const std::string& name, const std::string& sprite, glm::vec2 at,
                       glm::vec2 size, engine::UiColor colour) {
    return picture(element(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, at, size), sprite, colour, false);
}

engine::Text& figure(GameObject& parent, const std::string& name, const std::string& value, glm::vec2 at,
                     glm::vec2 size, int fontSize, engine::UiColor colour = kText) {
    GameObject& o = element(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, at, size);
    auto& t = o.addComponent<engine::Text>();
    t.setText(value);
    t.setFontSize(fontSize);
    t.setBold(true);
    t.setColor(colour);
    t.setAlignment(engine::TextAnchor::MiddleCenter);
    t.setShrinkToFit(20);
    t.setRaycastTarget(false);
    return t;
}

// A round button with a pictogram on it, no words: one picture, one quad.
GameObject& iconButton(GameObject& parent, const std::string& name, Icon icon, glm::vec2 anchor, glm::vec2 at,
                       float size, engine::UiColor disc, engine::UiColor ink = kText) {
    // The anchor serves as the pivot too, so the offset runs from a screen corner to the same
    // corner of the button: {1, 1} with {-24, -24} leaves 24 units free at the top and at the
    // right, whatever the button's size.
    GameObject& o = element(parent, name, anchor, anchor, at, {size, size});
    picture(o, buttonFace(icon, disc, ink), kText);
    o.addComponent<engine::Button>();
    return o;
}

// The power lever: a track with notches every quarter, filled green up to the
// setting, and a wide knob.
void powerLever(GameObject& root) {
    const glm::vec2 size{76.0f, 300.0f};
    GameObject& o = element(root, "Accelerometer", {1.0f, 0.0f}, {1.0f, 0.0f}, {-40.0f, 40.0f}, size);
    picture(o, menuart::roundedBox(76, 300, 20), kTrack);
    GameObject& fill = element(o, "Fill", {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, size);
    // Stretching replaces the size given above with the track less 12 on each side: 76 x 300
    // becomes 52 x 276, the size the rounded box below is drawn for. Change these together.
    fill.getComponent<engine::RectTransform>()->stretch({12.0f, 12.0f}, {12.0f, 12.0f});
    picture(fill, menuart::roundedBox(52, 276, 12), kGo, false);
    for (int notch = 0; notch <= 4; ++notch) {
        const float t = static_cast<float>(notch) / 4.0f;
        // Notches 0 to 4 sit at 0, 0.25, 0.5, 0.75 and 1 of the track's height. With the pivot on
        // their right edge they stand outside the track on its left; the even ones are 26 long,
        // the odd ones 16.
        GameObject& n = element(o, "Notch" + std::to_string(notch), {0.0f, t}, {1.0f, 0.5f},
                                {notch % 2 == 0 ? -4.0f : -8.0f, 0.0f}, {notch % 2 == 0 ? 26.0f : 16.0f, 5.0f});
        picture(n, "", kText, false);
    }
    GameObject& handle = element(o, "Handle", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {124.0f, 48.0f});
    picture(handle, leverKnob(), kText);
    auto& s = o.addComponent<engine::Slider>();
    s.setDirection(engine::SliderDirection::BottomToTop);
    s.setFillRect(&fill);
    s.setHandleRect(&handle);
    s.setRange(0.0f, 1.0f);
}

// The switch control: a track the finger pushes left or right; it springs back.
void switchSlider(GameObject& root) {
    GameObject& o =
        element(root, "DirectionChangeSlider", {0.0f, 0.0f}, {0.0f, 0.0f}, {28.0f, 196.0f}, {250.0f, 96.0f});
    picture(o, menuart::roundedBox(250, 96, 30), kTrack);
    overlay(o, "HintLeft", arrowIcon(false), {-80.0f, 0.0f}, {54.0f, 54.0f}, kTextDim);
    overlay(o, "HintRight", arrowIcon(true), {80.0f, 0.0f}, {54.0f, 54.0f}, kTextDim);
    GameObject& handle = element(o, "Handle", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {64.0f, 108.0f});
    picture(handle, menuart::roundedBox(64, 108, 18), kText);
    auto& s = o.addComponent<engine::Slider>();
    s.setDirection(engine::SliderDirection::LeftToRight);
    s.setHandleRect(&handle);
    // The range comes before the value, since 0 is the middle only between -1 and 1. Setting it
    // without notifying centres the knob and keeps listeners from taking the build for a push.
    s.setRange(-1.0f, 1.0f);
    s.setValueWithoutNotify(0.0f);
    buildSwitchArrow(o);
}

// The speedometer over the train's tail, and the limit sign beside it.
void speedometer(GameObject& root) {
    GameObject& dial = element(root, "SpeedPanel", {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 14.0f}, glm::vec2(kDial));
    // The disc, its rim and its scale are one picture; over the limit, its red twin.
    auto& face = picture(dial, dialFace(kPanel, kText), kText, false);
    // The limit mark and the needle turn about the dial's middle.
    GameObject& limitPivot = element(dial, "LimitPivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    // The pivot has no size, so turning it swings the mark round the dial's middle. The mark
    // starts 59 out and is 31 long, reaching 90, just inside the dial's radius of 95.
    picture(element(limitPivot, "LimitMark", {0.5f, 0.5f}, {0.5f, 0.0f}, {0.0f, 59.0f}, {11.0f, 31.0f}), "", kStop,
            false);
    GameObject& needlePivot = element(dial, "NeedlePivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    // Runs from 11 below the middle to 71 above it. The hub, 13 in radius, is big enough to cover
    // the short tail.
    auto& needle = picture(element(needlePivot, "Needle", {0.5f, 0.5f}, {0.5f, 0.0f}, {0.0f, -11.0f}, {8.0f, 82.0f}),
                           "", kText, false);
    overlay(dial, "Hub", hudart::disc(), {0.0f, 0.0f}, {26.0f, 26.0f}, kText);
    // The figure in a dark window of its own low in the dial.
    GameObject& window = element(dial, "SpeedWindow", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -54.0f}, {96.0f, 44.0f});
    picture(window, menuart::roundedBox(96, 44, 12), {0.03f, 0.04f, 0.07f, 0.9f}, false);
    auto& speed = figure(window, "SpeedText", "0", {0.0f, 0.0f}, {92.0f, 42.0f}, 36);

    // SpeedDial is handed the pivots for turning and the pictures for changing the look. These are
    // raw pointers into the dial's own children, so those must not be destroyed or replaced while
    // the component uses them. Both face sprites are prepared here, and faceNormal is the one the
    // dial starts with.
    auto& shows = dial.addComponent<SpeedDial>();
    shows._Needle = &needlePivot;
    shows._LimitMark = &limitPivot;
    shows._Face = &face;
    shows._NeedleImage = &needle;
    shows._Figure = &speed;
    shows.normal = kText;
    shows.over = kStop;
    shows.faceNormal = dialFace(kPanel, kText);
    shows.faceOver = dialFace(kPanel, kStop);
    shows.top = kDialTop;
    shows.sweep = kDialSweep;

    // The limit as a sign.
    GameObject& sign = element(root, "LimitPanel", {0.5f, 0.0f}, {0.5f, 0.0f}, {138.0f, 138.0f}, {80.0f, 80.0f});
    picture(sign, limitSign(), kText, false);
    figure(sign, "MaxSpeedText", "10", {0.0f, 0.0f}, {58.0f, 44.0f}, 32, {0.1f, 0.1f, 0.12f, 1.0f});
}

// Top middle: the next station's distance and the clock in one panel, the stars
// earned so far under it.
void journeyPanel(GameObject& root) {
    GameObject& panel = element(root, "ClockPanel", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -18.0f}, {380.0f, 76.0f});
    picture(panel, menuart::roundedBox(380, 76, 18), kPanel, false);
    overlay(panel, "StationIcon", stationIcon(), {-160.0f, 0.0f}, {52.0f, 52.0f}, kText);
    auto& distance = figure(panel, "StationDistanceText", "", {-75.0f, 0.0f}, {120.0f, 56.0f}, 34);
    panel.addComponent<StationDistance>()._Text = &distance;
    overlay(panel, "ClockIcon", clockIcon(), {30.0f, 0.0f}, {52.0f, 52.0f}, kText);
    figure(panel, "TimerText", "00:00", {115.0f, 0.0f}, {120.0f, 56.0f}, 38);

    const std::string star = menuart::starIcon();
    for (int i = 0; i < 3; ++i) {
        // The stars sit at x -56, 0 and 56; being 48 wide, they are 8 apart. Their top, 104 down,
        // lies 10 below the panel, which ends at 18 + 76 = 94.
        const glm::vec2 at{-56.0f + 56.0f * static_cast<float>(i), -104.0f};
        const std::string n = std::to_string(i + 1);
        picture(element(root, "EarnedStarSlot" + n, {0.5f, 1.0f}, {0.5f, 1.0f}, at, {48.0f, 48.0f}), star, kStarSlot,
                false);
        // Same place and size as the slot and created after it, so switching the lit star on
        // covers the dim one.
        GameObject& lit = element(root, "Star" + n, {0.5f, 1.0f}, {0.5f, 1.0f}, at, {48.0f, 48.0f});
        picture(lit, star, kGold, false);
        lit.setActive(false);  // lit as the XP earns it
    }
}

}  // namespace

GameObject& DrivingInterface::build(engine::Scene& scene) {
    GameObject& root = scene.createObject("GamePlayUICanvas");
    auto& canvas = root.addComponent<engine::Canvas>();
    // Positions and sizes in these builders are units of a 1280 x 720 layout, which the canvas
    // scales to the real screen.
    canvas.scaleWithScreenSize({1280.0f, 720.0f}, 0.5f);
    root.addComponent<KeyboardDriving>();

    // Right hand: power and brake. Left hand: horn, switch.
    powerLever(root);
    // The brake ends 162 from the right edge. The lever's track begins at 40 + 76 = 116 and its
    // long notches reach 4 + 26 further, to 146, so 16 units stay free between them.
    GameObject& brake = element(root, "BreakButton", {1.0f, 0.0f}, {1.0f, 0.0f}, {-162.0f, 40.0f}, {130.0f, 160.0f});
    picture(brake, brakePedal(), kStop);
    brake.addComponent<engine::Button>();
    iconButton(root, "Horn", Icon::Horn, {0.0f, 0.0f}, {28.0f, 28.0f}, 128.0f, kGold, {0.10f, 0.12f, 0.18f, 1.0f});
    switchSlider(root);

    // Corners at the top: pause; camera and lights.
    iconButton(root, "PauseButton", Icon::Pause, {0.0f, 1.0f}, {kMargin, -kMargin}, kIconButton, kButton);
    iconButton(root, "CameraButton", Icon::Camera, {1.0f, 1.0f}, {-kMargin, -kMargin}, kIconButton, kButton);
    // Stands left of the camera button: 24 + 96 + 16 = 136 from the right edge, a gap of 16.
    iconButton(root, "Light", Icon::Light, {1.0f, 1.0f}, {-kMargin - kIconButton - 16.0f, -kMargin}, kIconButton,
               kButton);

    speedometer(root);
    journeyPanel(root);
    return root;
}
