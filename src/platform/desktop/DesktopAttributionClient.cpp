/*
 * Hands attribution events to the analytics sink at once, with their values as parameters under
 * the same names. sendEvent() does not depend on init(), which just writes a debug line and keeps
 * nothing.
 */
#include "platform/desktop/DesktopAttributionClient.h"

#include <spdlog/spdlog.h>

void DesktopAttributionClient::init(const std::string& developerKey, const std::string& appId) {
    // The key is the build's own; it is not written anywhere.
    spdlog::debug("attribution: events of {} go to the analytics sinks{}", appId,
                  developerKey.empty() ? "" : " (a developer key is set)");
}

void DesktopAttributionClient::sendEvent(const std::string& name, const Values& values) {
    TrackedEvent event;
    event.service = "appsflyer";
    event.name = name;
    for (const auto& [key, value] : values) event.parameters.emplace(key, value);
    sink_.record(event);
}
