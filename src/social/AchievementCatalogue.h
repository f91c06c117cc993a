#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The game's thirty achievements, as shipped in assets/social/achievements.json:
// for each its number (the dispatcher's 1 to 30), the identifier the game service
// knows it by, its title (a key of the game's language table, "{0}" standing for
// `value`), and, for those that grow with play, what measures them and the count
// that unlocks them.
struct AchievementEntry {
    int number = 0;
    std::string id;
    std::string title;
    int value = 0;
    std::string measure;  // empty: unlocked by one moment of play only
    int target = 0;
};

class AchievementCatalogue {
public:
    static constexpr const char* kResource = "social/achievements";
    static constexpr int kCount = 30;
    // The measures a catalogue may name.
    static constexpr std::string_view kMeasures[] = {"unlocked_levels", "trains_bought",   "trains_owned",
                                                     "stars",           "levels_finished", "coins"};

    // The shipped catalogue, read once; an unreadable one is logged and empty.
    static const AchievementCatalogue& shipped();
    // Exactly kCount entries numbered 1 to kCount with distinct identifiers, known
    // measures and positive targets; anything else is refused with `error`.
    static std::optional<AchievementCatalogue> parse(std::string_view text, std::string& error);

    const std::vector<AchievementEntry>& entries() const { return entries_; }
    const AchievementEntry* find(const std::string& id) const;
    // The identifier of achievement `number` (1 to kCount), "" for any other.
    std::string idOf(int number) const;

private:
    std::vector<AchievementEntry> entries_;
};
