#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Opaque library handles, so that users of the interface need no font headers.
struct FT_FaceRec_;
struct FT_LibraryRec_;
struct hb_face_t;
struct hb_font_t;

namespace engine {

// The typefaces the interface draws with: Noto from Debian's font packages, one
// family per group of scripts.
enum class FontRole {
    Latin,  // Latin, Cyrillic, Greek and everything not listed below
    Arabic,
    CjkJapanese,     // Han, kana
    CjkSimplified,   // Han for Chinese (simplified)
    CjkTraditional,  // Han for Chinese (traditional)
    CjkKorean,       // Hangul, Han for Korean
};
inline constexpr int kFontRoleCount = 6;

// Where a typeface is expected: its family name, file and Debian package.
struct FontSource {
    const char* family;
    const char* regularFile;
    const char* boldFile;
    const char* package;
};
const FontSource& fontSource(FontRole role);

// One loaded typeface (a file and a face index in it), with its FreeType face for
// rasterising and its HarfBuzz face for shaping.
class FontFace {
public:
    FontFace(FT_LibraryRec_* library, std::string path, int index, int id);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool ok() const { return ft_ != nullptr && hbFace_ != nullptr; }
    int id() const { return id_; }
    const std::string& path() const { return path_; }
    int index() const { return index_; }
    std::string familyName() const;

    // The face's own glyph for a code point (0 when it has none).
    std::uint32_t nominalGlyph(char32_t codepoint) const;
    bool covers(char32_t codepoint) const { return nominalGlyph(codepoint) != 0; }

    // A shaping font at this pixel size (positions in 26.6 fixed point).
    hb_font_t* shapingFont(int pixelSize);
    // FreeType face set to this pixel size, for rasterising.
    FT_FaceRec_* rasterFace(int pixelSize);

    struct Metrics {
        float ascender = 0, descender = 0, lineGap = 0;  // pixels; descender is negative
    };
    Metrics metrics(int pixelSize);

private:
    FT_FaceRec_* ft_ = nullptr;
    hb_face_t* hbFace_ = nullptr;
    std::vector<std::pair<int, hb_font_t*>> hbFonts_;
    std::string path_;
    int index_ = 0;
    int id_ = 0;
    int rasterSize_ = 0;
};

// Finds the Noto typefaces through fontconfig (falling back to Debian's install
// folders) and keeps them open. A missing typeface is reported once with the file
// and the Debian package that provides it; text then falls back to another face.
class FontLibrary {
public:
    struct Search {
        bool useFontconfig = true;
        // Folders tried after fontconfig (Debian's Noto folders by default).
        std::vector<std::string> folders = {"/usr/share/fonts/truetype/noto", "/usr/share/fonts/opentype/noto"};
    };

    FontLibrary() : FontLibrary(Search{}) {}
    explicit FontLibrary(Search search);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The library of this process (main thread only).
    static FontLibrary& shared();

    // The face for a role, or null when it is not installed. Bold falls back to
    // the regular face of the role.
    FontFace* face(FontRole role, bool bold = false);
    bool available(FontRole role) { return face(role) != nullptr; }
    // Why a role's face is missing ("" when it is there), naming file and package.
    std::string missingMessage(FontRole role);
    FontFace* faceById(int id) const;

    // The role that draws a code point best for a text in this language ("ja",
    // "zh-CN", "ko", ...; empty for no preference).
    static FontRole roleForScript(std::uint32_t hbScript, const std::string& language);
    // A face that has a glyph for this code point, trying `preferred` first; null
    // when no installed face has one.
    FontFace* faceFor(char32_t codepoint, FontRole preferred, bool bold, const std::string& language);

private:
    struct Slot {
        bool tried = false;
        bool reported = false;
        FontFace* face = nullptr;
        std::string problem;
    };
    FontFace* load(FontRole role, bool bold);
    std::optional<std::pair<std::string, int>> locate(FontRole role, bool bold, std::string& problem);

    Search search_;
    void* fontConfig_ = nullptr;  // FcConfig, loaded on the first search
    FT_LibraryRec_* library_ = nullptr;
    std::vector<std::unique_ptr<FontFace>> faces_;
    Slot slots_[kFontRoleCount][2];
};

}  // namespace engine
