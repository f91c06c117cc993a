/*
 * Sends a web request that counts the install and remembers a success in the preferences, so that
 * later starts return before the request.
 */
#include "services/InstallCount.h"

#include <spdlog/spdlog.h>

#include "engine/core/Runtime.h"
#include "engine/storage/Preferences.h"
#include "platform/StudioPlatform.h"
#include "services/StudioSettings.h"

void countInstallOnce(StudioPlatform& platform, engine::Runtime& runtime, const StudioSettings& settings) {
    if (!isWebAddress(settings.studioServer) || !runtime.hasPreferences() ||
        runtime.preferences().hasKey(kInstallCountKey))
        return;
    engine::Runtime* rt = &runtime;
    platform.fetchText(settings.installCountUrl(), [lifetime = runtime.lifetime(), rt](WebAnswer answer) {
        // The answer can come after the runtime is gone. rt is a bare pointer, so nothing may
        // touch it before this check.
        if (lifetime.expired()) return;
        if (!answer.ok()) {
            spdlog::info("Download count couldn't be increased");
            return;
        }
        rt->preferences().setString(kInstallCountKey, "Increased");
        spdlog::info("Download count increased Successfully");
    });
}
