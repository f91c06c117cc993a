#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/StudioPlatform.h"

// The outside world of a test: answers are held until the test gives them (probe,
// dialog) or come from a table (documents); every request is written down.
struct FakeStudioPlatform : StudioPlatform {
    std::vector<std::function<void(bool)>> probes;
    bool reachable = false;
    std::map<std::string, std::optional<std::string>> documents;  // url -> body (status 200); missing or null: no answer
    std::vector<std::string> fetched, links, toasts, dialogs;
    std::vector<std::function<void(bool)>> dialogAnswers;
    std::vector<ShareTarget> shares;

    void probeConnection(std::function<void(bool)> done) override { probes.push_back(std::move(done)); }
    bool networkReachable() const override { return reachable; }
    void fetchText(const std::string& url, std::function<void(WebAnswer)> done) override {
        fetched.push_back(url);
        auto it = documents.find(url);
        if (it == documents.end() || !it->second)
            done(WebAnswer{false, 0, {}, "no answer"});
        else
            done(WebAnswer{true, 200, *it->second, {}});
    }
    void showNativeToast(const std::string& message) override { toasts.push_back(message); }
    void openLink(const std::string& url) override { links.push_back(url); }
    void share(ShareTarget target) override { shares.push_back(target); }
    void showDialog(const std::string& message, const std::string&, const std::string&,
                    std::function<void(bool)> answer) override {
        dialogs.push_back(message);
        dialogAnswers.push_back(std::move(answer));
    }
};
