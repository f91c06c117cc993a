// Level layouts: any bytes as a level's JSON layout. The reader either returns a layout
// that keeps its promises (places on the route and in order, every switch with a window
// ahead of it, every signal with its alert volume before it, lengths, places and list
// sizes within the reader's bounds) or names the file in its error.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "engine/storage/JsonFields.h"
#include "simulation/LevelLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error = "left over from an earlier layout";
    const auto layout = parseLevelLayout(text, "fuzz.json", error);
    FUZZ_CHECK(layout.has_value() == error.empty());
    if (!layout) {
        FUZZ_CHECK(error.rfind("fuzz.json: ", 0) == 0);
        return 0;
    }
    const LevelLayout& l = *layout;
    const float length = l.route.totalLength();
    FUZZ_CHECK(length > 0.0f && length <= LevelLayout::kLongestRoute);
    for (int axis = 0; axis < 3; ++axis) FUZZ_CHECK(std::abs(l.route.start[axis]) <= LevelLayout::kFarthestStart);
    for (const TrackSegment& seg : l.route.segments)
        FUZZ_CHECK(seg.length <= LevelLayout::kLongestSegment && seg.radius <= LevelLayout::kLongestSegment);
    for (std::size_t count : {l.route.segments.size(), l.stations.size(), l.speedLimits.size(), l.triggers.size(),
                              l.signals.size(), l.tutorialTriggers.size(), l.traffic.jumps.size()})
        FUZZ_CHECK(count <= engine::JsonFields::kMostEntries);
    FUZZ_CHECK(!l.stations.empty());
    FUZZ_CHECK(l.trainStart < l.stations.front().at);
    for (std::size_t i = 0; i < l.switches.size(); ++i) {
        const auto& s = l.switches[i];
        FUZZ_CHECK(s.at >= 0.0f && s.at <= length);
        FUZZ_CHECK(i == 0 || s.at > l.switches[i - 1].at);
        FUZZ_CHECK(s.branch != eDIRECTION_TO_CHANGE::None);
        bool armed = false;
        for (const auto& t : l.triggers)
            armed = armed || (t.kind == eTRIGGER_STATE::DirectionChangeEnable && t.at < s.at &&
                              (i == 0 || t.at > l.switches[i - 1].at));
        FUZZ_CHECK(armed);
    }
    for (const auto& t : l.triggers) {
        FUZZ_CHECK(t.kind == eTRIGGER_STATE::DirectionChangeEnable || t.kind == eTRIGGER_STATE::DirectionChangeDisable);
        if (t.kind == eTRIGGER_STATE::DirectionChangeEnable) FUZZ_CHECK(t.direction != eDIRECTION_TO_CHANGE::None);
    }
    for (std::size_t i = 0; i < l.signals.size(); ++i) {
        const auto& s = l.signals[i];
        FUZZ_CHECK(s.alertAt >= 0.0f && s.alertAt < s.at && s.at <= length);
        FUZZ_CHECK(s.redTime >= 0.0f);
        FUZZ_CHECK(i == 0 || s.alertAt > l.signals[i - 1].at);
    }
    for (const auto& c : l.crossings) FUZZ_CHECK(c.closeAt >= 0.0f && c.closeAt < c.at && c.at <= length);
    return 0;
}
