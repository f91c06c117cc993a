/*
 * Fetches a web page ahead of time, draws it on an overlay panel and turns clicks on its links
 * into answers. load() starts the request, arrived() checks the body and keeps it, and open()
 * builds the view from it once show() has been called, in whichever order the two happen. fail()
 * ends the unsuccessful paths and brings the fallback if a show is waiting. generation_ grows with
 * each load, so that late answers for an earlier page are told apart, and view_ is cleared when
 * the page's objects go.
 */
#include "platform/desktop/ExitWebPage.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/html/HtmlDocument.h"
#include "engine/html/HtmlView.h"
#include "engine/input/Input.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextureRegistry.h"
#include "platform/desktop/NativeOverlay.h"
#include "platform/desktop/PanelText.h"

namespace {

using engine::GameObject;

constexpr float kScrollStep = 60.0f;  // canvas units an arrow key scrolls

// Runs the page each frame while it is up and tells it when its objects go.
class PageDriver : public engine::Component {
public:
    explicit PageDriver(ExitWebPage& owner, std::function<void()> gone) : owner_(&owner), gone_(std::move(gone)) {}
    void lateUpdate() override {
        if (owner_) owner_->frame();
    }
    // Clears the page's view_ when the panel's objects are destroyed, whatever the cause. After
    // release() the owner is gone, and calling gone_ would write into freed memory.
    void onDestroy() override {
        if (owner_ && gone_) gone_();
    }
    void release() { owner_ = nullptr; }

private:
    ExitWebPage* owner_;
    std::function<void()> gone_;
};

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// "scheme://authority" of an address, lower case; "" when it has none.
std::string originOf(const std::string& address) {
    const auto scheme = address.find("://");
    if (scheme == std::string::npos) return {};
    // The search starts after the two slashes, which would otherwise end the origin at once. With
    // no path the whole address is taken, and a port stays part of it.
    const auto end = address.find_first_of("/?#", scheme + 3);
    return lower(address.substr(0, end));
}

// The package id after "id=" in a store address ("" when there is none or it is not one).
std::string packageIn(const std::string& address) {
    const auto at = address.find("id=");
    if (at == std::string::npos) return {};
    // The id ends at the next parameter or fragment: id=a.b&x=1 gives a.b, while id=ab is turned
    // down for having no dot.
    std::string id = address.substr(at + 3, address.find_first_of("&#", at + 3) - (at + 3));
    const bool plain = !id.empty() && id.size() <= 200 && id.find('.') != std::string::npos &&
                       std::all_of(id.begin(), id.end(), [](char c) {
                           return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_';
                       });
    return plain ? id : std::string();
}

}  // namespace

ExitWebPage::ExitWebPage(engine::Runtime& runtime, NativeOverlay& overlay, Setup setup)
    : runtime_(runtime), overlay_(overlay), setup_(std::move(setup)) {}

ExitWebPage::~ExitWebPage() {
    // Both steps keep callbacks from reaching a destroyed page: the pending requests hold this,
    // and the driver may live on with the panel.
    cancelRequests();
    if (view_)
        if (auto* driver = view_->gameObject().getComponent<PageDriver>()) driver->release();
}

void ExitWebPage::cancelRequests() {
    engine::net::HttpClient* http = setup_.http ? setup_.http() : nullptr;
    if (http)
        for (std::uint64_t id : requests_) http->cancel(id);
    requests_.clear();
}

void ExitWebPage::load(const std::string& url, std::function<void(const std::string&)> answer) {
    // The old requests are cancelled and the generation is raised, so an answer that still slips
    // through carries the old number and is dropped.
    cancelRequests();
    ++generation_;
    url_ = url;
    answer_ = std::move(answer);
    body_.clear();
    wanted_ = false;
    firstDraw_.reset();
    requested_ = std::chrono::steady_clock::now();
    engine::net::HttpClient* http = setup_.http ? setup_.http() : nullptr;
    // wanted_ is false by now, so this fail() only logs and records the state; the fallback waits
    // for show().
    if (!http) {
        fail("there is no network");
        return;
    }
    state_ = State::Loading;
    requests_.push_back(http->get(url, engine::net::BodyKind::Document,
                                  [this, generation = generation_](engine::net::HttpResult r) {
                                      if (generation != generation_) return;
                                      if (r.ok())
                                          arrived(std::move(r.body));
                                      else
                                          fail(r.delivered ? "the server answered " + std::to_string(r.status)
                                                           : r.error);
                                  }));
}

