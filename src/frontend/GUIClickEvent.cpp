/*
 * Turns touches and the back key into button names for ClickEventManager. Enabling collects the
 * scene's images and texts and finds the highlight and sound objects beside this one; start then
 * scales the texts. On each update, a touch that begins records the button under it and lights it
 * up, and the release sends the name only if it ends on the same button. Collected pointers may
 * outlive their objects, so they are checked against the live ones before use.
 */
#include "frontend/GUIClickEvent.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <optional>
#include <unordered_set>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGeometry.h"
#include "engine/ui/UiSystem.h"
#include "frontend/ClickEventManager.h"
#include "state/GlobalVariables.h"
#include "services/KorvaneLibHandler_Korvane.h"
#include "services/StackManager.h"

namespace {

constexpr int kDesignWidth = 1280;
const glm::vec3 kHighlightOffset{0.0f, 0.0f, 10.0f};
const glm::vec3 kPopupShown{0.2f, 0.2f, 1.0f};
const glm::vec3 kPopupHidden{0.001f, 0.001f, 1.0f};

template <typename T>
std::vector<T*> componentsOf(const engine::Scene& scene) {
    std::vector<T*> out;
    scene.forEachObject([&](engine::GameObject& o) {
        // Objects already marked for destruction are left out, though they are still in the scene.
        for (const auto& c : o.components())
            if (auto* t = dynamic_cast<T*>(c.get()); t && !o.destroyRequested()) out.push_back(t);
    });
    return out;
}

// A canvas switched off above (or on) the object hides it from the player, and what
// the player cannot see cannot be pressed.
bool hiddenByCanvas(const engine::GameObject& object) {
    for (const engine::GameObject* o = &object; o; o = o->parent())
        if (auto* c = o->getComponent<engine::Canvas>(); c && !c->enabled()) return true;
    return false;
}

// A root object has no parent to hide it, so it passes.
bool parentActive(const engine::GameObject& object) { return !object.parent() || object.parent()->activeInHierarchy(); }

// The element's screen rectangle with its edges on whole pixels.
bool pixelRectContains(const engine::GameObject& object, glm::vec2 screenSize, glm::vec2 p) {
    const engine::UiGeometry g = engine::geometryOf(object, screenSize);
    if (!g.valid) return false;
    const engine::UiRect r = g.screenBounds();
    // The right and bottom edges are exclusive, so elements that share an edge never both match.
    // Edges at 9.6 and 20.4 round to 10 and 20 and cover 10 up to, but not including, 20.
    const float x0 = std::round(r.x), y0 = std::round(r.y);
    const float x1 = std::round(r.xMax()), y1 = std::round(r.yMax());
    return p.x >= x0 && p.x < x1 && p.y >= y0 && p.y < y1;
}

engine::GameObject* sibling(const engine::GameObject& self, const std::string& name) {
    if (const engine::GameObject* parent = self.parent()) {
        for (const auto& c : parent->children())
            if (c.get() != &self && c->name() == name) return c.get();
        return nullptr;
    }
    // An object without a parent has the scene's other roots as its siblings.
    for (const auto& r : self.scene().roots())
        if (r.get() != &self && r->name() == name) return r.get();
    return nullptr;
}

}  // namespace

int GUIClickEvent::ScaledFontSize(int fontSize, float screenWidth) {
    // A size of zero would divide by zero below, and one above the design width would make the
    // integer quotient zero.
    if (fontSize <= 0 || fontSize > kDesignWidth) return fontSize;
    // The inner division is between integers, so the result is only roughly proportional: size 50
    // gives 1280 / 50 = 25, and a width of 1920 then gives 76, where exact scaling would give 75.
    return static_cast<int>(screenWidth / static_cast<float>(kDesignWidth / fontSize));
}

void GUIClickEvent::onEnable() {
    collect();
    findSiblings();
    // While this scene's pages take the back key, the native bridge only closes the
    // pages stacked on it.
    countedForBackKey_ = backKeyAsBackButton;
    if (countedForBackKey_) ++KorvaneLibHandler_Korvane::interfaceBackKeyListeners;
}

void GUIClickEvent::onDisable() {
    _textures.clear();
    // The flag remembers whether onEnable counted this object, so the shared counter stays
    // balanced even if backKeyAsBackButton changes in between.
    if (countedForBackKey_) --KorvaneLibHandler_Korvane::interfaceBackKeyListeners;
    countedForBackKey_ = false;
}

void GUIClickEvent::start() { scaleTexts(); }

void GUIClickEvent::collect() {
    const engine::Scene& scene = gameObject().scene();
    // With manualButtonAdd the list is left as it stands; only the texts are collected.
    if (!manualButtonAdd) _textures = componentsOf<engine::Image>(scene);
    _textGui = componentsOf<engine::Text>(scene);
}

