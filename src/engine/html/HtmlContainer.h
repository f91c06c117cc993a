/*
 * Gives litehtml its callbacks and holds what passes between it and HtmlDocument. HtmlDocument
 * owns one container for each parsed page and hands litehtml a plain pointer to it, so the
 * container must outlive the litehtml document. Data goes in through the viewport and `pictures`,
 * and comes back through `paints`, `clickedLink`, `title` and `pictureRequests`. HtmlDocument
 * empties `paints` and `clickedLink` before it triggers the callbacks that refill them.
 */
#pragma once

#include <litehtml.h>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/html/HtmlDocument.h"
#include "engine/ui/text/TextLayout.h"

namespace engine::html {

// What litehtml calls while it lays a page out and draws it: fonts and text widths
// from the engine's text layout (shaped at `zoom` pixels per CSS pixel, measured back
// in CSS pixels), and drawing turned into the page's list of paints. Outside style
// sheets are never fetched; pictures are only asked for.
class HtmlContainer final : public litehtml::document_container {
public:
    // The zoom is fixed here and has no setter: another zoom needs a newly parsed document, which
    // is how HtmlView::reparse does it.
    HtmlContainer(std::string baseUrl, float zoom, const HtmlLimits& limits)
        : baseUrl_(std::move(baseUrl)), zoom_(zoom), limits_(limits) {}
    virtual ~HtmlContainer() = default;

    float zoom() const { return zoom_; }
    // HtmlDocument::layout writes the width before each render and leaves the height as it is.
    float viewportWidth = 800, viewportHeight = 600;
    // HtmlDocument::paints returns a reference to this very vector, so a redraw changes the list
    // under a caller that still holds it.
    std::vector<HtmlPaint> paints;
    // Cleared by HtmlDocument::linkAt before it plays a click and read right after, so an older
    // tap cannot leak into the answer.
    std::string clickedLink;
    std::string title;
    std::vector<std::string> pictureRequests;
    // Keyed by picture address and filled by HtmlDocument::pictureArrived. Entries outlast a
    // relayout, but a new document starts with none.
    std::map<std::string, litehtml::size> pictures;

    std::string resolved(const char* src, const char* baseurl) const;

    litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                   litehtml::font_style italic, unsigned int decoration,
                                   litehtml::font_metrics* fm) override;
    void delete_font(litehtml::uint_ptr) override {}
    int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) override;
    void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                   litehtml::web_color color, const litehtml::position& pos) override;
    // Multiplies before dividing to keep integer precision: 10pt gives 40 / 3 = 13, where 10 / 3 *
    // 4 would give 12.
    int pt_to_px(int pt) const override { return pt * 4 / 3; }
    // In CSS pixels, before the zoom: a top-level h1 at 2em comes to 32.
    int get_default_font_size() const override { return 16; }
    const litehtml::tchar_t* get_default_font_name() const override { return "sans-serif"; }
    void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
    void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool redraw_on_ready) override;
    void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, litehtml::size& sz) override;
    void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
    void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders, const litehtml::position& draw_pos,
                      bool root) override;
    void set_caption(const litehtml::tchar_t* caption) override;
    // A page may not move its own address elsewhere: links resolve against the
    // address it was fetched from.
    void set_base_url(const litehtml::tchar_t*) override {}
    void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
    void on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr&) override;
    void set_cursor(const litehtml::tchar_t*) override {}
    void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
    // Linked sheets and @import rules both arrive here; the emptied text leaves litehtml no rules
    // to add.
    void import_css(litehtml::tstring& text, const litehtml::tstring&, litehtml::tstring&) override { text.clear(); }
    void set_clip(const litehtml::position& pos, const litehtml::border_radiuses&, bool, bool) override;
    void del_clip() override;
    void get_client_rect(litehtml::position& client) const override;
    std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t*, const litehtml::string_map&,
                                                      const std::shared_ptr<litehtml::document>&) override {
        // Null tells litehtml to build its own element class for the tag.
        return nullptr;
    }
    void get_media_features(litehtml::media_features& media) const override;
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;

private:
    struct Font {
        TextStyle style;
        int height = 0, descent = 0;  // CSS pixels
        bool underline = false, lineThrough = false;
    };
    const Font* font(litehtml::uint_ptr handle) const;
    void fill(const litehtml::position& box, litehtml::web_color colour);
    std::optional<HtmlBox> currentClip() const;

    std::string baseUrl_;
    float zoom_;
    HtmlLimits limits_;
    std::vector<Font> fonts_;
    std::unordered_map<std::string, int> widths_;
    std::vector<litehtml::position> clips_;
};

}  // namespace engine::html
