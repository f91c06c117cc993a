#pragma once

#include <functional>
#include <optional>
#include <string>

// What came back from a GET. `delivered` is false on a transport failure (no answer,
// time-out, a body over its size limit, a refused redirect); then `error` says why.
// A delivered answer may still carry an error status.
struct WebAnswer {
    bool delivered = false;
    int status = 0;
    std::string body;
    std::string error;

    bool ok() const { return delivered && status >= 200 && status < 300; }
};

// Everything the studio's service hub reaches outside the game: the network and the
// phone's native side (toasts, links); the ad network and the game service have
// interfaces of their own (AdNetwork, GameServices). The hub talks only to this;
// each build plugs in its own implementation. Answers may come later, but always on
// the main thread.
class StudioPlatform {
public:
    enum class ShareTarget { Facebook, Twitter, WhatsApp, Common };

    virtual ~StudioPlatform() = default;

    // Network.
    // Asks a well-known page whether the internet answers; `done(true)` when it does.
    virtual void probeConnection(std::function<void(bool)> done) = 0;
    // Whether the device reports any network reachability right now (no request made).
    virtual bool networkReachable() const = 0;
    // GET of a text document (bounded like any document: at most a mebibyte, seconds).
    virtual void fetchText(const std::string& url, std::function<void(WebAnswer)> done) = 0;
    // GET into `file`, which changes only once the whole body of a 2xx answer is in
    // (bounded by the kind's time and size). Without a network: not delivered.
    enum class FileKind { Image, Video };
    virtual void downloadFile(const std::string& url, const std::string& file, FileKind kind,
                              std::function<void(WebAnswer)> done) {
        (void)url, (void)file, (void)kind;
        done(WebAnswer{false, 0, {}, "no network"});
    }

    // The native side.
    virtual void showNativeToast(const std::string& message) = 0;
    virtual void openLink(const std::string& url) = 0;
    virtual void share(ShareTarget target) = 0;
    // A native dialog with two buttons; `answer(true)` for the first.
    virtual void showDialog(const std::string& message, const std::string& yes, const std::string& no,
                            std::function<void(bool)> answer) = 0;
};

// The platform of a build without any outside service: offline.
// Every call answers at once with "nothing there".
class NullStudioPlatform : public StudioPlatform {
public:
    void probeConnection(std::function<void(bool)> done) override { done(false); }
    bool networkReachable() const override { return false; }
    void fetchText(const std::string&, std::function<void(WebAnswer)> done) override {
        done(WebAnswer{false, 0, {}, "no network"});
    }
    void showNativeToast(const std::string&) override {}
    void openLink(const std::string&) override {}
    void share(ShareTarget) override {}
    void showDialog(const std::string&, const std::string&, const std::string&,
                    std::function<void(bool)> answer) override {
        answer(false);
    }
};