void GUIClickEvent::findSiblings() {
    if (engine::GameObject* s = sibling(gameObject(), "SelectionEffect")) {
        _selectedTexture = s->getComponent<engine::Image>();
        // Remembered so that HideHighlight can put the highlight back; it is null when the
        // highlight is a root object.
        highlightHome_ = s->parent();
        if (!_ref) _ref = s;
    }
    if (engine::GameObject* a = sibling(gameObject(), "AudioEffect"))
        _audioSource = a->getComponent<engine::AudioSource>();
}

// Scales from each text's current size, so a second run would scale the already scaled sizes
// again.
void GUIClickEvent::scaleTexts() {
    const glm::vec2 screen = engine::uiScreenSize(runtime());
    const auto live = componentsOf<engine::Text>(gameObject().scene());
    const std::unordered_set<engine::Text*> alive(live.begin(), live.end());
    for (engine::Text* text : _textGui) {
        if (!alive.count(text)) continue;
        const int size = text->fontSize();
        if (size == 0) continue;
        if (size > kDesignWidth) {
            spdlog::warn("text on \"{}\" keeps font size {}: sizes above {} cannot follow the screen width",
                         text->gameObject().name(), size, kDesignWidth);
            continue;
        }
        // Canvas units are what font sizes are measured in; a canvas that scales
        // with the screen already counts the screen in its own units.
        float width = screen.x;
        if (engine::Canvas* canvas = engine::topCanvasOf(text->gameObject())) width = canvas->sizeFor(screen).x;
        text->setFontSize(ScaledFontSize(size, width));
    }
}

std::vector<engine::Image*> GUIClickEvent::liveCandidates() const {
    // The lists hold images collected earlier; only those still in a scene are looked at.
    const engine::Scene& scene = gameObject().scene();
    const engine::Scene& persistent = runtime().persistentScene();
    // The set of live images is rebuilt only when either scene's structure revision has changed,
    // which spares a walk through all objects on each touch. This relies on the revision changing
    // whenever images come or go.
    if (scene.structureRevision() != aliveRevision_ || persistent.structureRevision() != alivePersistentRevision_) {
        aliveImages_.clear();
        for (const engine::Scene* s : {&scene, &persistent})
            for (engine::Image* image : componentsOf<engine::Image>(*s)) aliveImages_.insert(image);
        aliveRevision_ = scene.structureRevision();
        alivePersistentRevision_ = persistent.structureRevision();
    }
    std::vector<engine::Image*> out;
    // Only the address is looked up, so a pointer to a destroyed image is never dereferenced.
    for (engine::Image* image : _textures)
        if (aliveImages_.count(image)) out.push_back(image);
    return out;
}

engine::GameObject* GUIClickEvent::choose(const std::vector<engine::Image*>& hits) const {
    engine::GameObject* best = nullptr;
    float bestZ = 0.0f;
    for (engine::Image* image : hits) {
        const float z = image->transform().position().z;
        // The highest z wins, and on a tie the earlier image stays: with z values 0, 5 and 5 the
        // second is chosen. No hits give null.
        if (!best || z > bestZ) {
            best = &image->gameObject();
            bestZ = z;
        }
    }
    return best;
}

engine::GameObject* GUIClickEvent::HitTest(glm::vec2 position) {
    const glm::vec2 screen = engine::uiScreenSize(runtime());
    _tempTexture.clear();
    for (engine::Image* image : liveCandidates()) {
        const engine::GameObject& o = image->gameObject();
        // The cheap tests first: most images of a scene are on pages not shown.
        if (o.layer() == GlobalVariables::iInvisibleLayer) continue;
        if (o.compareTag("BG") || o.compareTag("NotUi")) continue;
        // Only an alpha of exactly zero rules an image out; a barely visible one can still be
        // pressed.
        if (!image->isActiveAndEnabled() || image->alpha() == 0.0f || !parentActive(o)) continue;
        if (!pixelRectContains(o, screen, position) || hiddenByCanvas(o)) continue;
        _tempTexture.push_back(image);
    }
    _selected = choose(_tempTexture);
    _tempTexture.clear();
    return _selected;
}

