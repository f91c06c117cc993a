/*
 * Answers litehtml's callbacks for one page, and records drawing as a list of HtmlPaint entries in
 * paint order instead of drawing anything. Text is laid out at the zoomed pixel size and the
 * results are divided by zoom_, so litehtml works in CSS pixels throughout. Fonts must be created
 * first, as measuring and drawing refer to them by handle. Clips form a stack whose intersection
 * is copied into each entry, so an entry needs no later state. Picture addresses are gathered
 * during loading, and a picture is painted only if its address is found in `pictures`.
 */
#include "engine/html/HtmlContainer.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/ui/text/TextEngine.h"

namespace engine::html {

namespace {

UiColor colourOf(litehtml::web_color c) {
    return {static_cast<float>(c.red) / 255.0f, static_cast<float>(c.green) / 255.0f,
            static_cast<float>(c.blue) / 255.0f, static_cast<float>(c.alpha) / 255.0f};
}

HtmlBox boxOf(const litehtml::position& p) {
    return {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.width),
            static_cast<float>(p.height)};
}

// No box means unclipped, while a box of zero size means nothing is visible. Spans 0 to 100 and 80
// to 150 meet in 80 to 100, a width of 20; spans that do not meet get width 0, never a negative
// one.
std::optional<HtmlBox> intersect(std::optional<HtmlBox> a, const HtmlBox& b) {
    if (!a) return b;
    const float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    const float x1 = std::min(a->x + a->width, b.x + b.width), y1 = std::min(a->bottom(), b.bottom());
    return HtmlBox{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

std::string HtmlContainer::resolved(const char* src, const char* baseurl) const {
    // The base passed in may itself be relative, so it is resolved against the page's base before
    // the source is resolved against it.
    const std::string base = baseurl && *baseurl ? resolveAddress(baseUrl_, baseurl) : baseUrl_;
    return resolveAddress(base, src ? src : "");
}

// Handles start at 1, so 0 and numbers beyond the list give null. The pointer is good only until
// the next create_font, which may move the fonts.
const HtmlContainer::Font* HtmlContainer::font(litehtml::uint_ptr handle) const {
    return handle >= 1 && handle <= fonts_.size() ? &fonts_[handle - 1] : nullptr;
}

litehtml::uint_ptr HtmlContainer::create_font(const litehtml::tchar_t*, int size, int weight,
                                              litehtml::font_style italic, unsigned int decoration,
                                              litehtml::font_metrics* fm) {
    Font f;
    // CSS sizes of a hostile page are kept to what a screen can show.
    const int css = std::clamp(size, 1, 400);
    // Size 16 at zoom 1.5 is laid out at 24 pixels.
    f.style.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(css) * zoom_)));
    f.style.bold = weight >= 600;
    f.underline = (decoration & litehtml::font_decoration_underline) != 0;
    f.lineThrough = (decoration & litehtml::font_decoration_linethrough) != 0;
    // A sample with a tall letter and one that reaches below the baseline, to measure the full
    // line height.
    const TextLayoutResult r = TextEngine::shared().layout("Hg", f.style, TextBox{});
    const float descentPx = r.glyphs.empty() ? static_cast<float>(f.style.pixelSize) * 0.25f : r.glyphs.front().y;
    // Back to CSS pixels: a height of 27 at zoom 1.5 becomes 18. Rounded up so that a line is not
    // too short for its glyphs.
    f.height = std::max(1, static_cast<int>(std::ceil(r.height / zoom_)));
    f.descent = static_cast<int>(std::lround(descentPx / zoom_));
    if (fm) {
        fm->height = f.height;
        fm->descent = f.descent;
        // Derived from the other two, so ascent and descent add up to the height exactly despite
        // rounding.
        fm->ascent = f.height - f.descent;
        // An estimate of half the CSS size, not a measured value.
        fm->x_height = std::max(1, css / 2);
        // Has litehtml pass spaces to draw_text as well, so that an underline runs on between
        // words.
        fm->draw_spaces = italic == litehtml::fontStyleItalic || decoration != 0;
    }
    fonts_.push_back(f);
    // The new size is the handle: the first font gets 1, matching the lookup in font().
    return fonts_.size();
}

