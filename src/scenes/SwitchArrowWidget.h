#pragma once

namespace engine {
class GameObject;
}

// Puts the switch arrow (a left and a right arrow, "SwitchArrowLeft" and
// "SwitchArrowRight", over the switch slider) on the slider, with the component that
// shows the one the armed window asks for.
void buildSwitchArrow(engine::GameObject& slider);