// Finds the button to light up by rules slightly different from HitTest's: "Blood" and "BOARD" are
// skipped, "NotUi" is not, and the image's own object need not be active. The two can therefore
// choose different objects, and update takes the pressed button from HitTest alone.
engine::GameObject* GUIClickEvent::HighlightTest(glm::vec2 position) {
    const glm::vec2 screen = engine::uiScreenSize(runtime());
    _tempTexture.clear();
    for (engine::Image* image : liveCandidates()) {
        const engine::GameObject& o = image->gameObject();
        if (o.layer() == GlobalVariables::iInvisibleLayer) continue;
        if (o.compareTag("BG") || o.compareTag("Blood") || o.name() == "BOARD") continue;
        if (!image->enabled() || image->alpha() == 0.0f || !parentActive(o)) continue;
        if (!pixelRectContains(o, screen, position) || hiddenByCanvas(o)) continue;
        _tempTexture.push_back(image);
    }
    // A sound that is already playing is not restarted, so overlapping images do not cut it off.
    for (engine::Image* image : _tempTexture)
        if (image->gameObject().activeInHierarchy() && _audioSource && !_audioSource->isPlaying()) _audioSource->play();
    _selected = choose(_tempTexture);
    _tempTexture.clear();
    // Buttons with this tag still get the sound, but no highlight.
    if (!_selected || _selected->compareTag("ButtonWithNoTouchEffect")) return _selected;

    engine::GameObject* highlight = popupEffect ? _ref : (_selectedTexture ? &_selectedTexture->gameObject() : nullptr);
    // The highlight may itself be the chosen object, and it cannot become its own parent.
    if (!highlight || highlight == _selected) return _selected;
    // Without popupEffect the highlight was taken from _selectedTexture, so that pointer is not
    // null here.
    if (!popupEffect) _selectedTexture->setEnabled(true);
    highlight->setParent(_selected, false);
    highlight->transform().setLocalPosition(kHighlightOffset);
    if (popupEffect) highlight->transform().setLocalScale(kPopupShown);
    return _selected;
}

void GUIClickEvent::HideHighlight() {
    if (_selectedTexture) {
        _selectedTexture->setEnabled(false);
        // Back where it came from, so it does not go down with the button it lit up.
        engine::GameObject& highlight = _selectedTexture->gameObject();
        if (highlight.parent() != highlightHome_) highlight.setParent(highlightHome_, false);
    }
    if (popupEffect && _ref) _ref->transform().setLocalScale(kPopupHidden);
}

void GUIClickEvent::release(int finger, glm::vec2 position) {
    // Must come before the hit test: the highlight lies in front of the button and could otherwise
    // be hit in its place.
    HideHighlight();
    engine::GameObject* hit = HitTest(position);
    const auto pressed = pressedOn_.find(finger);
    // Only addresses are compared, so it does not matter if the pressed object has been destroyed
    // since.
    const bool sameButton = pressed != pressedOn_.end() && pressed->second == hit;
    if (pressed != pressedOn_.end()) pressedOn_.erase(pressed);
    // Pressing one button and releasing on another does nothing, and neither does a press that
    // began on empty space. A release over nothing goes on without a name, which the router drops.
    if (hit && !sameButton) return;
    ClickEventManager::CheckGUIClick(hit ? std::optional<std::string>(hit->name()) : std::nullopt, hit);
}

// Takes the same route as a touched button, so it is also dropped while an outside page covers the
// game.
void GUIClickEvent::backClickNoWeb() { ClickEventManager::CheckGUIClick(std::string("OvlenBackButton"), nullptr); }

void GUIClickEvent::update() {
    const engine::Input* input = engine::Input::of(runtime());
    if (input && input->backKeyDown()) {
        const auto* bridge = KorvaneLibHandler_Korvane::Instance;
        // The key belongs to the bridge while pages are stacked on it or when it has already used
        // the key in this frame; the scene's page then hears nothing.
        const bool stacked =
            bridge && ((bridge->StackManager && !bridge->StackManager->pages.empty()) || bridge->backKeyTakenThisFrame());
        if (backKeyAsBackButton && !stacked) backClickNoWeb();
        // Touches are not looked at in a frame where the back key went down.
        return;
    }
    struct Point {
        int finger;
        bool began, ended, canceled;
        glm::vec2 position;
    };
    std::vector<Point> points;
    // The UI system's touches take precedence; raw input is read only when there is no UI system.
    // Both are brought into the same form, so the steps below need not know the source.
    if (engine::UiSystem* ui = engine::UiSystem::find(runtime())) {
        using P = engine::UiTouch::Phase;
        for (const engine::UiTouch& t : ui->touchesThisFrame())
            points.push_back({t.id, t.phase == P::Began, t.phase == P::Ended, t.phase == P::Canceled, t.position});
    } else if (input) {
        using P = engine::TouchPhase;
        for (const engine::Touch& t : input->touches())
            points.push_back(
                {t.fingerId, t.phase == P::Began, t.phase == P::Ended, t.phase == P::Canceled, t.position});
    }
    // All beginnings are handled before any ending, so a finger that begins and ends within one
    // frame has its record when release looks for it.
    for (const Point& p : points)
        if (p.began) {
            // The button is recorded before HighlightTest moves the highlight over it, where the
            // highlight could be hit instead.
            pressedOn_[p.finger] = HitTest(p.position);
            HighlightTest(p.position);
        }
    for (const Point& p : points) {
        if (p.ended) release(p.finger, p.position);
        // A cancelled touch forgets its button and sends no click.
        if (p.canceled) {
            pressedOn_.erase(p.finger);
            HideHighlight();
        }
    }
}
