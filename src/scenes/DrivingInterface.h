#pragma once

namespace engine {
class GameObject;
class Scene;
}

// The level's driving interface, "GamePlayUICanvas": the accelerator slider
// ("Accelerometer"), brake, horn, camera, lights and pause buttons, the switch
// slider, the speed and limit read-outs ("SpeedText", "MaxSpeedText"), the clock,
// and the three stars ("Star1".."Star3"). Widgets only; the level's components hang
// their behaviour on them by name.
class DrivingInterface {
public:
    static engine::GameObject& build(engine::Scene& scene);
};
