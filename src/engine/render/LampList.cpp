/*
 * Packs the usable point and spot lights into shader-ready vectors, then picks the nearest few for
 * a given box. gather() must run before select(), and again after lights move or change, since it
 * stores copies. select() reuses one scratch vector even though it is const, so calls on the same
 * list must not overlap across threads.
 */
#include "engine/render/LampList.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Culling.h"
#include "engine/render/Light.h"

namespace engine {

void LampList::gather(const std::vector<Light*>& lights) {
    lamps_.clear();
    for (const Light* l : lights) {
        if (l->type == LightType::Directional || l->intensity <= 0.0f || l->range <= 0.0f) continue;
        const glm::vec3 at = l->position();
        // A range of 10 packs as w = 0.01, and a 30 degree cone as cos(15), about 0.966.
        lamps_.push_back(Lamp{at, l->range, glm::vec4(at, 1.0f / (l->range * l->range)),
                              glm::vec4(l->colour * l->intensity, l->type == LightType::Spot ? 2.0f : 1.0f),
                              glm::vec4(glm::normalize(l->direction()), std::cos(glm::radians(l->spotAngle * 0.5f)))});
    }
}

void LampList::select(const Bounds& box, LampSet& out) const {
    reaching_.clear();
    for (std::size_t i = 0; i < lamps_.size(); ++i) {
        const float d = distanceToBounds(lamps_[i].position, box);
        if (d < lamps_[i].range) reaching_.emplace_back(d, static_cast<int>(i));
    }
    const auto n = std::min<std::size_t>(reaching_.size(), LampSet::kMax);
    // Only the first n are put in order. Equal distances fall back to the index, so ties go to the
    // lamp gathered first.
    std::partial_sort(reaching_.begin(), reaching_.begin() + static_cast<std::ptrdiff_t>(n), reaching_.end());
    out.count = static_cast<int>(n);
    for (std::size_t k = 0; k < n; ++k) {
        const Lamp& lamp = lamps_[static_cast<std::size_t>(reaching_[k].second)];
        // Slots past count keep their old values, so readers must stop at count.
        out.position[k] = lamp.packedPosition;
        out.colour[k] = lamp.colour;
        out.spot[k] = lamp.spot;
    }
}

}  // namespace engine
