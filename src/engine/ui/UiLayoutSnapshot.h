#pragma once

#include <string>
#include <vector>

#include "engine/ui/UiTypes.h"

namespace engine {

class UiSystem;

// One shown graphic of the interface as it was laid out for the current screen:
// what a layout check needs to judge the screen without looking at pixels.
// Rectangles are screen pixels, origin bottom-left, y up (as touches and the draw list).
struct UiElementRecord {
    std::string path;    // object names from the canvas down, joined by "/"
    std::string canvas;  // the top canvas's object name
    int sortOrder = 0;
    int drawOrder = 0;  // position in the drawing order of the whole screen
    UiRect rect;        // the element's bounds
    UiRect clip;        // the masks it is drawn inside; empty: none
    bool hasClip = false;
    UiColor colour{1.0f};
    bool touchTarget = false;  // a control (button, slider, drop-down) that takes touches
    bool picture = false;      // an image with a picture of its own (not a plain fill)
    bool isText = false;
    // Texts only.
    std::string text;
    UiRect ink;                  // where its glyphs were drawn; empty: none
    float fontSize = 0;          // the size asked for, canvas units
    float drawnFontSize = 0;     // the size drawn at after any shrinking, canvas units
    bool ellipsis = false;       // cut short
};

// Lays the interface out for its screen (as drawing it would) and returns every shown
// graphic in drawing order.
std::vector<UiElementRecord> snapshotUiLayout(UiSystem& ui);

}  // namespace engine
