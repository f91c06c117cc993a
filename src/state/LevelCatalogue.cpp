/*
 * Turns a parsed catalogue document into typed level entries, or into the reason it's refused.
 * checkLevelCatalogue() checks the root element and its declared level count, then walks the
 * "leveldata" children in order, reading four integers through readInt() and the station times
 * through readStationTimes(). The first problem ends the check, so one message comes back. `ok` is
 * set to true at the very end; until then the result may hold some levels already read, so callers
 * must test `ok` before using them.
 */
#include "state/LevelCatalogue.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <pugixml.hpp>
#include <string_view>

namespace {

// Accepts text only if the whole of it is one decimal int. from_chars() skips no spaces and takes
// no plus sign, so " 5" and "+5" fail; "12a" fails because parsing stops before the end, and
// "3000000000" because it overflows int. A minus sign is accepted, so callers check the range
// themselves.
std::optional<int> parseDecimal(std::string_view text) {
    int value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto [end, ec] = std::from_chars(first, last, value);
    if (text.empty() || ec != std::errc() || end != last) return std::nullopt;
    return value;
}

std::string describe(int level, const char* attribute) {
    return "level " + std::to_string(level) + " attribute \"" + attribute + "\"";
}

// Reads one integer attribute, or explains why it cannot.
std::optional<int> readInt(const pugi::xml_node& node, const char* name, int level, int minimum, int maximum,
                           std::string& error) {
    pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) {
        error = describe(level, name) + " is missing";
        return std::nullopt;
    }
    auto value = parseDecimal(attribute.value());
    if (!value) {
        error = describe(level, name) + " is not a whole number: \"" + attribute.value() + "\"";
        return std::nullopt;
    }
    if (*value < minimum) {
        error = describe(level, name) + " is " + std::to_string(*value) + ", below " + std::to_string(minimum);
        return std::nullopt;
    }
    if (*value > maximum) {
        error = describe(level, name) + " is " + std::to_string(*value) + ", above " + std::to_string(maximum);
        return std::nullopt;
    }
    return value;
}

// Splits the times at underscores and checks them against entry.numStop, which must be set
// already. "30_45_60" gives 30, 45 and 60.
bool readStationTimes(const pugi::xml_node& node, int level, LevelCatalogueEntry& entry, std::string& error) {
    pugi::xml_attribute attribute = node.attribute("stationtime");
    if (!attribute) {
        error = describe(level, "stationtime") + " is missing";
        return false;
    }
    std::string_view text = attribute.value();
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('_', start);
        std::string_view piece = text.substr(start, end == std::string_view::npos ? text.size() - start : end - start);
        auto value = parseDecimal(piece);
        // An empty piece isn't a number, so "30__45" and a trailing underscore as in "30_" are
        // refused too.
        if (!value || *value < 1) {
            error = describe(level, "stationtime") + " holds \"" + std::string(piece) +
                    "\", not a positive number of seconds";
            return false;
        }
        entry.stationTimes.push_back(*value);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    // Extra times are allowed and stay in the entry; only too few are an error, since readers
    // index up to numStop.
    if (static_cast<int>(entry.stationTimes.size()) < entry.numStop) {
        error = describe(level, "stationtime") + " has " + std::to_string(entry.stationTimes.size()) + " times for " +
                std::to_string(entry.numStop) + " stops";
        return false;
    }
    // Summed in 64 bits so that the sum itself can't overflow before it's compared with int. Only
    // the first numStop times count, the same ones GetMyLeveldata() adds up.
    std::int64_t total = 0;
    for (int i = 0; i < entry.numStop; ++i) total += entry.stationTimes[i];
    if (total > std::numeric_limits<int>::max()) {
        error = describe(level, "stationtime") + " adds up to more seconds than a level clock can hold";
        return false;
    }
    return true;
}

}  // namespace

LevelCatalogueCheck checkLevelCatalogue(const pugi::xml_document& document, int mostLevels) {
    LevelCatalogueCheck out;
    pugi::xml_node root = document.document_element();
    if (!root) {
        out.error = "the document has no root element";
        return out;
    }
    if (std::string_view(root.name()) != "tsleveldata") {
        out.error = "the root element is \"" + std::string(root.name()) + "\", not \"tsleveldata\"";
        return out;
    }
    pugi::xml_attribute declared = root.attribute("totallevels");
    // A missing attribute and a malformed one both end up empty here; `declared` tells them apart
    // for the message.
    auto totalLevels = declared ? parseDecimal(declared.value()) : std::nullopt;
    if (!totalLevels || *totalLevels < 1) {
        out.error = declared
                        ? "\"totallevels\" is not a positive whole number: \"" + std::string(declared.value()) + "\""
                        : std::string("\"totallevels\" is missing");
        return out;
    }
    if (*totalLevels > mostLevels) {
        out.error = "\"totallevels\" declares " + std::to_string(*totalLevels) + " levels, more than the game's " +
                    std::to_string(mostLevels);
        return out;
    }

    constexpr int kNoLimit = std::numeric_limits<int>::max();
    int level = 0;
    for (pugi::xml_node node : root.children("leveldata")) {
        // The level number is raised before use, so messages count from 1. The cap is tested
        // before the node is read, so the walk stops at the first level too many.
        if (++level > mostLevels) {
            out.error = "the catalogue holds more than " + std::to_string(mostLevels) + " levels, the game's number";
            return out;
        }
        LevelCatalogueEntry entry;
        // Each read runs only if the one before it succeeded, which keeps the first error from
        // being overwritten. A value in themeNum therefore proves that all four are present, and
        // the single test below is enough.
        auto numStop = readInt(node, "numStop", level, 1, kNoLimit, out.error);
        auto maxrewards = numStop ? readInt(node, "maxrewards", level, 0, kLargestReward, out.error) : std::nullopt;
        auto xptoearn = maxrewards ? readInt(node, "xptoearn", level, 0, kLargestReward, out.error) : std::nullopt;
        auto themeNum = xptoearn ? readInt(node, "themeNum", level, 0, kNoLimit, out.error) : std::nullopt;
        if (!themeNum) return out;
        entry.numStop = *numStop;
        entry.maxrewards = *maxrewards;
        entry.xptoearn = *xptoearn;
        entry.themeNum = *themeNum;
        if (!readStationTimes(node, level, entry, out.error)) return out;
        out.catalogue.levels.push_back(std::move(entry));
    }
    // Catches a catalogue with levels lost or added: 50 declared but 49 found is refused. Children
    // with other element names aren't counted.
    if (level != *totalLevels) {
        out.error = "\"totallevels\" declares " + std::to_string(*totalLevels) + " levels but the catalogue holds " +
                    std::to_string(level);
        return out;
    }
    out.catalogue.totalLevels = *totalLevels;
    out.ok = true;
    return out;
}
