#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// The level's driving interface, "GamePlayUICanvas" (assets/ART.md draws its plan):
// the power lever ("Accelerometer") with its notches, the brake pedal ("BreakButton"),
// the horn, the switch slider with its arrow, the pause, camera and lights buttons as
// pictograms, the speedometer ("SpeedPanel": needle, limit mark, "SpeedText") with the
// limit sign ("MaxSpeedText"), one panel with the next station's distance
// ("StationDistanceText") and the clock ("TimerText"), and the stars earned so far
// ("Star1".."Star3" over their slots). Widgets only; the level's components hang
// their behaviour on them by name.
class DrivingInterface {
public:
    static engine::GameObject& build(engine::Scene& scene);
};
