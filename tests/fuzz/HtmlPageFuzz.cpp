// The HTML view's reading and layout of a page from outside: byte 0 picks the width
// the page is laid out for, the rest is the page. A page is refused exactly when its
// shape check refuses it; an accepted page lays out to a finite height, draws text
// no larger than the zoomed size bound, keeps its picture requests within the bound,
// and answers a tap anywhere without harm.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "engine/html/HtmlDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const float width = 40.0f + static_cast<float>(data[0]) * 4.0f;
    const std::string_view html(reinterpret_cast<const char*>(data + 1), size - 1);
    engine::html::HtmlLimits limits;
    limits.maxBytes = 64 * 1024;  // keeps each run short; the bounds' logic is the same
    std::string shapeError, error;
    const bool shaped = engine::html::checkHtmlShape(html, limits, shapeError);
    constexpr float kZoom = 1.5f;
    auto page = engine::html::HtmlDocument::parse(html, "http://127.0.0.1:8123/files/exit.html", kZoom, limits, error);
    FUZZ_CHECK(shaped == (page != nullptr));
    if (!page) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    const float height = page->layout(width);
    FUZZ_CHECK(std::isfinite(height) && height >= 0.0f);
    for (const engine::html::HtmlPaint& p : page->paints()) {
        if (p.kind == engine::html::HtmlPaint::Kind::Text) FUZZ_CHECK(p.pixelSize >= 1 && p.pixelSize <= 400 * kZoom + 1);
        FUZZ_CHECK(std::isfinite(p.box.x) && std::isfinite(p.box.y));
    }
    FUZZ_CHECK(static_cast<int>(page->pictureRequests().size()) <= limits.maxImages);
    for (float y = 0.0f; y < std::min(height, 2000.0f); y += 97.0f) page->linkAt(width / 3.0f, y);
    page->drawnText();
    return 0;
}
