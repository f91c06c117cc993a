/*
 * Turns the interface as drawn into a flat list of records, one per shown graphic.
 * snapshotUiLayout first builds a throwaway draw list, then walks the same canvases and graphics a
 * second time in the same order, reading back from each text what that drawing left in it. Bounds
 * and clips come from the traversal in screen pixels, while both font sizes stay in canvas units.
 */
#include "engine/ui/UiLayoutSnapshot.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGeometry.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTraversal.h"

namespace engine {

namespace {

// Climbs from the object to the canvas, putting each parent's name in front: a Label in a Panel on
// Hud gives "Hud/Panel/Label". If the canvas is not an ancestor, the climb ends at the scene root.
std::string pathOf(const GameObject& object, const GameObject& canvas) {
    std::string path = object.name();
    for (const GameObject* o = &object; o != &canvas && o->parent();) {
        o = o->parent();
        path = o->name() + "/" + path;
    }
    return path;
}

// Axis-aligned screen bounds of a rectangle in the element's own space.
UiRect screenBoundsOf(const UiGeometry& g, const UiRect& local) {
    glm::vec2 lo(0.0f), hi(0.0f);
    const glm::vec2 corners[] = {local.min(), {local.xMax(), local.y}, {local.x, local.yMax()}, local.max()};
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 p = g.toScreenPoint(corners[i]);
        // The first corner seeds both bounds; folding it into the zero vectors would stretch the
        // box to the screen origin.
        lo = i == 0 ? p : glm::min(lo, p);
        hi = i == 0 ? p : glm::max(hi, p);
    }
    return UiRect::fromMinMax(lo, hi);
}

}  // namespace

std::vector<UiElementRecord> snapshotUiLayout(UiSystem& ui) {
    // Texts lay themselves out when drawn: build this screen's draw list first.
    UiDrawList drawn;
    ui.buildDrawList(drawn);
    std::vector<UiElementRecord> out;
    for (Canvas* canvas : visibleBatchCanvases(ui.runtime())) {
        const GameObject* top = &canvas->gameObject();
        while (top->parent() && topCanvasOf(*top->parent())) top = top->parent();
        forEachGraphic(*canvas, ui.screenSize(), [&](const UiVisit& v) {
            const GameObject& object = v.graphic.gameObject();
            UiElementRecord r;
            r.path = pathOf(object, *top);
            r.canvas = top->name();
            r.sortOrder = canvas->sortOrder();
            // Numbered by the records made so far, so the count runs on across canvases: after a
            // canvas with 3 graphics, the next starts at 3.
            r.drawOrder = static_cast<int>(out.size());
            r.rect = v.geometry.screenBounds();
            if (v.clip) {
                r.clip = *v.clip;
                r.hasClip = true;
            }
            r.colour = v.graphic.color();
            const auto* control = object.getComponent<Selectable>();
            r.touchTarget = control && control->enabled() && control->interactable() && v.graphic.raycastTarget();
            if (const auto* image = dynamic_cast<const Image*>(&v.graphic))
                r.picture = !image->sprite().empty() || image->texture() != kUiWhiteTexture;
            if (const auto* text = dynamic_cast<const Text*>(&v.graphic)) {
                r.isText = true;
                r.text = text->text();
                const UiRect ink = text->drawnBounds();
                // With nothing drawn, r.ink keeps its zero size, instead of a point transformed to
                // somewhere on the screen.
                if (!ink.empty()) r.ink = screenBoundsOf(v.geometry, ink);
                r.fontSize = static_cast<float>(text->fontSize());
                r.drawnFontSize = text->drawnFontSize();
                r.ellipsis = text->drawnWithEllipsis();
            }
            out.push_back(std::move(r));
        });
    }
    return out;
}

}  // namespace engine
