/*
 * Provides connection checks, downloads and link opening on top of one optional HTTP client. Until
 * connect supplies the client, and again after disconnect, network requests are answered at once
 * as failed. probeAhead can start the connection check early; early_ then joins its result with
 * the next probeConnection, whichever of the two comes first.
 */
#include "platform/desktop/DesktopStudioPlatform.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <spdlog/spdlog.h>

#include "engine/net/HttpClient.h"

namespace {

// Counts an interface that has an address, is up and running, and is not loopback; loopback would
// otherwise make a machine without a network look connected. It is a local look that sends
// nothing, and a failed listing counts as no network.
bool anInterfaceIsUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* i = list; i && !up; i = i->ifa_next)
        up = i->ifa_addr && (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING) && !(i->ifa_flags & IFF_LOOPBACK);
    freeifaddrs(list);
    return up;
}

}  // namespace

DesktopStudioPlatform::DesktopStudioPlatform() : reachability(anInterfaceIsUp) {}

DesktopStudioPlatform::~DesktopStudioPlatform() = default;

void DesktopStudioPlatform::connect(std::unique_ptr<engine::net::HttpClient> client, std::string probeUrl,
                                    double probeSeconds) {
    client_ = std::move(client);
    probeUrl_ = std::move(probeUrl);
    probeSeconds_ = probeSeconds;
}

void DesktopStudioPlatform::disconnect() {
    client_.reset();
    // With early_ gone, a probe answer that still arrives stops at the first check in its
    // callback.
    early_.reset();
}

void DesktopStudioPlatform::probeAhead() {
    if (!client_ || early_) return;
    // Filled before the request, because an answer delivered during get would otherwise find
    // early_ empty and be lost.
    early_.emplace();
    client_->get(
        probeUrl_, engine::net::BodyKind::Document,
        [this](engine::net::HttpResult r) {
            if (!early_) return;
            // A caller is already waiting, so it gets the result directly. early_ is cleared
            // before the call so that the caller can start another early probe from inside it.
            if (auto waiting = std::move(early_->waiting)) {
                early_.reset();
                waiting(r.delivered);
                return;
            }
            // Nobody has asked yet; the result is kept for the next probeConnection.
            early_->answer = r.delivered;
        },
        probeSeconds_);
}

void DesktopStudioPlatform::probeConnection(std::function<void(bool)> done) {
    if (!client_) {
        done(false);
        return;
    }
    // An early probe serves one caller. If A is already waiting and B asks, B skips this branch
    // and sends its own request, so A's callback is not replaced.
    if (early_ && !early_->waiting) {
        if (!early_->answer) {
            early_->waiting = std::move(done);
            return;
        }
        // Copied out because the reset destroys the stored answer. It is used once; the following
        // check asks the network afresh.
        const bool connected = *early_->answer;
        early_.reset();
        done(connected);
        return;
    }
    client_->get(probeUrl_, engine::net::BodyKind::Document,
                 [done = std::move(done)](engine::net::HttpResult r) { done(r.delivered); }, probeSeconds_);
}

bool DesktopStudioPlatform::awaitingNetwork() const { return client_ && client_->awaitingNetwork() > 0; }

bool DesktopStudioPlatform::networkReachable() const { return client_ && reachability && reachability(); }

void DesktopStudioPlatform::fetchText(const std::string& url, std::function<void(WebAnswer)> done) {
    if (!client_) {
        done(WebAnswer{false, 0, {}, "no network"});
        return;
    }
    client_->get(url, engine::net::BodyKind::Document, [done = std::move(done)](engine::net::HttpResult r) {
        done(WebAnswer{r.delivered, static_cast<int>(r.status), std::move(r.body), std::move(r.error)});
    });
}

void DesktopStudioPlatform::downloadFile(const std::string& url, const std::string& file, FileKind kind,
                                         std::function<void(WebAnswer)> done) {
    if (!client_) {
        done(WebAnswer{false, 0, {}, "no network"});
        return;
    }
    // Kinds other than Video are requested as images.
    const auto body = kind == FileKind::Video ? engine::net::BodyKind::Video : engine::net::BodyKind::Image;
    client_->download(url, file, body, [done = std::move(done)](engine::net::HttpResult r) {
        // The body stays empty in the answer, since the content was requested into the file.
        done(WebAnswer{r.delivered, static_cast<int>(r.status), {}, std::move(r.error)});
    });
}

void DesktopStudioPlatform::showNativeToast(const std::string& message) { spdlog::info("toast: {}", message); }

void DesktopStudioPlatform::openLink(const std::string& url) {
    // A missing opener and one that returns false both end in the log line.
    if (opener_ && opener_(url)) return;
    spdlog::info("link not opened: {}", url);
}

void DesktopStudioPlatform::share(ShareTarget) { spdlog::info("sharing is not available on the desktop"); }