int HtmlContainer::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) {
    const Font* f = font(hFont);
    if (!f || !text || !*text) return 0;
    std::string key = std::to_string(hFont);
    // The separator keeps handle and text apart: without it, font 1 with "2x" and font 12 with "x"
    // would share a key.
    key += '\x1f';
    key += text;
    if (auto it = widths_.find(key); it != widths_.end()) return it->second;
    TextBox box;
    box.wrap = false;
    const TextLayoutResult r = TextEngine::shared().layout(text, f->style, box);
    // Spaces count: litehtml measures them on their own.
    float advance = 0;
    for (const LaidOutGlyph& g : r.glyphs) advance += g.advance;
    // Rounded up, so the reserved width is never smaller than the sum of the advances.
    const int width = static_cast<int>(std::ceil(advance / zoom_));
    widths_.emplace(std::move(key), width);
    return width;
}

// Intersects all open clips, so an inner one can only narrow the outer ones. With none open the
// result is empty, meaning unclipped.
std::optional<HtmlBox> HtmlContainer::currentClip() const {
    std::optional<HtmlBox> clip;
    for (const litehtml::position& p : clips_) clip = intersect(clip, boxOf(p));
    return clip;
}

// Shared by backgrounds, borders, bullets and text lines; fully transparent or empty boxes leave
// no entry.
void HtmlContainer::fill(const litehtml::position& box, litehtml::web_color colour) {
    if (colour.alpha == 0 || box.width <= 0 || box.height <= 0) return;
    HtmlPaint p;
    p.kind = HtmlPaint::Kind::Fill;
    p.box = boxOf(box);
    p.colour = colourOf(colour);
    p.clip = currentClip();
    paints.push_back(std::move(p));
}

void HtmlContainer::draw_text(litehtml::uint_ptr, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                              litehtml::web_color color, const litehtml::position& pos) {
    const Font* f = font(hFont);
    if (!f || !text || !*text) return;
    HtmlPaint p;
    p.kind = HtmlPaint::Kind::Text;
    p.box = boxOf(pos);
    p.box.height = static_cast<float>(f->height);
    // Lines the text up with the bottom of the given box: with a bottom of 40 and a font height of
    // 18, y becomes 22.
    p.box.y = static_cast<float>(pos.bottom()) - p.box.height;
    p.colour = colourOf(color);
    p.text = text;
    p.pixelSize = f->style.pixelSize;
    p.bold = f->style.bold;
    p.clip = currentClip();
    paints.push_back(std::move(p));
    // Grows with the font: height 28 gives 2, and anything below 28 gives 1.
    const int thickness = std::max(1, f->height / 14);
    const int baseline = pos.bottom() - f->descent;
    // Added after the text entry, so both lines lie over the glyphs. The underline sits one
    // thickness below the baseline, the strike a third of the font height above it.
    if (f->underline) fill({pos.x, baseline + thickness, pos.width, thickness}, color);
    if (f->lineThrough) fill({pos.x, baseline - f->height / 3, pos.width, thickness}, color);
}

void HtmlContainer::draw_list_marker(litehtml::uint_ptr, const litehtml::list_marker& marker) {
    // Bullets as small squares; numbered markers are drawn as text by litehtml.
    litehtml::position dot = marker.pos;
    // Two thirds of the shorter side, at least 2: a 9 by 9 box gives a square of 6, moved in by 1
    // to centre it.
    const int side = std::max(2, std::min(dot.width, dot.height) * 2 / 3);
    dot.x += (dot.width - side) / 2;
    dot.y += (dot.height - side) / 2;
    dot.width = dot.height = side;
    fill(dot, marker.color);
}

void HtmlContainer::load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool) {
    const std::string address = resolved(src, baseurl);
    // Once the list is full, further addresses are dropped. Duplicates are not added, so they take
    // no share of the limit.
    if (address.empty() || static_cast<int>(pictureRequests.size()) >= limits_.maxImages) return;
    if (std::find(pictureRequests.begin(), pictureRequests.end(), address) == pictureRequests.end())
        pictureRequests.push_back(address);
}

void HtmlContainer::get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                                   litehtml::size& sz) {
    const auto it = pictures.find(resolved(src, baseurl));
    // A picture not in the map reports a default size.
    sz = it == pictures.end() ? litehtml::size() : it->second;
}

