#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <variant>

// One event as an analytics service's client hands it on: which service it was meant
// for, its name, the number it adds to the event's sum (the social network's) and its
// parameters, whole numbers or text as the service takes them.
struct TrackedEvent {
    using Value = std::variant<long long, std::string>;

    std::string service;  // "facebook" or "appsflyer"
    std::string name;
    double valueToSum = 0.0;
    std::map<std::string, Value> parameters;
    std::chrono::system_clock::time_point time = std::chrono::system_clock::now();
};

// Where the desktop clients of the analytics services put their events (the local
// event log, the studio's collector). Called on the main thread; must not block it.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void record(const TrackedEvent& event) = 0;
};

// Whether the player has agreed that data about their play may leave the machine.
// Asked on the main thread; until something answers, the answer is no.
using SendingConsent = std::function<bool()>;
