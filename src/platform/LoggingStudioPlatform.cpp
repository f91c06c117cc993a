/*
 * Wraps another studio platform and writes debug lines around it. Requests are logged before
 * inner_ is called, except that networkReachable logs just its result; where there is a callback,
 * the answer is logged and then passed on unchanged. Callbacks are moved into closures that can
 * outlive the call and are invoked without an emptiness check, so callers must supply one.
 */
#include "platform/LoggingStudioPlatform.h"

#include <spdlog/spdlog.h>

namespace {

const char* targetName(StudioPlatform::ShareTarget t) {
    switch (t) {
        case StudioPlatform::ShareTarget::Facebook:
            return "facebook";
        case StudioPlatform::ShareTarget::Twitter:
            return "twitter";
        case StudioPlatform::ShareTarget::WhatsApp:
            return "whatsapp";
        case StudioPlatform::ShareTarget::Common:
            return "common";
    }
    // Reached only by a value outside the listed cases, so the caller still gets a printable
    // string.
    return "?";
}

}  // namespace

void LoggingStudioPlatform::probeConnection(std::function<void(bool)> done) {
    spdlog::debug("studio: probe connection");
    inner_.probeConnection([done = std::move(done)](bool connected) {
        spdlog::debug("studio: connection {}", connected ? "up" : "down");
        done(connected);
    });
}

bool LoggingStudioPlatform::networkReachable() const {
    const bool reachable = inner_.networkReachable();
    spdlog::debug("studio: network reachable: {}", reachable);
    return reachable;
}

void LoggingStudioPlatform::fetchText(const std::string& url, std::function<void(WebAnswer)> done) {
    spdlog::debug("studio: GET {}", url);
    // The URL is captured by value, because the answer may arrive after the caller's string is
    // gone.
    inner_.fetchText(url, [url, done = std::move(done)](WebAnswer answer) {
        // A delivered answer counts as answered whatever its status, so a 404 is logged on this
        // branch with its body size.
        if (answer.delivered)
            spdlog::debug("studio: GET {} answered {} with {} bytes", url, answer.status, answer.body.size());
        else
            spdlog::debug("studio: GET {} failed: {}", url, answer.error);
        done(std::move(answer));
    });
}

void LoggingStudioPlatform::downloadFile(const std::string& url, const std::string& file, FileKind kind,
                                         std::function<void(WebAnswer)> done) {
    spdlog::debug("studio: download {} to {}", url, file);
    inner_.downloadFile(url, file, kind, [url, done = std::move(done)](WebAnswer answer) {
        // Stricter than fetchText: a delivered answer that is not ok() logs its status as the
        // reason, for example "failed: 404", and an undelivered one logs its error text.
        if (answer.ok())
            spdlog::debug("studio: download {} done", url);
        else
            spdlog::debug("studio: download {} failed: {}", url, answer.delivered ? std::to_string(answer.status) : answer.error);
        done(std::move(answer));
    });
}

void LoggingStudioPlatform::showNativeToast(const std::string& message) {
    spdlog::debug("studio: toast \"{}\"", message);
    inner_.showNativeToast(message);
}

void LoggingStudioPlatform::openLink(const std::string& url) {
    spdlog::debug("studio: open link {}", url);
    inner_.openLink(url);
}

void LoggingStudioPlatform::share(ShareTarget target) {
    spdlog::debug("studio: share via {}", targetName(target));
    inner_.share(target);
}

void LoggingStudioPlatform::showDialog(const std::string& message, const std::string& yes, const std::string& no,
                                       std::function<void(bool)> answer) {
    spdlog::debug("studio: dialog \"{}\" [{}] [{}]", message, yes, no);
    // True is logged as yes and false as no, whatever captions the buttons carry.
    inner_.showDialog(message, yes, no, [answer = std::move(answer)](bool first) {
        spdlog::debug("studio: dialog answered {}", first ? "yes" : "no");
        answer(first);
    });
}
