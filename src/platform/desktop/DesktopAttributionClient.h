#pragma once

#include "platform/AnalyticsSink.h"
#include "platform/AttributionClient.h"

// The attribution service on a PC: there is no attribution network to start, so its
// events go to the analytics sinks (service "appsflyer"), with their text values.
class DesktopAttributionClient : public AttributionClient {
public:
    explicit DesktopAttributionClient(AnalyticsSink& sink) : sink_(sink) {}

    void init(const std::string& developerKey, const std::string& appId) override;
    void start() override {}
    void sendEvent(const std::string& name, const Values& values) override;

private:
    AnalyticsSink& sink_;
};
