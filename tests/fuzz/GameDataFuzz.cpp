// The studio's game data file: the bytes are read as "GameData.dat". A record or an
// error, never both; an accepted record keeps its bounds, is written back in a form
// that reads as the same record, and its text form reads back the same as well.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "services/GameData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto record = gamedata::readBinary(bytes, error);
    FUZZ_CHECK(record.has_value() == error.empty());
    if (!record) return 0;
    if (record->miniMoregames) {
        FUZZ_CHECK(record->miniMoregames->size() <= gamedata::kMaxListEntries);
        for (const auto& s : *record->miniMoregames) FUZZ_CHECK(s.size() <= gamedata::kMaxTextBytes);
    }
    std::string again;
    const auto rewritten = gamedata::readBinary(gamedata::writeBinary(*record), again);
    FUZZ_CHECK(rewritten && *rewritten == *record);
    const auto text = gamedata::fromJson(gamedata::toJson(*record), again);
    FUZZ_CHECK(text && *text == *record);
    return 0;
}
