#pragma once

#include <string>

// Percent-encodes everything but the unreserved characters (A-Z a-z 0-9 - . _ ~), so
// a text cannot end a parameter or start another inside an address.
std::string urlEncode(const std::string& text);

// `pattern` with every "{name}" replaced by `value`, URL-encoded.
std::string fillPattern(const std::string& pattern, const std::string& name, const std::string& value);

// Where the store addresses the game uses lead on a PC: the store page patterns with
// "{id}" for a package id or a publisher.
struct StorePages {
    std::string app;        // e.g. ".../details?id={id}"
    std::string publisher;  // e.g. ".../developer?id={id}"
};

// The address a PC opens for `url`: "market://details?id=X" becomes the app page of X,
// "market://search?q=pub:X" the publisher page of X, http(s) stays; anything else
// (other schemes, a market address of another form) gives "".
std::string desktopAddress(const std::string& url, const StorePages& pages);
