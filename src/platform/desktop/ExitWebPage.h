#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/html/HtmlShape.h"

namespace engine {
class GameObject;
class Runtime;
namespace html {
class HtmlView;
}
namespace net {
class HttpClient;
}
}  // namespace engine
class NativeOverlay;

// The exit web page on a PC: the page the configuration names, fetched over HTTP when
// the game asks for it to be loaded (never waiting in a frame), and drawn as HTML
// (engine/html) on the overlay's modal panel when the game shows it. While the page
// is still on its way, showing it shows the loading spinner, then the page. Its links
// are its answers: "close", "no" and "rateit" as written, a store link gives its
// package id; other web links open in the browser; every other scheme (file:,
// javascript:, data:, ...) does nothing. Pictures come only from the page's own site,
// as PNG or JPEG of a bounded size. No script runs. A page that cannot be fetched or
// read leaves the stand-in (`fallback`) in its place, with one log line.
class ExitWebPage {
public:
    struct Setup {
        // The HTTP client of the run (null: offline).
        std::function<engine::net::HttpClient*()> http;
        // Opens a web address in the player's browser (the native side's link rule).
        std::function<bool(const std::string&)> openAddress;
        // Shows the stand-in choices when the page cannot be drawn; they answer as its links would.
        std::function<void()> fallback;
        engine::html::HtmlLimits limits;
    };
    enum class State { None, Loading, Ready, Failed };

    ExitWebPage(engine::Runtime& runtime, NativeOverlay& overlay, Setup setup);
    ~ExitWebPage();
    ExitWebPage(const ExitWebPage&) = delete;
    ExitWebPage& operator=(const ExitWebPage&) = delete;

    // Fetches `url`; the page's answers go to `answer`. A load replaces the last one.
    void load(const std::string& url, std::function<void(const std::string&)> answer);
    void show();
    void hide();
    State state() const { return state_; }
    bool showing() const;
    engine::html::HtmlView* view() const { return view_; }
    // From the request to the first frame the page was drawn in; none until then.
    std::optional<std::chrono::duration<double>> timeToFirstDraw() const { return firstDraw_; }

    // What a link of the page answers: "close", "no", "rateit", a package id from a
    // store link; "" for a link that is no answer (a web link opens in the browser
    // instead, anything else is ignored). `opened` is told whether the browser took it.
    std::string answerFor(const std::string& link, bool* opened = nullptr);

    // Called each frame by the page's own component.
    void frame();

private:
    void arrived(std::string body);
    void fail(const std::string& why);
    void open();
    void fetchPictures();
    bool sameSite(const std::string& address) const;
    void cancelRequests();

    engine::Runtime& runtime_;
    NativeOverlay& overlay_;
    Setup setup_;
    State state_ = State::None;
    std::string url_;
    std::string body_;
    std::function<void(const std::string&)> answer_;
    std::vector<std::uint64_t> requests_;
    bool wanted_ = false;  // shown while it was still loading
    engine::html::HtmlView* view_ = nullptr;
    std::chrono::steady_clock::time_point requested_{}, shownAt_{};
    std::optional<std::chrono::duration<double>> firstDraw_;
    std::set<std::string> logged_;
    std::uint64_t generation_ = 0;
    // Lets the page's widgets, which may outlive this for a frame, tell it is gone.
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};
