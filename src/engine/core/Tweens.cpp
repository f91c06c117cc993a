#include "engine/core/Tweens.h"

namespace engine {

void Tweens::advance(float, float) {}
void Tweens::killTarget(const GameObject&) {}

}  // namespace engine
