#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::html {

// How much of a page the view takes on; a page beyond any bound is refused whole.
struct HtmlLimits {
    std::size_t maxBytes = 512 * 1024;
    int maxDepth = 96;          // elements inside elements
    int maxElements = 20000;    // start tags in all
    int maxImages = 16;         // pictures fetched for one page
    int maxImageSide = 2048;    // a picture larger than this either way is not shown
};

// A quick pass over the markup, before any parser sees it, that bounds its size, its
// number of elements and how deeply they nest (the tree builder and the layout
// recurse once per level). The depth is counted as a browser would build the tree,
// roughly: void elements add nothing, a closing tag closes up to
// its open element, and the text of comments, scripts and styles is skipped. It
// errs on the deep side. False with `error` when a bound is passed.
bool checkHtmlShape(std::string_view html, const HtmlLimits& limits, std::string& error);

}  // namespace engine::html
