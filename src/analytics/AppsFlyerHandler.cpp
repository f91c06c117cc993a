/*
 * Passes events on to the attribution client, which start() initialises from AppFlyersID and
 * packageId, so both must be filled in before it runs.
 */
#include "analytics/AppsFlyerHandler.h"

void AppsFlyerHandler::awake() { Instance = this; }

void AppsFlyerHandler::start() {
    client_.init(AppFlyersID, packageId);
    client_.start();
}

void AppsFlyerHandler::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void AppsFlyerHandler::LogEvent(const std::string& eventName) { client_.sendEvent(eventName, {}); }

void AppsFlyerHandler::trackEvent(const std::string& eventName, const AttributionClient::Values& eventValues) {
    client_.sendEvent(eventName, eventValues);
}
