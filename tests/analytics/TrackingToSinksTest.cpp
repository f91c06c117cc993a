/*
 * Sends the whole table of event names through the real handlers and desktop clients and compares
 * two endpoints, the log file and the collector, with one expected list. Each report is entered in
 * that list as it is made, in the order the services are served. The sinks live in an inner block
 * that waits for the server to hold as many events as expected, and the log is read after the
 * block has closed them.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "StudioServer.h"
#include "analytics/AnalyticsHandler_Korvane.h"
#include "analytics/AppsFlyerHandler.h"
#include "analytics/EventNames.h"
#include "engine/core/Runtime.h"
#include "facebook/FacebookHandler_Korvane.h"
#include "platform/desktop/DesktopAnalytics.h"
#include "platform/desktop/DesktopAttributionClient.h"
#include "platform/desktop/DesktopFacebookClient.h"
#include "support/TempFolder.h"

namespace {

using nlohmann::json;

// Every name of the table, reported through the game's handlers on the PC's clients,
// reaches the event log and the collector for both services, with the exact name and
// values.
TEST(TrackingToSinks, EveryNameOfTheTableReachesTheLogAndTheCollectorForBothServices) {
    StudioServer server(RAILWRIGHT_STUDIO_SITE);
    ASSERT_GT(server.start(), 0);
    test_support::TempFolder folder("tracking");
    std::vector<json> expected;
    {
        DesktopAnalytics::Setup setup;
        setup.logFolder = folder.path() / "analytics";
        setup.outbox = folder.path() / "analytics" / "outbox";
        setup.collectorUrl = server.baseUrl() + "/collect";
        setup.consent = [] { return true; };
        // Nothing calls flush(), so the last batch, if not full, leaves only through this short
        // seal time.
        setup.collector.sealSeconds = 0.05;
        // Declared before the clients and the runtime, which hold references to it directly or
        // through each other, so it is destroyed after them.
        DesktopAnalytics sinks(setup);
        DesktopFacebookClient facebook(sinks, "", nullptr);
        DesktopAttributionClient attribution(sinks);

        engine::Runtime runtime;
        engine::GameObject& hub = runtime.scene().createObject("PluginManager");
        auto& social = hub.addComponent<FacebookHandler_Korvane>(facebook, FacebookHandler_Korvane::Hub{});
        auto& analytics = hub.addComponent<AnalyticsHandler_Korvane>();
        hub.addComponent<AppsFlyerHandler>(attribution);
        // Until the social handler is initialised it drops reports, and half of the expected
        // events would be missing.
        social.Initialize();

        std::vector<std::string> names(eventnames::kPages.begin(), eventnames::kPages.end());
        names.insert(names.end(), eventnames::kRatingPopup.begin(), eventnames::kRatingPopup.end());
        for (const auto& name : names) {
            analytics.SetReachedPage(name);
            analytics.SetReachedPage(name, 5);
            // Order matters because whole lists are compared: for each call the social event comes
            // first, then the attribution event. json::object() is spelled out since empty braces
            // would give null, not an empty object.
            expected.push_back({{"service", "facebook"}, {"event", name}, {"valueToSum", 1.0}, {"parameters", json::object()}});
            expected.push_back({{"service", "appsflyer"}, {"event", name}, {"parameters", {{name, "Korvane"}}}});
            // The level is a number for the social service and the text "5" for the attribution
            // service, and the JSON comparison tells the two apart.
            expected.push_back({{"service", "facebook"}, {"event", name}, {"valueToSum", 1.0}, {"parameters", {{name, 5}}}});
            expected.push_back({{"service", "appsflyer"}, {"event", name}, {"parameters", {{name, "5"}}}});
        }
        // On a timeout the loop simply ends, and the comparisons below then report what is
        // missing.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (server.collectedEvents().size() < expected.size() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The time differs from run to run, so it is only required to be there and is then removed
    // before comparing.
    auto withoutTime = [](json event) {
        EXPECT_TRUE(event.contains("time"));
        event.erase("time");
        return event;
    };
    std::vector<json> logged, collected;
    std::ifstream in(folder.path() / "analytics" / "events.jsonl");
    for (std::string line; std::getline(in, line);) logged.push_back(withoutTime(json::parse(line)));
    for (const auto& text : server.collectedEvents()) collected.push_back(withoutTime(json::parse(text)));
    EXPECT_EQ(logged, expected);
    EXPECT_EQ(collected, expected);
}

}  // namespace
