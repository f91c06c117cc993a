/*
 * Turns UTF-8 text into positioned glyphs, with y pointing up and the origin at the box's
 * bottom-left. The text is decoded and split at line feeds; each paragraph is cut into runs of one
 * direction, script and face, shaped with HarfBuzz, broken into lines and put into display order.
 * The lines are first built around their own left edge and baseline, because the line height is
 * known only after all paragraphs have added their faces to the shared metrics. A last pass then
 * aligns the lines in the box and drops those that fall below it when truncation is on.
 */
#include "engine/ui/text/TextLayout.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/text/FontLibrary.h"
#include "engine/ui/text/Utf8.h"

namespace engine {

namespace {

// A stretch of the paragraph that can be shaped in one HarfBuzz call; end is exclusive.
struct Run {
    int start = 0, end = 0;  // code point indices in the paragraph
    int level = 0;
    hb_script_t script = HB_SCRIPT_LATIN;
    FontFace* face = nullptr;
};

// One glyph as shaping returned it, converted to pixels. Several glyphs can share a cluster, and a
// ligature has one cluster for several characters.
struct Shaped {
    std::uint32_t glyphId;
    int cluster;  // code point index in the paragraph
    float advance, offsetX, offsetY;
};

struct Line {
    std::vector<LaidOutGlyph> glyphs;  // x from the line's left edge, y 0 on the baseline
    float width = 0;
    bool rightToLeftParagraph = false;
};

// These characters may hang past the box edge and are trimmed where a line wraps. The no-break
// space U+00A0 is left out on purpose of both rules: it counts as an ordinary character here.
bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Scripts written without spaces, where a line may break between characters. Hangul is not among
// them, so Korean text wraps at its spaces.
bool isCjkScript(hb_script_t s) {
    return s == HB_SCRIPT_HAN || s == HB_SCRIPT_HIRAGANA || s == HB_SCRIPT_KATAKANA || s == HB_SCRIPT_BOPOMOFO;
}

// Punctuation that must not start a line (it belongs to the word before it).
bool noBreakBefore(char32_t c) {
    static constexpr char32_t kList[] = {U'.',   U',',   U'!',   U'?',   U';',   U':',   U')',   U']',   U'}',   0x3001,
                                         0x3002, 0xFF0C, 0xFF0E, 0xFF01, 0xFF1F, 0xFF09, 0x300D, 0x300F, 0x3011, 0x3015,
                                         0x3009, 0x300B, 0x30FC, 0x30FB, 0xFF1A, 0xFF1B, 0x060C, 0x061F};
    return std::find(std::begin(kList), std::end(kList), c) != std::end(kList);
}

bool isCommonScript(hb_script_t s) {
    return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
}

// Every character gets a concrete script: punctuation, digits and spaces take the
// script of the text around them so that they shape with their neighbours.
std::vector<hb_script_t> resolveScripts(const std::vector<char32_t>& cps) {
    hb_unicode_funcs_t* uf = hb_unicode_funcs_get_default();
    std::vector<hb_script_t> out(cps.size());
    // Common characters at the start have nothing before them, so they take the first concrete
    // script found further on. In "(abc" the bracket becomes Latin; text of digits alone stays
    // Latin by default.
    hb_script_t first = HB_SCRIPT_LATIN;
    for (char32_t c : cps) {
        const hb_script_t s = hb_unicode_script(uf, c);
        if (!isCommonScript(s)) {
            first = s;
            break;
        }
    }
    hb_script_t current = first;
    for (std::size_t i = 0; i < cps.size(); ++i) {
        const hb_script_t s = hb_unicode_script(uf, cps[i]);
        if (!isCommonScript(s)) current = s;
        out[i] = current;
    }
    return out;
}

// The embedding level of every character; `rightToLeft` says whether the paragraph
// as a whole runs right to left.
std::vector<int> bidiLevels(const std::vector<char32_t>& cps, TextDirection direction, bool& rightToLeft) {
    const int n = static_cast<int>(cps.size());
    rightToLeft = direction == TextDirection::RightToLeft;
    // These levels are the answer for empty text and also when FriBidi fails: the whole paragraph
    // runs one way, and right to left only if the style asked for it.
    std::vector<int> out(cps.size(), rightToLeft ? 1 : 0);
    if (n == 0) return out;
    std::vector<FriBidiChar> str(cps.begin(), cps.end());
    std::vector<FriBidiCharType> types(cps.size());
    std::vector<FriBidiBracketType> brackets(cps.size());
    std::vector<FriBidiLevel> levels(cps.size());
    fribidi_get_bidi_types(str.data(), n, types.data());
    fribidi_get_bracket_types(str.data(), n, types.data(), brackets.data());
    // FRIBIDI_PAR_ON lets the first strong character decide. The call below writes the resolved
    // direction back into base, which is why rightToLeft is read from it afterwards.
    FriBidiParType base = direction == TextDirection::LeftToRight   ? FRIBIDI_PAR_LTR
                          : direction == TextDirection::RightToLeft ? FRIBIDI_PAR_RTL
                                                                    : FRIBIDI_PAR_ON;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, levels.data()) == 0) return out;
    rightToLeft = FRIBIDI_IS_RTL(base);
    for (std::size_t i = 0; i < cps.size(); ++i) out[i] = levels[i];
    return out;
}

