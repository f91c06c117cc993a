#pragma once

#include <string>

#include "engine/ui/UiTypes.h"

// The driving interface's pictograms and gauge parts, drawn in code (white on
// transparent, tinted by each Image's colour) and its colours; assets/ART.md
// describes them.
namespace hudart {

// Dark glass: dark enough under light words over the brightest sky or snow.
inline const engine::UiColor kPanel{0.078f, 0.102f, 0.161f, 0.78f};
inline const engine::UiColor kText{1.0f, 1.0f, 1.0f, 1.0f};
inline const engine::UiColor kTextDim{0.75f, 0.80f, 0.90f, 1.0f};
inline const engine::UiColor kButton{0.22f, 0.55f, 0.95f, 1.0f};
inline const engine::UiColor kGo{0.30f, 0.85f, 0.35f, 1.0f};
// Go on a button with white words.
inline const engine::UiColor kGoButton{0.18f, 0.62f, 0.25f, 1.0f};
// A rewarded-video offer, deep enough for white words.
inline const engine::UiColor kVideoButton{0.85f, 0.42f, 0.08f, 1.0f};
inline const engine::UiColor kStop{0.92f, 0.25f, 0.22f, 1.0f};
inline const engine::UiColor kGold{1.0f, 0.80f, 0.20f, 1.0f};
inline const engine::UiColor kStarSlot{0.25f, 0.28f, 0.35f, 0.85f};
inline const engine::UiColor kTrack{0.12f, 0.14f, 0.20f, 0.85f};

// The speedometer's scale: 0 at the lower left, `kDialTop` at the lower right, over
// kDialSweep degrees through the top.
inline constexpr float kDialTop = 160.0f;
inline constexpr float kDialSweep = 240.0f;
// The turn (degrees, counter-clockwise from straight up) that points at `speed` on the scale.
float dialAngle(float speed);

// A filled disc (round buttons, the limit sign's face).
std::string disc();
// The limit sign: a white face in a red ring, in colour.
std::string limitSign();
// A round button with its pictogram, one picture in colour (draw it with a white
// tint): a `disc` disc with the pictogram in `ink` on it.
enum class Icon { Pause, Camera, Light, Horn };
std::string buttonFace(Icon icon, engine::UiColor discColour, engine::UiColor ink);
// Pictograms on a 128 x 128 square.
std::string stationIcon();
std::string clockIcon();
// A chevron pointing right or left, for the switch control.
std::string arrowIcon(bool right);
// The brake pedal: a plate with ribs.
std::string brakePedal();
// The power lever's knob, wide, with grip lines.
std::string leverKnob();
// The speedometer's face in colour: a `back` disc, and on it in `scale` a rim and
// ticks every 10 (long ones every 20) on the sweep.
std::string dialFace(engine::UiColor back, engine::UiColor scale);

}  // namespace hudart
