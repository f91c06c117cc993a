#pragma once

#include <string>
#include <string_view>

// Arabic (and other right-to-left) text made ready for display once, when a page is
// built: broken at spaces into lines of at most `lineLength` letters (0: one line),
// each line turned into display order with the engine's shaper. Draw the result with
// TextDirection::Visual; the lines stay in reading order, top to bottom.
std::string shapeRightToLeft(std::string_view logicalUtf8, std::size_t lineLength = 0);
