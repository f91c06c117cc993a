/*
 * Finds, loads and caches the font faces for interface text, and picks a face for a script or a
 * character. A request goes through face to load, which asks locate for a file and face index,
 * fontconfig first and then the listed folders, and keeps the outcome in a slot per role and
 * weight. Each face opens its file twice, with FreeType for glyph lookup and rasterising and with
 * HarfBuzz for shaping. The library owns the faces, so the pointers it hands out are valid for as
 * long as it lives.
 */
#include "engine/ui/text/FontLibrary.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ot.h>
#include <hb.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace engine {

namespace {

// Indexed by the integer value of FontRole, so the rows must stay in the order of that enum. The
// four CJK rows name the same two files and differ by family, which is what selects the face
// inside the collection.
constexpr FontSource kSources[kFontRoleCount] = {
    {"Noto Sans", "NotoSans-Regular.ttf", "NotoSans-Bold.ttf", "fonts-noto-core"},
    {"Noto Sans Arabic", "NotoSansArabic-Regular.ttf", "NotoSansArabic-Bold.ttf", "fonts-noto-core"},
    {"Noto Sans CJK JP", "NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", "fonts-noto-cjk"},
    {"Noto Sans CJK SC", "NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", "fonts-noto-cjk"},
    {"Noto Sans CJK TC", "NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", "fonts-noto-cjk"},
    {"Noto Sans CJK KR", "NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", "fonts-noto-cjk"},
};

bool sameFamily(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The cast matters: std::tolower is undefined for negative values, which a plain
               // char can hold for non-ASCII bytes.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The face index of `family` inside a font file (collections hold several).
std::optional<int> faceIndexOf(FT_Library library, const std::string& path, const std::string& family) {
    FT_Face probe = nullptr;
    // Index -1 makes FreeType report on the file without choosing a face; it is used here for
    // num_faces.
    if (FT_New_Face(library, path.c_str(), -1, &probe) != 0) return std::nullopt;
    const long count = probe->num_faces;
    FT_Done_Face(probe);
    for (long i = 0; i < count; ++i) {
        FT_Face f = nullptr;
        // A face that fails to open is skipped, so the others in the collection can still match.
        if (FT_New_Face(library, path.c_str(), i, &f) != 0) continue;
        const bool match = f->family_name && sameFamily(f->family_name, family);
        FT_Done_Face(f);
        if (match) return static_cast<int>(i);
    }
    return std::nullopt;
}

}  // namespace

const FontSource& fontSource(FontRole role) { return kSources[static_cast<int>(role)]; }

// ---- FontFace ----

FontFace::FontFace(FT_Library library, std::string path, int index, int id)
    : path_(std::move(path)), index_(index), id_(id) {
    if (FT_New_Face(library, path_.c_str(), index_, &ft_) != 0) {
        ft_ = nullptr;
        return;
    }
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(path_.c_str());
    if (!blob) return;
    hbFace_ = hb_face_create(blob, static_cast<unsigned>(index_));
    // Drops this function's reference; the HarfBuzz face holds its own, so the file data stays
    // until that face is destroyed.
    hb_blob_destroy(blob);
}

FontFace::~FontFace() {
    for (auto& [size, font] : hbFonts_) hb_font_destroy(font);
    if (hbFace_) hb_face_destroy(hbFace_);
    if (ft_) FT_Done_Face(ft_);
}

std::string FontFace::familyName() const { return ft_ && ft_->family_name ? ft_->family_name : ""; }

// Glyph 0 is the font's missing glyph, so 0 means "not covered", and is also the answer when the
// file did not load.
std::uint32_t FontFace::nominalGlyph(char32_t codepoint) const {
    return ft_ ? FT_Get_Char_Index(ft_, static_cast<FT_ULong>(codepoint)) : 0;
}

// Keeps one HarfBuzz font per pixel size, owned by this face and destroyed with it. The scale is
// in 64ths of a pixel, so positions keep fractions: at 32 px it is 2048.
hb_font_t* FontFace::shapingFont(int pixelSize) {
    for (auto& [size, font] : hbFonts_)
        if (size == pixelSize) return font;
    hb_font_t* font = hb_font_create(hbFace_);
    hb_font_set_scale(font, pixelSize * 64, pixelSize * 64);
    hbFonts_.emplace_back(pixelSize, font);
    return font;
}

// There is a single FreeType face, resized when the size differs from the last request. A pointer
// obtained for 20 px rasterises at 32 px after a call with 32, so ask again before rasterising at
// each size.
FT_Face FontFace::rasterFace(int pixelSize) {
    if (rasterSize_ != pixelSize) {
        FT_Set_Pixel_Sizes(ft_, 0, static_cast<FT_UInt>(pixelSize));
        rasterSize_ = pixelSize;
    }
    return ft_;
}

FontFace::Metrics FontFace::metrics(int pixelSize) {
    hb_font_extents_t e{};
    hb_font_get_h_extents(shapingFont(pixelSize), &e);
    // Back from 64ths to pixels: an ascender of 2240 becomes 35. Descenders below the baseline
    // come out negative.
    return {e.ascender / 64.0f, e.descender / 64.0f, e.line_gap / 64.0f};
}

// ---- FontLibrary ----

FontLibrary::FontLibrary(Search search) : search_(std::move(search)) {
    if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
}

FontLibrary::~FontLibrary() {
    // Faces go first: they belong to the FreeType library, and FT_Done_FreeType would release them
    // before their own destructors did.
    faces_.clear();
    if (library_) FT_Done_FreeType(library_);
    if (fontConfig_) FcConfigDestroy(static_cast<FcConfig*>(fontConfig_));
}

FontLibrary& FontLibrary::shared() {
    static FontLibrary library;
    return library;
}

// Returns the file and face index for a role. `problem` is filled only when fontconfig and the
// folders have both failed.
std::optional<std::pair<std::string, int>> FontLibrary::locate(FontRole role, bool bold, std::string& problem) {
    const FontSource& src = fontSource(role);
    const std::string file = bold ? src.boldFile : src.regularFile;

    // Loaded at the first search that needs it and then kept, as scanning the installed fonts is
    // slow.
    if (search_.useFontconfig && !fontConfig_) fontConfig_ = FcInitLoadConfigAndFonts();
    if (FcConfig* config = static_cast<FcConfig*>(fontConfig_)) {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(src.family));
        FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
        // FcFontMatch expects a pattern that has been through both substitutions, so they must
        // come before it.
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, pattern, &result);
        FcPatternDestroy(pattern);
        if (match) {
            // fontconfig always offers something; only the asked-for family will do.
            bool familyOk = false;
            FcChar8* name = nullptr;
            // A font can carry several family names, for instance in different languages; one
            // equal name is enough.
            for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
                if (sameFamily(reinterpret_cast<const char*>(name), src.family)) familyOk = true;
            int weight = 0;
            FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
            // Without a bold face fontconfig may offer a lighter one of the same family. Refusing
            // it lets the folders be tried, and after them the regular slot in face().
            const bool weightOk = !bold || weight >= FC_WEIGHT_BOLD;
            FcChar8* path = nullptr;
            int index = 0;
            std::optional<std::pair<std::string, int>> found;
            if (familyOk && weightOk && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
                FcPatternGetInteger(match, FC_INDEX, 0, &index);
                // The path is copied because it points into the match, which is destroyed just
                // below.
                found = std::make_pair(std::string(reinterpret_cast<const char*>(path)), index);
            }
            FcPatternDestroy(match);
            if (found) return found;
        }
    }
    // Debian's folders serve when the font cache has not seen the files yet.
    for (const std::string& dir : search_.folders) {
        const std::string path = dir + "/" + file;
        if (!std::filesystem::exists(path)) continue;
        if (auto index = faceIndexOf(library_, path, src.family)) return std::make_pair(path, *index);
    }
    problem = std::string("font \"") + src.family + "\" (" + file + ") is not installed: install the Debian package " +
              src.package + " (apt-get install " + src.package + ")";
    return std::nullopt;
}

