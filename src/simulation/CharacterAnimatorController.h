#pragma once

#include "engine/core/Component.h"

// Marks a passenger figure's animator. It carries no behaviour of its own: the
// figure's PassengerAnimation holds the clip flags.
class CharacterAnimatorController : public engine::Component {};