void ExitWebPage::arrived(std::string body) {
    // Read once on arrival, so a page that cannot be shown is known before the player asks.
    std::string error;
    // The parsed document is thrown away; setPage() is given the body again when the page is
    // opened.
    if (!engine::html::HtmlDocument::parse(body, url_, 1.0f, setup_.limits, error)) {
        fail(error);
        return;
    }
    body_ = std::move(body);
    state_ = State::Ready;
    if (wanted_) open();
}

void ExitWebPage::fail(const std::string& why) {
    state_ = State::Failed;
    if (logged_.insert(url_).second) spdlog::warn("exit page {} not shown, the stand-in is: {}", url_.substr(0, 120), why);
    // A page that fails before it is wanted brings up nothing; show() then finds Failed and calls
    // the fallback at once.
    if (!wanted_) return;
    wanted_ = false;
    overlay_.dismissLoading();
    if (setup_.fallback) setup_.fallback();
}

void ExitWebPage::show() {
    shownAt_ = std::chrono::steady_clock::now();
    switch (state_) {
        case State::Ready:
            open();
            return;
        case State::Loading:
            // Leaves the rest to arrived() or fail(), whichever comes; both ways take the spinner
            // down.
            wanted_ = true;
            overlay_.showLoading("Loading", "Wait");
            return;
        case State::None:
        case State::Failed:
            if (setup_.fallback) setup_.fallback();
            return;
    }
}

bool ExitWebPage::showing() const { return view_ != nullptr; }

// Withdraws a show that is still waiting. The request goes on, so the page can become Ready
// without opening, and a later show() draws it at once.
void ExitWebPage::hide() {
    if (wanted_) overlay_.dismissLoading();
    wanted_ = false;
}

void ExitWebPage::open() {
    wanted_ = false;
    overlay_.dismissLoading();
    engine::html::HtmlView* view = nullptr;
    // The build callback fills a local by reference, so it has to run before pagePanel() returns.
    // The driver sits on the same object as the view, which is how its end clears view_ and how
    // the destructor finds it.
    overlay_.pagePanel(
        [&](GameObject& card) {
            GameObject& page = card.createChild("ExitWebView");
            page.addComponent<engine::RectTransform>().stretch({24.0f, 24.0f}, {24.0f, 24.0f});
            view = &page.addComponent<engine::html::HtmlView>();
            page.addComponent<PageDriver>(*this, [this] { view_ = nullptr; });
            // A way out for a page that offers none.
            GameObject& close = card.createChild("ExitPageClose");
            close.addComponent<engine::RectTransform>().place({1.0f, 1.0f}, {1.0f, 1.0f}, {-12.0f, -12.0f},
                                                              {64.0f, 64.0f});
            close.addComponent<engine::Image>().setColor({0.1f, 0.1f, 0.12f, 0.75f});
            panelText(close, "Label", "\xC3\x97", 40, {0.0f, 0.0f}, {64.0f, 64.0f}, true);
            close.addComponent<engine::Button>().onClick().addListener(
                [this, alive = std::weak_ptr<char>(alive_)] {
                    // The button belongs to the overlay's panel and holds a bare this, so the weak
                    // pointer is checked before overlay_ is touched.
                    if (!alive.expired()) overlay_.choose("no");
                });
        },
        "no", [this](const std::string& answer) {
            if (answer_) answer_(answer);
        });
    view_ = view;
    std::string error;
    if (!view_->setPage(body_, url_, setup_.limits, error)) {  // cannot happen after arrived(); kept safe
        overlay_.closePanel();
        fail(error);
        return;
    }
    view_->onLink = [this, alive = std::weak_ptr<char>(alive_)](const std::string& link) {
        if (alive.expired()) return;
        const std::string answer = answerFor(link);
        if (answer.empty()) return;
        // Leaving and playing on close the page; the store links leave it up for the
        // player's return, as the phone's web view stays.
        if (answer == "close" || answer == "no")
            overlay_.choose(answer);
        else if (answer_)
            answer_(answer);
    };
    fetchPictures();
}

