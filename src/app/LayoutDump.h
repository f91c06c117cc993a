#pragma once

#include <string>

namespace engine {
class UiSystem;
}

// Writes the shown widgets of the interface as laid out now (engine::snapshotUiLayout)
// to `file` as JSON: {"screen": [w, h], "elements": [...]}, one object per widget with
// its path, canvas, rectangles in pixels (x, y, w, h; y up), colour, and for texts the
// words and sizes. Returns false and sets `error` when the file cannot be written.
bool writeLayoutDump(engine::UiSystem& ui, const std::string& file, std::string& error);
