#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/StudioPlatform.h"

namespace engine::net {
class HttpClient;
}

// The PC build's outside world. With an HTTP client connected, the probe and the
// studio's documents go over the network; without one (or after disconnect()) it
// answers as a phone without network would. The game service is
// DesktopGameServices. Toasts go to the log; links open in the player's browser
// through the link opener when one is set (DesktopNativeSide::openAddress), else they
// are logged.
class DesktopStudioPlatform : public NullStudioPlatform {
public:
    DesktopStudioPlatform();
    ~DesktopStudioPlatform() override;

    void setLinkOpener(std::function<bool(const std::string&)> opener) { opener_ = std::move(opener); }

    // Takes the client the studio's requests go through. `probeUrl` is the page the
    // probe asks (its answer may take at most `probeSeconds`).
    // The HTTP client while connected, for the other desktop parts that fetch (null otherwise).
    engine::net::HttpClient* http() const { return client_.get(); }
    void connect(std::unique_ptr<engine::net::HttpClient> client, std::string probeUrl, double probeSeconds = 10.0);
    // Sends the probe now, before anyone asks: the window and the first scenes take
    // longer to come up than a probe takes to fail, so its answer is waiting when the
    // hub asks (the first probeConnection() takes it; later ones ask afresh).
    void probeAhead();
    // Drops the client (its unanswered requests never call back); offline from now on.
    void disconnect();
    // Requests sent whose answers have not come back from the network yet.
    bool awaitingNetwork() const;

    // Whether the machine has a network at all: an interface other than loopback that is up.
    std::function<bool()> reachability;

    void probeConnection(std::function<void(bool)> done) override;
    bool networkReachable() const override;
    void fetchText(const std::string& url, std::function<void(WebAnswer)> done) override;
    void downloadFile(const std::string& url, const std::string& file, FileKind kind,
                      std::function<void(WebAnswer)> done) override;
    void showNativeToast(const std::string& message) override;
    void openLink(const std::string& url) override;
    void share(ShareTarget target) override;

private:
    std::function<bool(const std::string&)> opener_;
    std::unique_ptr<engine::net::HttpClient> client_;
    std::string probeUrl_;
    double probeSeconds_ = 10.0;
    // The probe sent ahead: its answer once it came, or the one who asked before it did.
    struct EarlyProbe {
        std::optional<bool> answer;
        std::function<void(bool)> waiting;
    };
    std::optional<EarlyProbe> early_;
};