// Compares scheme, host and port as written, so http and https of one host count as different
// sites. Other schemes are refused even when the page itself has them.
bool ExitWebPage::sameSite(const std::string& address) const {
    const std::string origin = originOf(address);
    return !origin.empty() && origin == originOf(url_) &&
           (origin.starts_with("http://") || origin.starts_with("https://"));
}

void ExitWebPage::fetchPictures() {
    engine::net::HttpClient* http = setup_.http ? setup_.http() : nullptr;
    if (!http || !view_) return;
    int index = 0;
    for (const std::string& address : view_->pictureRequests()) {
        if (!sameSite(address)) {
            if (logged_.insert(address).second) spdlog::info("exit page: picture from another site left out: {}", address.substr(0, 120));
            continue;
        }
        // Numbers start again with each page, so a new page reuses the registry names of the last
        // one. The counter moves only for pictures that are asked for.
        const std::string texture = "exit-page:picture-" + std::to_string(index++);
        requests_.push_back(http->getImage(address, [this, address, texture, generation = generation_](
                                                        engine::TexturePtr picture, std::string error) {
            // Closing the page does not cancel its requests, so a picture may arrive with the
            // generation unchanged and no view left.
            if (generation != generation_ || !view_) return;
            const int side = setup_.limits.maxImageSide;
            if (!picture || picture->width() > side || picture->height() > side) {
                if (logged_.insert(address).second)
                    spdlog::info("exit page: picture {} left out: {}", address.substr(0, 120),
                                 picture ? "too large" : error);
                return;
            }
            const engine::Picture& image = picture->image();
            std::vector<std::uint8_t> pixels(image.data(), image.data() + image.byteSize());
            const std::uint32_t id = engine::TextureRegistry::shared().setPixels(
                texture, image.width(), image.height(), engine::UiPixelFormat::Rgba8, std::move(pixels));
            view_->pictureArrived(address, id, image.width(), image.height());
        }));
    }
}

std::string ExitWebPage::answerFor(const std::string& link, bool* opened) {
    if (opened) *opened = false;
    const std::string raw = trimmed(link);
    // Checked before the link is resolved, since a bare word like close would otherwise be taken
    // as an address relative to the page. The comparison minds case: Close is no answer.
    if (raw == "close" || raw == "no" || raw == "rateit") return raw;
    const std::string address = engine::html::resolveAddress(url_, raw);
    const std::string scheme = lower(address.substr(0, address.find(':')));
    if (scheme == "market") return packageIn(address);
    if (scheme == "http" || scheme == "https") {
        // A store link is not handed to the browser: one without a usable package id gives no
        // answer and is left at that.
        if (address.find("/store/apps/details") != std::string::npos) return packageIn(address);
        const bool taken = setup_.openAddress && setup_.openAddress(address);
        if (opened) *opened = taken;
        return {};
    }
    if (logged_.insert(raw.substr(0, 80)).second) spdlog::info("exit page: link not followed: {}", raw.substr(0, 80));
    return {};
}

void ExitWebPage::frame() {
    if (!view_) return;
    // Measured once for each load, since only load() resets it; showing the same page again leaves
    // the first figure.
    if (!firstDraw_ && view_->framesDrawn() > 0) {
        firstDraw_ = std::chrono::steady_clock::now() - requested_;
        const std::chrono::duration<double> sinceShown = std::chrono::steady_clock::now() - shownAt_;
        spdlog::info("exit page drawn {:.1f} ms after it was asked to show, {:.1f} ms after its request",
                     sinceShown.count() * 1000.0, firstDraw_->count() * 1000.0);
    }
    const engine::Input* in = engine::Input::of(runtime_);
    if (!in) return;
    if (in->getKeyDown(engine::Key::Down)) view_->scrollBy(kScrollStep);
    if (in->getKeyDown(engine::Key::Up)) view_->scrollBy(-kScrollStep);
}