// Each role and weight is looked up once. A failure is remembered as well, so a missing font costs
// one search and later calls return null at once.
FontFace* FontLibrary::load(FontRole role, bool bold) {
    Slot& slot = slots_[static_cast<int>(role)][bold ? 1 : 0];
    if (slot.tried) return slot.face;
    slot.tried = true;
    if (!library_) {
        slot.problem = "the FreeType library could not be initialised";
        return nullptr;
    }
    auto where = locate(role, bold, slot.problem);
    if (!where) return nullptr;
    // Different roles or weights can lead to the same file and index; they then share one face,
    // along with its cached sizes.
    for (auto& f : faces_)
        if (f->path() == where->first && f->index() == where->second) return slot.face = f.get();
    // The id is the position the face is about to take in faces_, which faceById relies on: faces
    // must not be removed or reordered.
    auto face = std::make_unique<FontFace>(library_, where->first, where->second, static_cast<int>(faces_.size()));
    if (!face->ok()) {
        slot.problem = "font file " + where->first + " could not be read: reinstall the Debian package " +
                       fontSource(role).package;
        return nullptr;
    }
    faces_.push_back(std::move(face));
    return slot.face = faces_.back().get();
}

// A missing bold falls back to regular without a log entry. A missing regular is logged once per
// role, so drawing text each frame does not flood the log.
FontFace* FontLibrary::face(FontRole role, bool bold) {
    if (bold)
        if (FontFace* f = load(role, true)) return f;
    FontFace* f = load(role, false);
    Slot& slot = slots_[static_cast<int>(role)][0];
    if (!f && !slot.problem.empty() && !slot.reported) {
        slot.reported = true;
        spdlog::error("interface text: {}", slot.problem);
    }
    return f;
}

