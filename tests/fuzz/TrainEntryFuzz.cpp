// Train entries: any bytes as a train's JSON record. The reader either returns an
// entry that holds its promised ranges or names the entry in its error.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "simulation/TrainEntry.h"

// Passes the input bytes unchanged to parseTrainEntry, then checks the outcome in two stages:
// first that the entry and the error agree, then, when an entry came back, that its fields lie in
// their ranges. A refused input ends early, since there is no entry to look into.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Starts non-empty on purpose: a parse that succeeds without clearing the error fails the next
    // check.
    std::string error = "left over from an earlier entry";
    const auto entry = parseTrainEntry(text, "fuzz.json", error);
    FUZZ_CHECK(entry.has_value() == error.empty());
    if (!entry) {
        // With position 0, rfind can match only at the start, so this tests for a prefix.
        FUZZ_CHECK(error.rfind("fuzz.json: ", 0) == 0);
        return 0;
    }
    const TrainEntry& t = *entry;
    FUZZ_CHECK(!t.name.empty());
    FUZZ_CHECK(t.style == "steam" || t.style == "diesel" || t.style == "electric" || t.style == "solar");
    for (const TrainEntry::Vehicle& v : {t.engine, t.car})
        FUZZ_CHECK(v.length >= 2.0f && v.length <= 40.0f && v.mass >= 100.0f && v.mass <= 200000.0f);
    FUZZ_CHECK(t.carCount >= 0 && t.carCount <= 12);
    // The last part ties the wheel to the engine: a radius of 1.0 is in range, but it needs an
    // engine longer than 2.0.
    FUZZ_CHECK(t.wheelRadius >= 0.1f && t.wheelRadius <= 2.0f && t.wheelRadius * 2.0f < t.engine.length);
    FUZZ_CHECK(t.wheelMass >= 1.0f && t.wheelMass <= 10000.0f);
    FUZZ_CHECK(t.parts.size() <= TrainEntry::kMostParts);
    FUZZ_CHECK(t.axlesPerVehicle >= 1 && t.axlesPerVehicle <= 4);
    FUZZ_CHECK(t.driveConstant >= 1 && t.driveConstant <= 1000000);
    FUZZ_CHECK(t.lights >= 0 && t.lights <= 8);
    for (const TrainEntry::Part& part : t.parts) {
        FUZZ_CHECK(!part.name.empty());
        // A size must be above zero while an offset may have either sign. A NaN fails both
        // comparisons, so it cannot pass as a number in range.
        for (int axis = 0; axis < 3; ++axis)
            FUZZ_CHECK(part.size[axis] > 0.0f && part.size[axis] <= TrainEntry::kLargestPart &&
                       std::abs(part.offset[axis]) <= TrainEntry::kLargestPart);
        FUZZ_CHECK(part.colour == "body" || part.colour == "trim" || part.colour == "roof" || part.colour == "dark");
    }
    return 0;
}
