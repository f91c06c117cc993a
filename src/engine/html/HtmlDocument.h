#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/html/HtmlShape.h"
#include "engine/ui/UiTypes.h"

namespace engine::html {

// A rectangle of the page in CSS pixels, y growing down from the top of the page.
struct HtmlBox {
    float x = 0, y = 0, width = 0, height = 0;
    float bottom() const { return y + height; }
};

// One thing the page draws, in drawing order: a filled rectangle, a run of text on
// one line (its box is the line box of its font: the baseline is `descent` above its
// bottom), or a picture.
struct HtmlPaint {
    enum class Kind { Fill, Text, Picture };
    Kind kind = Kind::Fill;
    HtmlBox box;
    UiColor colour{1.0f};
    std::string text;           // Text: UTF-8
    int pixelSize = 16;         // Text: the size it is drawn at, after the zoom
    bool bold = false;
    std::string picture;        // Picture: its address, as the page resolved it
    std::optional<HtmlBox> clip;  // drawn only inside this
};

// An HTML page laid out with litehtml over the engine's own fonts: it reads the
// markup and the page's own style sheets (no outside style sheets, no scripts, no
// forms), lays it out for a width and gives back what to draw. Pictures are asked
// for by address (`pictureRequests`) and drawn once the caller hands their size in.
// Main thread only (the fonts are the interface's).
class HtmlDocument {
public:
    ~HtmlDocument();
    HtmlDocument(const HtmlDocument&) = delete;
    HtmlDocument& operator=(const HtmlDocument&) = delete;

    // Reads a page; null with `error` when the markup passes a bound of `limits`.
    // `zoom` is the pixels each CSS pixel takes: text is shaped at that size.
    static std::unique_ptr<HtmlDocument> parse(std::string_view html, const std::string& baseUrl, float zoom,
                                               const HtmlLimits& limits, std::string& error);

    // Lays the page out `width` CSS pixels wide (again when the width changed or a
    // picture came); returns the page's height.
    float layout(float width);
    float height() const;
    float zoom() const;
    // What to draw, after the last layout.
    const std::vector<HtmlPaint>& paints();
    // Counts the times the paints were made again (a layout, a picture, a tap).
    std::uint64_t paintsRevision() const;
    // The address of the link at a point of the page (CSS pixels), as written in the
    // page; empty when no link is there. A press and a release at the point.
    std::string linkAt(float x, float y);

    // Addresses of the pictures the page asked for, resolved against its address,
    // at most `limits.maxImages`, each once.
    const std::vector<std::string>& pictureRequests() const;
    // The picture at `address` has come, `width` x `height` pixels; the next layout
    // makes room for it.
    void pictureArrived(const std::string& address, int width, int height);

    // The page's title, and every text it draws (for tests and tools).
    const std::string& title() const;
    std::string drawnText();

private:
    struct Impl;
    explicit HtmlDocument(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// Resolves a link of the page against the page's address (an absolute address stays
// as it is).
std::string resolveAddress(const std::string& base, const std::string& link);

}  // namespace engine::html
