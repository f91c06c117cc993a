#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/html/HtmlDocument.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/text/TextEngine.h"

namespace engine::html {

// An HTML page drawn in an interface element: laid out for the element's width,
// text shaped at the size it takes on screen (again when the window's scale
// changes), scrolled by dragging or `scrollBy`, clipped to the element. A tap on a
// link hands the link's address, as the page wrote it, to `onLink`; the view opens
// nothing itself. Pictures are drawn once their textures are handed in.
class HtmlView : public Graphic, public PointerClickHandler, public DragHandler {
public:
    // Canvas units one CSS pixel takes.
    float cssScale = 1.5f;
    std::function<void(const std::string& link)> onLink;

    // Reads the page; false with `error` when it passes a bound (the view then shows
    // nothing).
    bool setPage(std::string html, std::string baseUrl, const HtmlLimits& limits, std::string& error);
    void clear();
    HtmlDocument* page() { return document_.get(); }
    // The pictures the page asks for, and one that came (a texture of the registry).
    std::vector<std::string> pictureRequests() const;
    void pictureArrived(const std::string& address, std::uint32_t texture, int width, int height);

    void scrollBy(float canvasUnits);
    float scroll() const { return scroll_; }
    // Frames the page has been drawn in since it was set.
    std::uint64_t framesDrawn() const { return framesDrawn_; }

    void appendQuads(const UiGeometry& geometry, UiDrawContext& context, std::vector<UiQuad>& out) override;
    void onPointerClick(PointerEvent& event) override;
    void onDrag(PointerEvent& event) override;

private:
    struct Picture {
        std::uint32_t texture = 0;
        int width = 0, height = 0;
    };
    struct Glyphs {
        std::vector<GlyphQuad> quads;
    };
    // Reads the page again for another zoom, keeping the pictures that came.
    bool reparse(float zoom);

    std::string html_, baseUrl_;
    HtmlLimits limits_;
    std::unique_ptr<HtmlDocument> document_;
    std::map<std::string, Picture> pictures_;
    std::vector<Glyphs> glyphs_;  // per paint, for the paints last drawn
    // The page and paints revision the glyphs were made for.
    const HtmlDocument* glyphsFor_ = nullptr;
    std::uint64_t glyphsRevision_ = 0;
    std::uint64_t atlasGeneration_ = ~0ull;
    float scroll_ = 0.0f;     // canvas units from the top
    float maxScroll_ = 0.0f;
    float lastWidth_ = 0.0f;  // canvas units
    std::uint64_t framesDrawn_ = 0;
};

}  // namespace engine::html
