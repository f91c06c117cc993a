#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The studio's own small record, kept in "GameData.dat" in the data folder: whether
// the player has rated the game, and which cross-promotion mini-games have had all
// their icons downloaded, for which configuration version.
struct GameData {
    bool isRated = false;
    std::optional<std::vector<std::string>> miniMoregames;  // none until a list is stored
    int miniMoregamesVersion = 0;

    bool operator==(const GameData&) const = default;
};

// The two stored forms of the record.
//
// The file holds it the way the phone build's .NET binary serializer writes a class
// named GameData with these three members (record stream with header, library,
// class record with member types, the list as a List<string> object with its string
// array, end). The reader takes exactly that record: any library name, the list as a
// List<string> or a plain string array, members in any order, and nothing else; it
// bounds every length and count, so a damaged or hostile file is refused, never
// trusted.
//
// The text form is JSON with one member per field ("isRated", "miniMoregames",
// "miniMoregamesVersion"); other members are ignored. The cloud copy uses it.
namespace gamedata {

inline constexpr std::size_t kMaxFileBytes = 1 << 20;
inline constexpr std::size_t kMaxListEntries = 4096;
inline constexpr std::size_t kMaxTextBytes = 4096;

std::optional<GameData> readBinary(std::string_view bytes, std::string& error);
std::string writeBinary(const GameData& data);

std::string toJson(const GameData& data);
std::optional<GameData> fromJson(std::string_view text, std::string& error);

}  // namespace gamedata
