/*
 * Builds interface trees and feeds them touches by hand, so that a test can act and check step by
 * step. Objects made by the canvas and box helpers live in the runtime, and callers get references
 * to them. Touches pass through the interface's own event processing, together with the screen
 * size. No helper ticks the runtime, so a test that needs time to pass must tick it itself.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTraversal.h"

// A runtime with an interface on a 1280 x 720 screen and helpers to put boxes on it.
struct UiTestScene {
    // Declared before the interface, which is built on it and so must also be destroyed first.
    engine::Runtime runtime;
    engine::UiSystem ui{runtime, {1280.0f, 720.0f}};

    engine::Canvas& canvas(const std::string& name, int sortOrder = 0) {
        auto& c = runtime.createObject(name).addComponent<engine::Canvas>();
        c.setSortOrder(sortOrder);
        return c;
    }
    // An image whose bottom-left corner sits at `pos` in its parent (canvas units).
    engine::GameObject& box(engine::GameObject& parent, const std::string& name, glm::vec2 pos, glm::vec2 size) {
        engine::GameObject& o = parent.createChild(name);
        o.addComponent<engine::RectTransform>().place({0.0f, 0.0f}, {0.0f, 0.0f}, pos, size);
        o.addComponent<engine::Image>();
        return o;
    }
    engine::GameObject& box(engine::Canvas& parent, const std::string& name, glm::vec2 pos, glm::vec2 size) {
        return box(parent.gameObject(), name, pos, size);
    }

    void touch(int id, engine::UiTouch::Phase phase, glm::vec2 at) {
        ui.events().process({id, phase, at}, ui.screenSize());
    }
    void tap(glm::vec2 at, int id = 1) {
        // Press and release share one point with no move between them, so the tap cannot turn into
        // a drag.
        touch(id, engine::UiTouch::Phase::Began, at);
        touch(id, engine::UiTouch::Phase::Ended, at);
    }

    std::vector<std::string> hitNames(glm::vec2 at, const engine::RaycastFilter& filter = {}) {
        std::vector<std::string> names;
        for (auto& h : ui.raycast(at, filter)) names.push_back(h.object->name());
        return names;
    }
};
