#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class Runtime;
class Collider;
struct Collision;

// Behaviour attached to a scene object. The runtime calls the hooks at fixed
// moments of the frame (see README.md in this folder for the order).
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Runtime& runtime() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Lifecycle moments, in the order the runtime calls them.
    //
    // The base versions of the three per-frame hooks note that the component has
    // nothing to do there, and the runtime stops calling that hook on it. An override
    // therefore never calls them.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() { unusedHooks_ |= hookBit(FrameHook::Update); }
    virtual void fixedUpdate() { unusedHooks_ |= hookBit(FrameHook::FixedUpdate); }
    virtual void lateUpdate() { unusedHooks_ |= hookBit(FrameHook::LateUpdate); }
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // Physics reports, delivered after the physics step that produced them.
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onCollisionEnter(const Collision& /*collision*/) {}

    // App moments.
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationQuit() {}

protected:
    // Named messages from outside callers (native side, platform callbacks) that this
    // component answers; see Runtime::sendMessage.
    void answerMessage(const std::string& message, std::function<void(const std::string&)> handler);

private:
    friend class GameObject;
    friend class Runtime;

    enum class FrameHook : std::uint8_t { Update, FixedUpdate, LateUpdate };
    static constexpr std::size_t kFrameHooks = 3;
    static constexpr std::uint8_t hookBit(FrameHook h) { return static_cast<std::uint8_t>(1u << static_cast<unsigned>(h)); }
    static constexpr std::size_t kNotListed = static_cast<std::size_t>(-1);

    GameObject* owner_ = nullptr;
    std::vector<std::pair<std::string, std::function<void(const std::string&)>>> messageHandlers_;
    std::size_t liveIndex_ = 0;
    // Where it sits in the runtime's list for each per-frame hook, or kNotListed.
    std::array<std::size_t, kFrameHooks> hookIndex_{kNotListed, kNotListed, kNotListed};
    std::uint8_t unusedHooks_ = 0;  // hooks whose base version ran: not called again
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;        // in the runtime's per-frame list (awake, enabled, active)
    bool destroyed_ = false;   // destruction requested; removed at end of frame
};

}  // namespace engine