std::string FontLibrary::missingMessage(FontRole role) {
    return face(role) ? "" : slots_[static_cast<int>(role)][0].problem;
}

FontFace* FontLibrary::faceById(int id) const {
    return id >= 0 && id < static_cast<int>(faces_.size()) ? faces_[static_cast<std::size_t>(id)].get() : nullptr;
}

// For CJK scripts the language outranks the script, as the same Han character is drawn differently
// by region: Han in "zh-TW" gives Traditional, in "zh" Simplified. The longer prefixes must be
// tested before plain "zh", which would catch them too. For other languages the script decides:
// Hangul in "en" gives Korean, Han gives Japanese.
FontRole FontLibrary::roleForScript(std::uint32_t hbScript, const std::string& language) {
    const auto script = static_cast<hb_script_t>(hbScript);
    if (script == HB_SCRIPT_ARABIC) return FontRole::Arabic;
    const bool han = script == HB_SCRIPT_HAN || script == HB_SCRIPT_HIRAGANA || script == HB_SCRIPT_KATAKANA ||
                     script == HB_SCRIPT_BOPOMOFO || script == HB_SCRIPT_HANGUL;
    if (!han) return FontRole::Latin;
    auto starts = [&](const char* prefix) { return language.rfind(prefix, 0) == 0; };
    if (starts("ja")) return FontRole::CjkJapanese;
    if (starts("ko")) return FontRole::CjkKorean;
    if (starts("zh-TW") || starts("zh-HK") || starts("zh-Hant") || starts("zh_TW") || starts("zh_HK"))
        return FontRole::CjkTraditional;
    if (starts("zh")) return FontRole::CjkSimplified;
    if (script == HB_SCRIPT_HANGUL) return FontRole::CjkKorean;
    if (script == HB_SCRIPT_BOPOMOFO) return FontRole::CjkTraditional;
    return FontRole::CjkJapanese;
}

// Tries the preferred role, then the general ones, and returns the first face that has the
// character. Roles may repeat in the list, which costs little because load() answers from its
// slots. The result is null only when none of these roles has a font.
FontFace* FontLibrary::faceFor(char32_t codepoint, FontRole preferred, bool bold, const std::string& language) {
    const FontRole cjk = roleForScript(HB_SCRIPT_HAN, language);
    const FontRole order[] = {preferred, FontRole::Latin, FontRole::Arabic, cjk, FontRole::CjkJapanese};
    FontFace* first = nullptr;
    for (FontRole role : order) {
        FontFace* f = face(role, bold);
        if (!f) continue;
        if (!first) first = f;
        if (f->covers(codepoint)) return f;
    }
    return first;  // nobody has it: the preferred face draws its missing-glyph box
}

}  // namespace engine
