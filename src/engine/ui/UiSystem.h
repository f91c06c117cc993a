#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/RuntimeSystem.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiGeometry.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class GameObject;
class Runtime;
class TextureRegistry;

// The interface of one runtime: the screen size, the touches of each frame and
// their dispatch, scripted taps on named objects, hit tests and the draw list.
//
// It adds itself to the runtime's systems when created and removes itself when
// destroyed. Touches fed before a frame are dispatched at the start of that frame
// (add the window's input system before this one so its touches go the same frame).
class UiSystem : public RuntimeSystem {
public:
    explicit UiSystem(Runtime& runtime, glm::vec2 screenSize = {1280.0f, 720.0f});
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The interface system of a runtime, or null.
    static UiSystem* find(const Runtime& runtime);

    Runtime& runtime() const { return runtime_; }
    glm::vec2 screenSize() const { return screenSize_; }
    void setScreenSize(glm::vec2 size) { screenSize_ = glm::max(size, glm::vec2(1.0f)); }

    // ---- touches ----
    void feedTouch(const UiTouch& touch) { queue_.push_back({touch, 0}); }
    // The touches dispatched at the start of the current frame, in order (for game
    // code that looks at raw touches, such as a click pipeline by object name).
    const std::vector<UiTouch>& touchesThisFrame() const { return thisFrame_; }
    EventSystem& events() { return events_; }

    // ---- scripted input (end-to-end runs) ----
    struct ScriptedTap {
        bool ok = false;
        std::string message;  // why it failed, or what lies on top at the tap point
        glm::vec2 position{0.0f};
        int pointerId = 0;
    };
    // Presses at the centre of the named object's rectangle (shownNamed) in the next
    // frame and releases there the frame after, through the same path as a finger.
    ScriptedTap clickObject(const std::string& name);
    // Presses at the centre of the named object and keeps the pointer down.
    ScriptedTap holdObject(const std::string& name);
    void movePointer(int pointerId, glm::vec2 position);
    void releasePointer(int pointerId);

    // ---- queries ----
    std::vector<UiRaycastHit> raycast(glm::vec2 screenPoint, const RaycastFilter& filter = {}) const;
    UiGeometry geometryOf(const GameObject& object) const { return engine::geometryOf(object, screenSize_); }
    // Axis-aligned rectangle of an element on screen, in pixels.
    UiRect screenRectOf(const GameObject& object) const { return geometryOf(object).screenBounds(); }
    // Whether a player sees the element: shown (active, no canvas off above it), its
    // middle on the screen, and nothing of another canvas drawn over that middle (a
    // page above it). When not, `why` says what is in the way.
    bool isSeen(const GameObject& object, std::string* why = nullptr) const;
    // Active, on a canvas that is on, with its centre on the screen (covered or not).
    bool isOnScreen(const GameObject& object, std::string* why = nullptr) const;
    // Of the active objects named `name`, the first on screen (isOnScreen) and, when it
    // is a control, interactable: what a tap by that name reaches. Null, and `why`,
    // when there is none.
    GameObject* shownNamed(const std::string& name, std::string& why) const;

    // ---- drawing ----
    // Fills `out` with this frame's canvases (reusing its storage).
    void buildDrawList(UiDrawList& out);
    TextureRegistry& textures() { return textures_; }

    // RuntimeSystem
    void beginFrame(Runtime& runtime) override;
    void onSceneUnloading(Runtime& runtime, Scene& scene) override;

private:
    struct Queued {
        UiTouch touch;
        int framesToWait;
    };
    ScriptedTap locate(const std::string& name);

    Runtime& runtime_;
    TextureRegistry& textures_;
    glm::vec2 screenSize_;
    EventSystem events_;
    std::vector<Queued> queue_;
    std::vector<UiTouch> thisFrame_;
    int nextScriptedPointer_ = -1000;
};

// The screen size the interface of a runtime lays out for (1280 x 720 without a
// UiSystem, so that widgets still compute sensible rectangles headless).
glm::vec2 uiScreenSize(const Runtime& runtime);

}  // namespace engine
