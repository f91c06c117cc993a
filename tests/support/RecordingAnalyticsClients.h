/*
 * Test doubles for the social network and attribution clients, which record calls in public fields
 * and contact no service. Callbacks for start-up, login, Graph requests and downloads are kept
 * until a test runs them, so the test decides when and in what order answers arrive. State flags
 * are public too, so a test can set them directly.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/AttributionClient.h"
#include "platform/FacebookClient.h"

namespace test_support {

// The social network's client of a test: every call is written down; logins, Graph
// requests, downloads and shares wait in lists until the test answers them.
struct RecordingFacebookClient : FacebookClient {
    struct AppEvent {
        std::string name;
        double valueToSum;
        Parameters parameters;
    };
    bool initialised = false, loggedIn = false, webShare = false;
    int initCalls = 0, activations = 0, logOuts = 0;
    // Filled by init(). Running an entry sets `initialised` and then calls the caller's callback,
    // so isInitialized() stays false until the test does so. The entry holds a pointer to this
    // client, which must still exist then.
    std::vector<std::function<void()>> inits;
    std::vector<std::vector<std::string>> loginPermissions;
    // Same index as loginPermissions: logins[1] answers the second request. Running an entry does
    // not set `loggedIn`; a test that wants a logged-in player sets it as well.
    std::vector<std::function<void(LoginResult)>> logins;
    std::vector<std::string> graphPaths, downloads, shares;
    // Pairs by index with graphPaths, as downloadAnswers does with downloads.
    std::vector<std::function<void(GraphResult)>> graphAnswers;
    std::vector<std::function<void(PictureResult)>> downloadAnswers;
    std::vector<AppEvent> events;

    bool isInitialized() const override { return initialised; }
    void init(std::function<void()> done) override {
        ++initCalls;
        inits.push_back([this, done = std::move(done)] {
            initialised = true;
            done();
        });
    }
    void activateApp() override { ++activations; }
    bool isLoggedIn() const override { return loggedIn; }
    void logInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(LoginResult)> done) override {
        loginPermissions.push_back(permissions);
        logins.push_back(std::move(done));
    }
    void graphGet(const std::string& path, std::function<void(GraphResult)> done) override {
        graphPaths.push_back(path);
        graphAnswers.push_back(std::move(done));
    }
    void downloadPicture(const std::string& url, std::function<void(PictureResult)> done) override {
        downloads.push_back(url);
        downloadAnswers.push_back(std::move(done));
    }
    void shareLink(const std::string& url, std::function<void(ShareResult)> done) override {
        shares.push_back(url);
        // Answered at once with a default ShareResult, so the callback runs before shareLink()
        // returns.
        done({});
    }
    void useWebShareDialog() override { webShare = true; }
    void logOut() override {
        ++logOuts;
        loggedIn = false;
    }
    void logAppEvent(const std::string& name, double valueToSum, const Parameters& parameters) override {
        events.push_back({name, valueToSum, parameters});
    }
};

// Takes no callbacks, so there is nothing to answer. A second init() overwrites the key and id,
// while starts and events add up.
struct RecordingAttributionClient : AttributionClient {
    struct Event {
        std::string name;
        Values values;
    };
    std::string key, appId;
    int starts = 0;
    std::vector<Event> events;

    void init(const std::string& developerKey, const std::string& id) override {
        key = developerKey;
        appId = id;
    }
    void start() override { ++starts; }
    void sendEvent(const std::string& name, const Values& values) override { events.push_back({name, values}); }
};

}  // namespace test_support