std::vector<Shaped> shapeRun(const std::vector<char32_t>& cps, const Run& run, int pixelSize, const TextStyle& style,
                             hb_buffer_t* buffer) {
    // The same buffer serves every run and still holds the previous run's glyphs; HarfBuzz accepts
    // new code points only after it is cleared.
    hb_buffer_clear_contents(buffer);
    // The whole paragraph goes in as context so that letters join across run edges.
    static_assert(sizeof(char32_t) == sizeof(hb_codepoint_t));
    // Only start to end is shaped, but clusters are numbered from the beginning of the paragraph,
    // so they index cps directly.
    hb_buffer_add_codepoints(buffer, reinterpret_cast<const hb_codepoint_t*>(cps.data()), static_cast<int>(cps.size()),
                             static_cast<unsigned>(run.start), run.end - run.start);
    // Odd embedding levels run right to left. HarfBuzz returns such glyphs already in
    // left-to-right display order.
    hb_buffer_set_direction(buffer, (run.level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, run.script);
    // The language can select regional glyph forms in a font; without one the process locale
    // decides.
    if (!style.language.empty())
        hb_buffer_set_language(buffer, hb_language_from_string(style.language.c_str(), -1));
    else
        hb_buffer_set_language(buffer, hb_language_get_default());
    hb_shape(run.face->shapingFont(pixelSize), buffer, nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    std::vector<Shaped> out;
    out.reserve(count);
    // Positions arrive in 26.6 fixed point, so an advance of 640 is 10 pixels.
    for (unsigned i = 0; i < count; ++i)
        out.push_back({info[i].codepoint, static_cast<int>(info[i].cluster), pos[i].x_advance / 64.0f,
                       pos[i].x_offset / 64.0f, pos[i].y_offset / 64.0f});
    return out;
}

// Reverses runs of rising levels so that the line reads in display order.
std::vector<int> visualOrder(const std::vector<int>& levels) {
    std::vector<int> order(levels.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    if (levels.empty()) return order;
    const int highest = *std::max_element(levels.begin(), levels.end());
    // With no odd level this stays above the highest level, the loop below does not run and the
    // logical order is kept.
    int lowestOdd = highest + 1;
    for (int l : levels)
        if (l & 1) lowestOdd = std::min(lowestOdd, l);
    for (int level = highest; level >= lowestOdd; --level) {
        std::size_t i = 0;
        while (i < order.size()) {
            if (levels[static_cast<std::size_t>(order[i])] >= level) {
                std::size_t j = i;
                while (j < order.size() && levels[static_cast<std::size_t>(order[j])] >= level) ++j;
                std::reverse(order.begin() + static_cast<long>(i), order.begin() + static_cast<long>(j));
                i = j;
            } else {
                ++i;
            }
        }
    }
    return order;
}

// The extremes over all faces used. Descenders are negative, so the deepest one is the minimum.
struct Metrics {
    float ascender = 0, descender = 0, lineGap = 0;
    void include(const FontFace::Metrics& m) {
        ascender = std::max(ascender, m.ascender);
        descender = std::min(descender, m.descender);
        lineGap = std::max(lineGap, m.lineGap);
    }
};

// Lays out one paragraph (no line feeds inside) into one or more lines.
void layoutParagraph(FontLibrary& fonts, const std::vector<DecodedChar>& chars, std::size_t first, std::size_t last,
                     const TextStyle& style, const TextBox& box, int pixelSize, hb_buffer_t* buffer, Metrics& metrics,
                     std::vector<Line>& lines) {
    std::vector<char32_t> cps;
    for (std::size_t i = first; i < last; ++i) cps.push_back(chars[i].codepoint);
    const int n = static_cast<int>(cps.size());
    // A blank paragraph still yields a line, so that it takes up height.
    if (n == 0) {
        lines.emplace_back();
        return;
    }
    bool rightToLeft = false;
    const std::vector<int> levels = bidiLevels(cps, style.direction, rightToLeft);
    const std::vector<hb_script_t> scripts = resolveScripts(cps);

    // Runs of one level, one script and one face.
    std::vector<Run> runs;
    hb_unicode_funcs_t* uf = hb_unicode_funcs_get_default();
    FontFace* previous = nullptr;
    for (int i = 0; i < n; ++i) {
        const auto si = static_cast<std::size_t>(i);
        FontFace* face = nullptr;
        // Marks and spaces stay with the face before them when it can draw them.
        if (previous && isCommonScript(hb_unicode_script(uf, cps[si])) && previous->covers(cps[si])) face = previous;
        // A font set in the style replaces the role derived from script and language, but faceFor
        // may still return another face when the preferred one lacks the glyph.
        if (!face)
            face = fonts.faceFor(cps[si], style.font.value_or(FontLibrary::roleForScript(scripts[si], style.language)),
                                 style.bold, style.language);
        if (!face) return;  // no font at all; the caller reports it
        previous = face;
        if (runs.empty() || runs.back().level != levels[si] || runs.back().script != scripts[si] ||
            runs.back().face != face) {
            runs.push_back({i, i + 1, levels[si], scripts[si], face});
            // A taller fallback face raises the line height of the whole text, not just of the
            // line it appears on.
            metrics.include(face->metrics(pixelSize));
        } else {
            runs.back().end = i + 1;
        }
    }

    std::vector<std::vector<Shaped>> shaped;
    // Each cluster's full advance is stored at its first character. For an "fi" ligature at index
    // 0, advance[0] holds the whole width, advance[1] stays 0 and clusterStart[1] stays false, so
    // the pair cannot be split.
    std::vector<float> advance(cps.size(), 0.0f);
    std::vector<bool> clusterStart(cps.size(), false);
    for (const Run& run : runs) {
        shaped.push_back(shapeRun(cps, run, pixelSize, style, buffer));
        for (const Shaped& g : shaped.back()) {
            advance[static_cast<std::size_t>(g.cluster)] += g.advance;
            clusterStart[static_cast<std::size_t>(g.cluster)] = true;
        }
    }

    // Needs i of at least 1, since it looks at the character before. A break never falls before a
    // space, so spaces stay at the end of the line they follow; a break after a space is allowed
    // whatever comes next, and the punctuation list matters only between unspaced CJK characters.
    auto canBreakBefore = [&](int i) {
        const auto si = static_cast<std::size_t>(i);
        if (!clusterStart[si] || isSpace(cps[si])) return false;
        if (isSpace(cps[si - 1])) return true;
        // The range U+3000 to U+30FF adds CJK punctuation and kana marks whose resolved script may
        // come from neighbouring text in another script.
        const bool cjkHere = isCjkScript(scripts[si]) || (cps[si] >= 0x3000 && cps[si] <= 0x30FF);
        const bool cjkBefore = isCjkScript(scripts[si - 1]) || (cps[si - 1] >= 0x3000 && cps[si - 1] <= 0x30FF);
        return (cjkHere || cjkBefore) && !noBreakBefore(cps[si]);
    };

    const bool wrap = box.wrap && box.width > 0;
    int start = 0;
    while (start < n) {
        int end = n;
        if (wrap) {
            float width = 0;
            int lastBreak = -1;
            for (int i = start; i < n; ++i) {
                if (i > start && canBreakBefore(i)) lastBreak = i;
                const float w = advance[static_cast<std::size_t>(i)];
                // The first character is always accepted, which guarantees progress in a box
                // narrower than one glyph. The 0.01 absorbs rounding in the summed advances. With
                // 10-pixel advances and a width of 50, "aaa bbb" overflows at the second b and
                // breaks at index 4, after the space.
                if (i > start && !isSpace(cps[static_cast<std::size_t>(i)]) && width + w > box.width + 0.01f &&
                    clusterStart[static_cast<std::size_t>(i)]) {
                    // Without an earlier break opportunity the word is cut right here.
                    end = lastBreak > start ? lastBreak : i;
                    break;
                }
                width += w;
            }
        }
        // Trailing spaces are left out of a wrapped line so that they don't shift its alignment;
        // the paragraph's last line keeps them.
        int visibleEnd = end;
        while (visibleEnd > start && isSpace(cps[static_cast<std::size_t>(visibleEnd - 1)]) && end < n) --visibleEnd;

        // The pieces of runs on this line, in display order.
        std::vector<int> pieceRuns, pieceLevels;
        // A run that spans a line break contributes a piece to each line. Reordering has to happen
        // per line, after breaking, because display order depends on which pieces share the line.
        for (std::size_t r = 0; r < runs.size(); ++r)
            if (runs[r].start < visibleEnd && runs[r].end > start) {
                pieceRuns.push_back(static_cast<int>(r));
                pieceLevels.push_back(runs[r].level);
            }
        Line line;
        line.rightToLeftParagraph = rightToLeft;
        float pen = 0;
        for (int k : visualOrder(pieceLevels)) {
            const auto r = static_cast<std::size_t>(pieceRuns[static_cast<std::size_t>(k)]);
            for (const Shaped& g : shaped[r]) {
                // The run was shaped once as a whole; this picks out the glyphs that belong to the
                // current line.
                if (g.cluster < start || g.cluster >= visibleEnd) continue;
                LaidOutGlyph out;
                out.glyphId = g.glyphId;
                out.face = runs[r].face->id();
                // Clusters leave here as byte offsets into the original UTF-8 text, not as
                // character indices.
                out.cluster = chars[first + static_cast<std::size_t>(g.cluster)].byteOffset;
                // The offset moves this glyph alone; the pen advances without it, so marks don't
                // push later glyphs aside.
                out.x = pen + g.offsetX;
                out.y = g.offsetY;
                out.advance = g.advance;
                out.rightToLeft = (runs[r].level & 1) != 0;
                line.glyphs.push_back(out);
                pen += g.advance;
            }
        }
        line.width = pen;
        lines.push_back(std::move(line));
        start = end;
    }
}

}  // namespace

TextLayoutResult layoutText(FontLibrary& fonts, std::string_view utf8, const TextStyle& style, const TextBox& box) {
    TextLayoutResult result;
    // A size of zero or less gives an empty result with no problem reported.
    const int pixelSize = std::clamp(style.pixelSize, 0, 4096);
    result.pixelSize = pixelSize;
    if (pixelSize == 0) return result;
    FontFace* primary = fonts.face(FontRole::Latin, style.bold);
    // Checked before the empty-text return, so a missing typeface is reported even for empty text.
    if (!primary) result.problems.push_back(fonts.missingMessage(FontRole::Latin));
    if (utf8.empty()) return result;

    const std::vector<DecodedChar> chars = decodeUtf8(utf8);
    Metrics metrics;
    // The Latin face counts even if no character uses it, which gives blank lines a height and
    // keeps line spacing steady between scripts.
    if (primary) metrics.include(primary->metrics(pixelSize));
    std::vector<Line> lines;
    hb_buffer_t* buffer = hb_buffer_create();
    std::size_t first = 0;
    // Runs one step past the end to close the last paragraph. "a\n" therefore gives two lines, the
    // second one empty.
    for (std::size_t i = 0; i <= chars.size(); ++i) {
        if (i < chars.size() && chars[i].codepoint != U'\n') continue;
        std::size_t last = i;
        // Drops the carriage return of a CRLF line ending.
        if (last > first && chars[last - 1].codepoint == U'\r') --last;
        layoutParagraph(fonts, chars, first, last, style, box, pixelSize, buffer, metrics, lines);
        first = i + 1;
    }
    hb_buffer_destroy(buffer);
    // Both are still zero when no face contributed any metrics, so there is no line height to work
    // with.
    if (metrics.ascender == 0 && metrics.descender == 0) {
        result.problems.push_back("no font can draw this text");
        return result;
    }

    // Ascender 15, descender -4 and gap 1 at spacing 1 give 20 pixels per line.
    const float lineHeight = (metrics.ascender - metrics.descender + metrics.lineGap) * style.lineSpacing;
    float widest = 0;
    for (auto& l : lines) widest = std::max(widest, l.width);
    const float contentHeight = lineHeight * static_cast<float>(lines.size());
    // A box size of zero or less means fitting the box to the text.
    result.boxWidth = box.width > 0 ? box.width : widest;
    result.boxHeight = box.height > 0 ? box.height : contentHeight;

    const int boxColumn = static_cast<int>(box.alignment) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(box.alignment) / 3;        // 0 upper, 1 middle, 2 lower
    // The top edge of the text block, measured up from the box bottom. For 60 pixels of text in a
    // box of 100 it is 100, 80 or 60 for upper, middle and lower.
    const float top = row == 0   ? result.boxHeight
                      : row == 1 ? (result.boxHeight + contentHeight) * 0.5f
                                 : contentHeight;
    int kept = 0;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const float baseline = top - metrics.ascender - lineHeight * static_cast<float>(li);
        // Baselines fall with each line, so the first one whose descender drops more than half a
        // pixel below the box ends the text. With the metrics above and a 50-pixel box aligned to
        // the top, baselines are 35, 15 and -5, and the third line is dropped.
        if (box.truncateVertically && box.height > 0 && baseline + metrics.descender < -0.5f) break;
        const Line& l = lines[li];
        // In a right-to-left paragraph left and right swap, while centre stays 1.
        const int column = box.alignToParagraphStart && l.rightToLeftParagraph ? 2 - boxColumn : boxColumn;
        // A line wider than the box gets a negative x0 when centred or right-aligned: 140 pixels
        // centred in 100 starts at -20.
        const float x0 = column == 0   ? 0.0f
                         : column == 1 ? (result.boxWidth - l.width) * 0.5f
                                       : result.boxWidth - l.width;
        for (LaidOutGlyph g : l.glyphs) {
            g.x += x0;
            g.y += baseline;
            g.line = static_cast<int>(li);
            result.glyphs.push_back(g);
        }
        result.width = std::max(result.width, l.width);
        ++kept;
    }
    // Line count, width and height cover the kept lines, whereas the box size was taken from all
    // of them.
    result.lineCount = kept;
    result.height = lineHeight * static_cast<float>(kept);
    return result;
}

}  // namespace engine
