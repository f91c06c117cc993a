#pragma once

#include <string>

#include "engine/core/Component.h"
#include "platform/AttributionClient.h"

// The attribution service: started on the first frame with the build's developer key
// and the app's package id; events go to its client as they come.
class AppsFlyerHandler : public engine::Component {
public:
    explicit AppsFlyerHandler(AttributionClient& client) : client_(client) {}

    static inline AppsFlyerHandler* Instance = nullptr;

    std::string AppFlyersID;  // the developer key, a setting of the build
    std::string packageId;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void LogEvent(const std::string& eventName);
    void trackEvent(const std::string& eventName, const AttributionClient::Values& eventValues);

private:
    AttributionClient& client_;
};
