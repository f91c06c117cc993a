#pragma once

#include "frontend/ButtonScaleAnim.h"

// The pulse of a button that offers a rewarded video: it breathes from its first
// frame to 1.1 times its size and back every 0.2 s of game time (standing still while
// the game is paused), so the offers catch the eye on every page that makes one.
class ButtonAnimationForAds : public ButtonScaleAnim {};