void HtmlContainer::draw_background(litehtml::uint_ptr, const litehtml::background_paint& bg) {
    // The colour goes first, so the picture lies over it and the colour shows wherever the picture
    // does not reach.
    fill(bg.clip_box, bg.color);
    if (bg.image.empty()) return;
    const std::string address = resolved(bg.image.c_str(), bg.baseurl.c_str());
    if (!pictures.count(address) || bg.image_size.width <= 0 || bg.image_size.height <= 0) return;
    HtmlPaint p;
    p.kind = HtmlPaint::Kind::Picture;
    p.box = {static_cast<float>(bg.position_x), static_cast<float>(bg.position_y),
             static_cast<float>(bg.image_size.width), static_cast<float>(bg.image_size.height)};
    p.picture = address;
    // The picture keeps its full box and is cut by the clip instead, so it is not squeezed into
    // the element.
    p.clip = intersect(currentClip(), boxOf(bg.clip_box));
    paints.push_back(std::move(p));
}

void HtmlContainer::draw_borders(litehtml::uint_ptr, const litehtml::borders& b, const litehtml::position& at,
                                 bool) {
    auto visible = [](const litehtml::border& side) {
        return side.width > 0 && side.style != litehtml::border_style_none && side.style != litehtml::border_style_hidden;
    };
    // Top and bottom span the full width, and the sides come later, so the side colours end up on
    // top in the corners. Right and bottom strips are set back by their own width to stay inside
    // the box.
    if (visible(b.top)) fill({at.x, at.y, at.width, b.top.width}, b.top.color);
    if (visible(b.bottom)) fill({at.x, at.bottom() - b.bottom.width, at.width, b.bottom.width}, b.bottom.color);
    if (visible(b.left)) fill({at.x, at.y, b.left.width, at.height}, b.left.color);
    if (visible(b.right)) fill({at.right() - b.right.width, at.y, b.right.width, at.height}, b.right.color);
}

void HtmlContainer::set_caption(const litehtml::tchar_t* caption) { title = caption ? caption : ""; }

void HtmlContainer::on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr&) {
    clickedLink = url ? url : "";
}

void HtmlContainer::transform_text(litehtml::tstring& text, litehtml::text_transform tt) {
    // Letters outside ASCII keep their case: a wrong guess is worse than none.
    bool wordStart = true;
    for (char& c : text) {
        // The character functions are undefined for negative values, which a plain char can hold.
        const auto u = static_cast<unsigned char>(c);
        if (tt == litehtml::text_transform_uppercase || (tt == litehtml::text_transform_capitalize && wordStart))
            c = static_cast<char>(std::toupper(u) & 0xFF);
        else if (tt == litehtml::text_transform_lowercase)
            c = static_cast<char>(std::tolower(u) & 0xFF);
        // Tests the original byte. Only white space opens a new word, so "well-known" becomes
        // "Well-known".
        if (u < 0x80) wordStart = std::isspace(u) != 0;
    }
}

void HtmlContainer::set_clip(const litehtml::position& pos, const litehtml::border_radiuses&, bool, bool) {
    // Rounded corners are not kept; clipping is by rectangle.
    clips_.push_back(pos);
}

void HtmlContainer::del_clip() {
    // Tolerates a call without a matching set_clip, since popping an empty vector is undefined.
    if (!clips_.empty()) clips_.pop_back();
}

void HtmlContainer::get_client_rect(litehtml::position& client) const {
    // Fractions are cut off, so 799.6 becomes 799. The media features below use the same
    // conversion, so layout and media queries see one viewport size.
    client = {0, 0, static_cast<int>(viewportWidth), static_cast<int>(viewportHeight)};
}

void HtmlContainer::get_media_features(litehtml::media_features& media) const {
    media.type = litehtml::media_type_screen;
    media.width = media.device_width = static_cast<int>(viewportWidth);
    media.height = media.device_height = static_cast<int>(viewportHeight);
    media.color = 8;
    media.monochrome = 0;
    media.color_index = 256;
    // Does not depend on zoom_, in line with the CSS pixels used for measuring.
    media.resolution = 96;
}

void HtmlContainer::get_language(litehtml::tstring& language, litehtml::tstring& culture) const {
    // The same for every page, whatever language the page itself declares.
    language = "en";
    culture.clear();
}

}  // namespace engine::html
