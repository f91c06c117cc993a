/*
 * Takes a snapshot of the laid-out interface, builds the whole JSON document in memory and then
 * writes it in one go. The clip and text keys are present only on widgets they apply to, so a
 * reader must test for them.
 */
#include "app/LayoutDump.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/ui/UiLayoutSnapshot.h"
#include "engine/ui/UiSystem.h"

namespace {

// The braces make a JSON array: x 1, y 2, width 30, height 40 becomes [1,2,30,40].
nlohmann::json rect(const engine::UiRect& r) { return {r.x, r.y, r.width, r.height}; }

}  // namespace

bool writeLayoutDump(engine::UiSystem& ui, const std::string& file, std::string& error) {
    nlohmann::json elements = nlohmann::json::array();
    for (const engine::UiElementRecord& r : engine::snapshotUiLayout(ui)) {
        nlohmann::json e{{"path", r.path},
                         {"canvas", r.canvas},
                         {"sortOrder", r.sortOrder},
                         {"drawOrder", r.drawOrder},
                         {"rect", rect(r.rect)},
                         {"colour", {r.colour.r, r.colour.g, r.colour.b, r.colour.a}},
                         {"touchTarget", r.touchTarget},
                         {"picture", r.picture}};
        if (r.hasClip) e["clip"] = rect(r.clip);
        if (r.isText) {
            e["text"] = r.text;
            e["ink"] = rect(r.ink);
            e["fontSize"] = r.fontSize;
            e["drawnFontSize"] = r.drawnFontSize;
            e["ellipsis"] = r.ellipsis;
        }
        elements.push_back(std::move(e));
    }
    const nlohmann::json dump{{"screen", {ui.screenSize().x, ui.screenSize().y}}, {"elements", std::move(elements)}};
    // An earlier dump of that name is replaced, and binary mode keeps line ends as a single byte
    // on every platform.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // Texts from the tables are UTF-8; a stray byte is replaced rather than failing the dump.
    if (out) out << dump.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    // One test covers both a file that did not open and an error during the write above.
    if (!out) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}
