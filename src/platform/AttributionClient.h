#pragma once

#include <map>
#include <string>

// The install-attribution service's client library: started once with the build's
// developer key and the app's package id, then fed named events with text values.
class AttributionClient {
public:
    using Values = std::map<std::string, std::string>;

    virtual ~AttributionClient() = default;

    virtual void init(const std::string& developerKey, const std::string& appId) = 0;
    virtual void start() = 0;
    virtual void sendEvent(const std::string& name, const Values& values) = 0;
};

class NullAttributionClient : public AttributionClient {
public:
    void init(const std::string&, const std::string&) override {}
    void start() override {}
    void sendEvent(const std::string&, const Values&) override {}
};
