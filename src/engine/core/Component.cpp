/*
 * Reaches the transform and runtime through the owning object, which is set on attaching, so a
 * component's constructor must not use them. Enable changes are passed to the runtime only once
 * there is an owner.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }
Runtime& Component::runtime() const { return owner_->runtime(); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (owner_) runtime().componentEnabledChanged(*this);
}

void Component::answerMessage(const std::string& message, std::function<void(const std::string&)> handler) {
    messageHandlers_.emplace_back(message, std::move(handler));
}

}  // namespace engine
