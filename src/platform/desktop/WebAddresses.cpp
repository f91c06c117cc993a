/*
 * Turns an address the game wants to open into one a desktop browser can take, or into an empty
 * string when it is refused. The two store forms are rewritten through the page patterns with
 * their id percent-encoded, and other addresses pass through unchanged. Whatever comes out,
 * rewritten or not, must then pass the same checks for control characters and for an http or https
 * scheme.
 */
#include "platform/desktop/WebAddresses.h"

namespace {

// compare() stops at the end of `s`, so a text shorter than the prefix simply does not match.
bool startsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

bool isHttp(const std::string& url) {
    for (const char* scheme : {"http://", "https://"}) {
        const std::string s = scheme;
        if (url.size() > s.size() && startsWith(url, s) && url[s.size()] != '/') return true;
    }
    return false;
}

}  // namespace

std::string urlEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so bytes above 127 give valid table indexes below: byte 0xC3 becomes "%C3", from
    // 12 and 3. Text in UTF-8 is encoded byte by byte.
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string fillPattern(const std::string& pattern, const std::string& name, const std::string& value) {
    const std::string key = "{" + name + "}";
    const std::string encoded = urlEncode(value);
    std::string out;
    std::size_t from = 0;
    // Only the pattern is searched, never the inserted value. With "a={id}&b={id}" and "x y" the
    // result is "a=x%20y&b=x%20y".
    for (std::size_t at; (at = pattern.find(key, from)) != std::string::npos; from = at + key.size())
        out += pattern.substr(from, at - from) + encoded;
    // Adds what follows the last key; a pattern without the key comes back unchanged.
    return out + pattern.substr(from);
}

std::string desktopAddress(const std::string& url, const StorePages& pages) {
    const std::string details = "market://details?id=";
    const std::string publisher = "market://search?q=pub:";
    std::string out;
    if (startsWith(url, details) && url.size() > details.size())
        out = fillPattern(pages.app, "id", url.substr(details.size()));
    else if (startsWith(url, publisher) && url.size() > publisher.size())
        out = fillPattern(pages.publisher, "id", url.substr(publisher.size()));
    else
        out = url;
    // Control characters never reach the opener, even inside an http address.
    for (unsigned char c : out)
        if (c < 0x20 || c == 0x7f) return "";
    // A store address with nothing after its prefix was not rewritten above, so it still starts
    // with "market:" and is refused here.
    return isHttp(out) ? out : "";
}
