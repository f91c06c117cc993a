/*
 * Turns markup into a litehtml document and serves its layout, paints and links on demand. Parsing
 * checks the shape of the markup first, then loads the built-in style and builds the tree. After
 * that two stale flags drive the work: a new width or picture makes the layout stale, and a fresh
 * layout or a tap makes the paints stale. Asking for the paints brings both up to date, in that
 * order, and raises the revision that callers use to refresh what they derived from them.
 */
#include "engine/html/HtmlDocument.h"

#include <litehtml/url.h>

#include "engine/html/HtmlContainer.h"

namespace engine::html {

namespace {

// The browser's own style: which elements are blocks, headings, lists and tables,
// and that nothing the view does not run (scripts, forms, frames, media) shows.
const char* const kDefaultStyle = R"(
html, body, div, p, h1, h2, h3, h4, h5, h6, ul, ol, dl, dt, dd, blockquote, pre, center, hr, address,
header, footer, section, article, nav, main, aside, figure, figcaption, menu, dir { display: block; }
head, script, style, title, meta, link, base, template, noscript, iframe, frame, frameset, object, embed,
applet, video, audio, canvas, svg, math, form, input, button, select, textarea, dialog, map, area { display: none; }
li { display: list-item; }
table { display: table; border-spacing: 2px; }
thead { display: table-header-group; } tbody { display: table-row-group; } tfoot { display: table-footer-group; }
tr { display: table-row; } td, th { display: table-cell; padding: 1px; } th { font-weight: bold; text-align: center; }
caption { display: table-caption; text-align: center; }
body { margin: 8px; }
h1 { font-size: 2em; margin: 0.67em 0; font-weight: bold; }
h2 { font-size: 1.5em; margin: 0.83em 0; font-weight: bold; }
h3 { font-size: 1.17em; margin: 1em 0; font-weight: bold; }
h4, h5, h6 { margin: 1.33em 0; font-weight: bold; }
p, ul, ol, dl, blockquote, figure { margin: 1em 0; }
blockquote, figure { margin-left: 40px; margin-right: 40px; }
ul, ol { padding-left: 40px; } ul { list-style-type: disc; } ol { list-style-type: decimal; }
dd { margin-left: 40px; }
b, strong { font-weight: bold; } i, em, cite, var { font-style: italic; }
u, ins { text-decoration: underline; } s, strike, del { text-decoration: line-through; }
small { font-size: 0.83em; } big { font-size: 1.17em; }
a { color: #0645ad; text-decoration: underline; cursor: pointer; }
img { display: inline-block; }
center { text-align: center; }
pre { white-space: pre; }
hr { border-top: 1px solid #888888; margin: 0.5em 0; }
)";

}  // namespace

// Member order matters: members are destroyed in reverse, so the document goes before the context
// and the container it points to.
struct HtmlDocument::Impl {
    Impl(std::string base, float zoom, const HtmlLimits& limits) : container(std::move(base), zoom, limits) {}
    HtmlContainer container;
    litehtml::context context;
    litehtml::document::ptr document;
    // Layout widths are at least 1, so -1 marks a page that was never laid out.
    float width = -1.0f;
    float height = 0.0f;
    bool layoutStale = true;
    bool paintsStale = true;
    std::uint64_t revision = 0;
};

HtmlDocument::HtmlDocument(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
HtmlDocument::~HtmlDocument() {
    // The document calls the container while it goes.
    if (impl_) impl_->document.reset();
}

std::unique_ptr<HtmlDocument> HtmlDocument::parse(std::string_view html, const std::string& baseUrl, float zoom,
                                                  const HtmlLimits& limits, std::string& error) {
    // Runs before litehtml sees the markup, since litehtml recurses with the nesting that this
    // check bounds.
    if (!checkHtmlShape(html, limits, error)) return nullptr;
    // Written as a negated comparison so that NaN is refused along with zero and negative values;
    // 64 itself is accepted.
    if (!(zoom > 0.0f) || zoom > 64.0f) {
        error = "the zoom is out of range";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>(baseUrl, zoom, limits);
    // Must come before the document is created, because litehtml applies the master style while it
    // builds the tree.
    impl->context.load_master_stylesheet(kDefaultStyle);
    // The view need not end in a NUL, so the text is copied into a string that does.
    const std::string text(html);  // litehtml reads up to a NUL
    impl->document = litehtml::document::createFromUTF8(text.c_str(), &impl->container, &impl->context);
    if (!impl->document) {
        error = "the page cannot be read";
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<HtmlDocument>(new HtmlDocument(std::move(impl)));
}

float HtmlDocument::layout(float width) {
    Impl& d = *impl_;
    // Keeps the width positive: zero or a negative value is laid out as 1.
    width = std::max(1.0f, width);
    if (d.layoutStale || width != d.width) {
        d.width = width;
        d.container.viewportWidth = width;
        // litehtml takes whole pixels, so 412.6 renders at 412, while the unrounded width is kept
        // for the comparison above. A change from 412.6 to 412.2 therefore renders again, with the
        // same result.
        d.document->render(static_cast<int>(width));
        d.height = static_cast<float>(d.document->height());
        d.layoutStale = false;
        d.paintsStale = true;
    }
    return d.height;
}

float HtmlDocument::height() const { return impl_->height; }
std::uint64_t HtmlDocument::paintsRevision() const { return impl_->revision; }
float HtmlDocument::zoom() const { return impl_->container.zoom(); }

// Repeated calls with nothing stale return the same list and leave the revision alone.
const std::vector<HtmlPaint>& HtmlDocument::paints() {
    Impl& d = *impl_;
    // A page never laid out gets 800; one made stale by a picture is laid out again at its last
    // width.
    if (d.layoutStale) layout(d.width > 0 ? d.width : 800.0f);
    if (d.paintsStale) {
        // Drawing appends through the container's callbacks, so without this the old paints would
        // stay in front of the new ones.
        d.container.paints.clear();
        const litehtml::position clip(0, 0, static_cast<int>(d.width), static_cast<int>(std::max(d.height, 1.0f)));
        d.document->draw(0, 0, 0, &clip);
        d.paintsStale = false;
        ++d.revision;
    }
    return d.container.paints;
}

std::string HtmlDocument::linkAt(float x, float y) {
    Impl& d = *impl_;
    // Positions are out of date until the next layout, so a tap between a picture's arrival and
    // that layout finds no link.
    if (d.layoutStale) return {};
    litehtml::position::vector redraw;
    const int px = static_cast<int>(x), py = static_cast<int>(y);
    d.container.clickedLink.clear();
    // The order matters: moving the mouse picks the element under the point, press and release on
    // it make the click, and leaving drops the hover state again.
    d.document->on_mouse_over(px, py, px, py, redraw);
    d.document->on_lbutton_down(px, py, px, py, redraw);
    d.document->on_lbutton_up(px, py, px, py, redraw);
    d.document->on_mouse_leave(redraw);
    // Hover and press styles may have changed what is drawn.
    d.paintsStale = true;
    return d.container.clickedLink;
}

const std::vector<std::string>& HtmlDocument::pictureRequests() const { return impl_->container.pictureRequests; }

void HtmlDocument::pictureArrived(const std::string& address, int width, int height) {
    // A size of zero or less is ignored, and the layout stays valid.
    if (width <= 0 || height <= 0) return;
    litehtml::size size;
    size.width = width;
    size.height = height;
    // The address must be spelled as in pictureRequests, since it is the lookup key. A second
    // arrival for the same address replaces the size.
    impl_->container.pictures[address] = size;
    impl_->layoutStale = true;
}

const std::string& HtmlDocument::title() const { return impl_->container.title; }

std::string HtmlDocument::drawnText() {
    // Words are drawn one by one: a gap between two, or a new line, reads as a space.
    std::string out;
    const HtmlPaint* last = nullptr;
    for (const HtmlPaint& p : paints()) {
        if (p.kind != HtmlPaint::Kind::Text || p.text.find_first_not_of(" \t\n") == std::string::npos) continue;
        // The half pixel absorbs rounding. After a word at x 10 with width 20, one at 30.3 is
        // joined on and one at 34 gets a space.
        if (last && (p.box.y != last->box.y || p.box.x > last->box.x + last->box.width + 0.5f)) out += ' ';
        out += p.text;
        // Blank runs never become `last`, so the gap is measured between visible words.
        last = &p;
    }
    return out;
}

std::string resolveAddress(const std::string& base, const std::string& link) {
    // An empty link stays empty and does not resolve to the page itself.
    if (link.empty()) return {};
    const litehtml::url target(link);
    if (target.has_scheme()) return link;
    return litehtml::resolve(litehtml::url(base), target).string();
}

}  // namespace engine::html
