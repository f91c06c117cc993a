#pragma once

namespace engine {
class Runtime;
}
class StudioPlatform;
struct StudioSettings;

// The studio counts each install once: while "CountIncreasedOnInstall" is absent, a
// GET of the studio server's install counter for this package; a success stores the
// key, a failure leaves it absent so that the next start tries again.
inline constexpr const char* kInstallCountKey = "CountIncreasedOnInstall";
void countInstallOnce(StudioPlatform& platform, engine::Runtime& runtime, const StudioSettings& settings);
