/*
 * Loads the achievement list from the resources and refuses it whole if one entry breaks a rule,
 * so callers see either a complete catalogue or an empty one. shipped() loads the text and hands
 * it to parse(), which checks each entry against its position in the list. That check lets idOf()
 * turn a number straight into an index, while find() searches by identifier.
 */
#include "social/AchievementCatalogue.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <set>

#include "engine/storage/BoundedJson.h"
#include "engine/storage/Resources.h"

namespace {

bool knownMeasure(const std::string& measure) {
    return std::ranges::find(AchievementCatalogue::kMeasures, std::string_view(measure)) !=
           std::end(AchievementCatalogue::kMeasures);
}

// Copies a member into `into` only when it is present with the expected JSON type, and otherwise
// returns false and leaves `into` as it was. Integers must be written as such: 3.0, true and "3"
// are refused.
template <typename T>
bool take(const nlohmann::json& entry, const char* member, T& into) {
    auto it = entry.find(member);
    if (it == entry.end()) return false;
    if constexpr (std::is_same_v<T, std::string>) {
        if (!it->is_string()) return false;
    } else {
        if (!it->is_number_integer()) return false;
    }
    into = it->get<T>();
    return true;
}

}  // namespace

const AchievementCatalogue& AchievementCatalogue::shipped() {
    // The static is initialised once, so a failed load is not tried again: the empty catalogue
    // then stays for the rest of the run.
    static const AchievementCatalogue catalogue = [] {
        auto text = engine::Resources::shared().loadText(kResource);
        std::string error = text.error;
        std::optional<AchievementCatalogue> parsed;
        // Loading and parsing share `error`, so the log line below reports whichever of the two
        // failed.
        if (error.empty()) parsed = parse(text.text, error);
        if (!parsed) {
            spdlog::error("achievements: {}", error);
            return AchievementCatalogue{};
        }
        return *parsed;
    }();
    return catalogue;
}

std::optional<AchievementCatalogue> AchievementCatalogue::parse(std::string_view text, std::string& error) {
    auto doc = engine::parseBoundedJson(text, error, 8);
    if (!doc) return std::nullopt;
    auto list = doc->is_object() ? doc->find("achievements") : doc->end();
    // The order of the tests matters: is_array() may only be reached once `list` is known to point
    // at a member.
    if (!doc->is_object() || list == doc->end() || !list->is_array())
        return error = "the catalogue must be an object with an \"achievements\" list", std::nullopt;
    AchievementCatalogue catalogue;
    std::set<std::string> ids;
    for (const auto& entry : *list) {
        AchievementEntry e;
        // Entries are stored only once accepted and the first refusal returns, so the size plus
        // one is the position of this entry: with two stored, "entry 3".
        const std::string where = "entry " + std::to_string(catalogue.entries_.size() + 1);
        if (!entry.is_object() || !take(entry, "number", e.number) || !take(entry, "id", e.id) ||
            !take(entry, "title", e.title) || !take(entry, "value", e.value))
            return error = where + " needs a number, an id, a title and a value", std::nullopt;
        if (e.number != static_cast<int>(catalogue.entries_.size()) + 1)
            return error = where + " is numbered " + std::to_string(e.number), std::nullopt;
        // insert() reports false in `second` when the identifier is already in the set.
        if (e.id.empty() || !ids.insert(e.id).second)
            return error = where + " has an empty or repeated id \"" + e.id + "\"", std::nullopt;
        // An entry without a measure is accepted with target 0; with one, the target must be above
        // zero because the progress percentage divides by it.
        if (take(entry, "measure", e.measure) &&
            (!knownMeasure(e.measure) || !take(entry, "target", e.target) || e.target <= 0))
            return error = where + " needs a known measure and a positive target", std::nullopt;
        catalogue.entries_.push_back(std::move(e));
    }
    if (catalogue.entries_.size() != kCount)
        return error = "the catalogue holds " + std::to_string(catalogue.entries_.size()) + " achievements, not " +
                       std::to_string(kCount),
               std::nullopt;
    return catalogue;
}

// The result points into the catalogue's own list, so it is valid only as long as that catalogue;
// nullptr means no such identifier.
const AchievementEntry* AchievementCatalogue::find(const std::string& id) const {
    auto it = std::ranges::find(entries_, id, &AchievementEntry::id);
    return it == entries_.end() ? nullptr : &*it;
}

std::string AchievementCatalogue::idOf(int number) const {
    if (number < 1 || number > static_cast<int>(entries_.size())) return {};
    return entries_[static_cast<std::size_t>(number - 1)].id;
}
