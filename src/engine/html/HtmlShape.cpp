/*
 * Scans the markup once, from one '<' to the next, and refuses the page as soon as a limit is
 * passed. A stack of open tag names stands in for the tree: start tags push, closing tags pop, and
 * its size is the depth. Nothing is built or kept, so the result is only the verdict and, on
 * refusal, the error text. Each branch of the loop must move the position forward, or the scan
 * would not end.
 */
#include "engine/html/HtmlShape.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

namespace engine::html {

namespace {

// Expects a lower-case name, as do the two tests below; checkHtmlShape lowers each tag before
// asking.
bool isVoid(const std::string& tag) {
    static constexpr std::array<std::string_view, 16> kVoid{"area", "base", "br",    "col",   "embed",  "hr",
                                                            "img",  "input", "link", "meta",  "param",  "source",
                                                            "track", "wbr", "keygen", "basefont"};
    return std::find(kVoid.begin(), kVoid.end(), tag) != kVoid.end();
}

// Elements whose text is not markup: everything up to their closing tag is skipped.
bool isRawText(const std::string& tag) {
    return tag == "script" || tag == "style" || tag == "textarea" || tag == "title" || tag == "xmp" ||
           tag == "noscript" || tag == "iframe" || tag == "noembed" || tag == "noframes" || tag == "plaintext";
}

// Elements a new one of the same name closes (an unclosed <p> before the next <p>).
bool closesItsLike(const std::string& tag) {
    return tag == "p" || tag == "li" || tag == "dt" || tag == "dd" || tag == "option" || tag == "tr" ||
           tag == "td" || tag == "th";
}

// The cast matters: std::isalnum is undefined for negative values, which the bytes of UTF-8 text
// can be where char is signed.
bool nameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == ':'; }

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Position after the '>' closing the tag that starts at `from`, quotes respected.
std::size_t tagEnd(std::string_view html, std::size_t from) {
    char quote = 0;
    for (std::size_t i = from; i < html.size(); ++i) {
        const char c = html[i];
        // Inside quotes only the same quote character ends the value, so the '>' in title="a > b"
        // does not end the tag.
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i + 1;
        }
    }
    // A tag that is never closed swallows the rest of the page, which ends the caller's scan.
    return html.size();
}

}  // namespace

bool checkHtmlShape(std::string_view html, const HtmlLimits& limits, std::string& error) {
    if (html.size() > limits.maxBytes) {
        error = "the page is " + std::to_string(html.size()) + " bytes, more than " + std::to_string(limits.maxBytes);
        return false;
    }
    std::vector<std::string> open;
    int elements = 0;
    std::size_t i = 0;
    while ((i = html.find('<', i)) != std::string_view::npos) {
        if (html.substr(i, 4) == "<!--") {
            const std::size_t end = html.find("-->", i + 4);
            i = end == std::string_view::npos ? html.size() : end + 3;
            continue;
        }
        const bool closing = i + 1 < html.size() && html[i + 1] == '/';
        std::size_t n = i + (closing ? 2 : 1);
        const std::size_t nameStart = n;
        while (n < html.size() && nameChar(html[n])) ++n;
        if (n == nameStart) {  // "<!doctype", "<?xml", a lone "<": not an element
            const bool declaration = nameStart < html.size() && (html[nameStart] == '!' || html[nameStart] == '?');
            // A declaration is skipped to its '>', while a lone '<' is stepped over by one
            // character so that a tag right behind it is still found.
            i = declaration ? tagEnd(html, nameStart) : i + 1;
            continue;
        }
        const std::string tag = lower(html.substr(nameStart, n - nameStart));
        const std::size_t end = tagEnd(html, n);
        i = end;
        if (closing) {
            const auto it = std::find(open.rbegin(), open.rend(), tag);
            // Reverse iterators need the std::next before base() to land on the match itself. With
            // div, ul, li, b open, closing ul removes ul, li and b and leaves div. A closing tag
            // without a match changes nothing.
            if (it != open.rend()) open.erase(std::next(it).base(), open.end());
            continue;
        }
        // Void and raw text elements count here too, though they never reach the stack. Exactly
        // maxElements is still accepted.
        if (++elements > limits.maxElements) {
            error = "the page has more than " + std::to_string(limits.maxElements) + " elements";
            return false;
        }
        if (isRawText(tag)) {
            const std::string close = "</" + tag;
            std::size_t k = i;
            for (; k < html.size(); ++k) {
                if (html[k] != '<' || k + close.size() > html.size()) continue;
                if (lower(html.substr(k, close.size())) == close) break;
            }
            // Stops at the '<' of the closing tag, which the main loop then reads; as the raw
            // element was never pushed, that tag finds nothing of its own to close. Without a
            // closing tag the scan ends here.
            i = k;
            continue;
        }
        // A "/>" closes nothing in HTML but void elements, so it is not believed.
        if (isVoid(tag)) continue;
        // Looks only at the innermost element: li after an open li replaces it, but with li, b
        // open the new li nests and the depth becomes 3.
        if (closesItsLike(tag) && !open.empty() && open.back() == tag) open.pop_back();
        open.push_back(tag);
        // With a limit of 96, the 97th open element is refused.
        if (static_cast<int>(open.size()) > limits.maxDepth) {
            error = "the page nests elements more than " + std::to_string(limits.maxDepth) + " deep";
            return false;
        }
    }
    return true;
}

}  // namespace engine::html
