/*
 * Connects one runtime's input, hit tests and drawing for its interface. Touches, real or
 * scripted, wait in one queue; beginFrame hands those that are due to the event system and keeps
 * them as the frame's list. Scripted taps look an object up by name, take the centre of its
 * rectangle as the point to press, and join the same queue. Hit tests and the draw list both go
 * through the shared canvas traversal at the current screen size, so they agree on order and
 * clipping. Each instance enters itself in a process-wide list, through which others find it by
 * its runtime.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <set>

#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextureRegistry.h"
#include "engine/ui/UiTraversal.h"

namespace engine {

namespace {
// The list is a local static, so it exists by the time the first UiSystem registers, whatever the
// initialisation order of other statics.
std::vector<UiSystem*>& systems() {
    static std::vector<UiSystem*> list;
    return list;
}
}  // namespace

UiSystem::UiSystem(Runtime& runtime, glm::vec2 screenSize)
    : runtime_(runtime), textures_(TextureRegistry::shared()), events_(runtime) {
    setScreenSize(screenSize);
    runtime_.addSystem(*this);
    systems().push_back(this);
}

UiSystem::~UiSystem() {
    runtime_.removeSystem(*this);
    std::erase(systems(), this);
}

UiSystem* UiSystem::find(const Runtime& runtime) {
    for (UiSystem* s : systems())
        if (&s->runtime() == &runtime) return s;
    return nullptr;
}

glm::vec2 uiScreenSize(const Runtime& runtime) {
    const UiSystem* s = UiSystem::find(runtime);
    return s ? s->screenSize() : glm::vec2(1280.0f, 720.0f);
}

void UiSystem::beginFrame(Runtime&) {
    thisFrame_.clear();
    std::vector<Queued> later;
    std::vector<Queued> now;
    for (auto& q : queue_) {
        // A touch with a wait of 1 goes back with 0 and is dispatched on the next frame; one with
        // 0 goes out now.
        if (q.framesToWait > 0) {
            later.push_back({q.touch, q.framesToWait - 1});
        } else {
            now.push_back(q);
        }
    }
    // The queue is replaced before anything is dispatched: a touch fed by a handler inside
    // process() joins the new queue and waits for the next frame, leaving the loop below
    // undisturbed.
    queue_ = std::move(later);
    for (auto& q : now) {
        // Recorded before it is processed, so a handler that reads touchesThisFrame() finds the
        // current touch as the last entry.
        thisFrame_.push_back(q.touch);
        events_.process(q.touch, screenSize_);
    }
}

void UiSystem::onSceneUnloading(Runtime&, Scene& scene) { events_.forgetScene(scene); }

// Searches the current scene, then the persistent one, and stops looking at candidates once one
// passes. `why` is written only when the result is null; with several failed candidates it gives
// their number and the first reason met.
GameObject* UiSystem::shownNamed(const std::string& name, std::string& why) const {
    // The same name on several panels (a page's "Home" and the hidden pause panel's):
    // a finger can only reach the one shown, and only a control that takes touches.
    GameObject* found = nullptr;
    int named = 0;
    std::string firstWhy;
    auto look = [&](Scene& scene) {
        scene.forEachObject([&](GameObject& o) {
            if (found || o.name() != name || !o.activeInHierarchy()) return;
            ++named;
            std::string reason;
            if (!isOnScreen(o, &reason)) {
                if (firstWhy.empty()) firstWhy = reason;
                return;
            }
            if (const auto* control = o.getComponent<Selectable>(); control && !control->interactable()) {
                if (firstWhy.empty()) firstWhy = "\"" + name + "\" is switched off (not interactable)";
                return;
            }
            found = &o;
        });
    };
    look(runtime_.scene());
    look(runtime_.persistentScene());
    if (found) return found;
    if (named == 0)
        why = "no active object named \"" + name + "\"";
    else if (named == 1)
        why = firstWhy;
    else
        why = "none of the " + std::to_string(named) + " objects named \"" + name + "\" can be touched (" + firstWhy +
              ")";
    return nullptr;
}

// Finds the press point and tries a hit test there. A covered object still gives ok = true: the
// message then names what lies on top, and the tap goes ahead as a finger's would. Pointer ids
// count down (-1000, -1001, ...), so each located tap has its own.
UiSystem::ScriptedTap UiSystem::locate(const std::string& name) {
    ScriptedTap tap;
    GameObject* object = shownNamed(name, tap.message);
    if (!object) return tap;
    const UiGeometry g = geometryOf(*object);
    tap.position = g.toScreenPoint(g.rect.center());
    tap.ok = true;
    const auto hits = raycast(tap.position);
    if (hits.empty()) {
        tap.message = "nothing that takes touches lies at the centre of \"" + name + "\"";
    } else if (hits.front().object != object) {
        tap.message = "\"" + hits.front().object->name() + "\" lies on top at the centre of \"" + name + "\"";
    }
    tap.pointerId = nextScriptedPointer_--;
    return tap;
}

UiSystem::ScriptedTap UiSystem::clickObject(const std::string& name) {
    ScriptedTap tap = locate(name);
    if (!tap.ok) return tap;
    queue_.push_back({{tap.pointerId, UiTouch::Phase::Began, tap.position}, 0});
    // One frame later than the press, so that the press and the release are dispatched in separate
    // frames.
    queue_.push_back({{tap.pointerId, UiTouch::Phase::Ended, tap.position}, 1});
    return tap;
}

UiSystem::ScriptedTap UiSystem::holdObject(const std::string& name) {
    ScriptedTap tap = locate(name);
    if (tap.ok) queue_.push_back({{tap.pointerId, UiTouch::Phase::Began, tap.position}, 0});
    return tap;
}

void UiSystem::movePointer(int pointerId, glm::vec2 position) {
    queue_.push_back({{pointerId, UiTouch::Phase::Moved, position}, 0});
}

void UiSystem::releasePointer(int pointerId) {
    // Release where the pointer was last sent (or its press point).
    glm::vec2 at(0.0f);
    bool known = false;
    // No early exit: the last queued entry of this pointer wins. With a press at A and a move to B
    // still waiting, the release goes to B. With none queued, the event system's position serves,
    // and a pointer that is not down is ignored.
    for (auto& q : queue_)
        if (q.touch.id == pointerId) at = q.touch.position, known = true;
    if (!known) {
        if (!events_.isPointerDown(pointerId)) return;
        at = events_.pointerPosition(pointerId);
    }
    queue_.push_back({{pointerId, UiTouch::Phase::Ended, at}, 0});
}

namespace {

// Keeps climbing after the first canvas, so the outermost one is returned; null when the object is
// under none.
const GameObject* rootCanvasOf(const GameObject& object) {
    const GameObject* root = nullptr;
    for (const GameObject* o = &object; o; o = o->parent())
        if (o->getComponent<Canvas>()) root = o;
    return root;
}

bool within(const GameObject* o, const GameObject& ancestor) {
    for (; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

}  // namespace

// The checks run from the most basic to the most specific, so the reason names the first one that
// fails. The geometry must be valid before its centre is used. The screen's far edges are outside:
// at a width of 1280, x = 1279.5 passes and 1280 does not.
bool UiSystem::isOnScreen(const GameObject& object, std::string* why) const {
    auto say = [why](std::string text) {
        if (why) *why = std::move(text);
        return false;
    };
    if (!object.activeInHierarchy()) return say("\"" + object.name() + "\" is not active");
    const UiGeometry g = geometryOf(object);
    if (!g.valid) return say("\"" + object.name() + "\" is not on an interface canvas");
    if (!isShown(object)) return say("\"" + object.name() + "\" is on a canvas that is switched off");
    const glm::vec2 centre = g.toScreenPoint(g.rect.center());
    if (centre.x < 0.0f || centre.y < 0.0f || centre.x >= screenSize_.x || centre.y >= screenSize_.y)
        return say("\"" + object.name() + "\" lies outside the screen");
    return true;
}

bool UiSystem::isSeen(const GameObject& object, std::string* why) const {
    auto say = [why](std::string text) {
        if (why) *why = std::move(text);
        return false;
    };
    if (!isOnScreen(object, why)) return false;
    const UiGeometry g = geometryOf(object);
    const glm::vec2 centre = g.toScreenPoint(g.rect.center());
    // Everything drawn there counts, whether or not it takes touches; see-through does not.
    RaycastFilter drawn;
    drawn.onlyRaycastTargets = false;
    const GameObject* page = rootCanvasOf(object);
    // Hits come topmost first, so the first one that is not nearly transparent decides: part of
    // the object or of the same outermost canvas means seen, another canvas means covered. Alpha
    // 0.04 is passed over, 0.05 counts. If no hit decides, nothing covers the centre and the
    // object counts as seen.
    for (const UiRaycastHit& hit : raycast(centre, drawn)) {
        if (hit.graphic->alpha() < 0.05f) continue;
        if (within(hit.object, object) || rootCanvasOf(*hit.object) == page) return true;
        return say("\"" + object.name() + "\" lies under \"" + hit.object->name() + "\" of \"" +
                   rootCanvasOf(*hit.object)->name() + "\"");
    }
    return true;
}

std::vector<UiRaycastHit> UiSystem::raycast(glm::vec2 screenPoint, const RaycastFilter& filter) const {
    return raycastAll(runtime_, screenPoint, screenSize_, filter);
}

void UiSystem::buildDrawList(UiDrawList& out) {
    out.screenWidth = static_cast<int>(screenSize_.x);
    out.screenHeight = static_cast<int>(screenSize_.y);
    const std::vector<Canvas*> canvases = visibleBatchCanvases(runtime_);
    // Resizing and then clearing the quads keeps the vectors' memory from the last frame. What the
    // caller left in `out` is overwritten.
    out.canvases.resize(canvases.size());
    std::set<std::uint32_t> used;
    for (std::size_t i = 0; i < canvases.size(); ++i) {
        UiCanvasBatch& batch = out.canvases[i];
        batch.canvasName = canvases[i]->gameObject().name();
        batch.sortOrder = canvases[i]->sortOrder();
        batch.quads.clear();
        forEachGraphic(*canvases[i], screenSize_, [&](const UiVisit& v) {
            UiDrawContext context{textures_, screenSize_, v.clip};
            v.graphic.appendQuads(v.geometry, context, batch.quads);
        });
        for (const UiQuad& q : batch.quads) used.insert(q.texture);
    }
    out.textures.clear();
    // The set lists each texture once, in ascending id order: quads using 7, 2, 7 give views of 2
    // and 7.
    for (std::uint32_t id : used) out.textures.push_back(textures_.view(id));
}

}  // namespace engine
