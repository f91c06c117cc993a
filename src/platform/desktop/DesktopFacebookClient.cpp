/*
 * Logs in through the system browser and reads the Graph API over HTTP, while app events go to the
 * analytics sink. A login opens the dialog page with a random state, then pollToken() asks the
 * token endpoint for that state until a token, an error or the deadline ends it. graphGet() needs
 * the token from that login; pictures need just the online setup, and sharing and app events need
 * neither. HTTP callbacks hold a weak pointer that expires with the client, and do nothing after
 * that.
 */
#include "platform/desktop/DesktopFacebookClient.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <cstring>
#include <random>

#include "engine/net/HttpClient.h"
#include "platform/desktop/WebAddresses.h"

namespace {

bool webAddress(const std::string& url) {
    for (const char* scheme : {"http://", "https://"}) {
        const std::size_t n = std::strlen(scheme);
        if (url.size() > n && url.compare(0, n, scheme) == 0 && url[n] != '/') return true;
    }
    return false;
}

// 32 hex digits, so the text can go into an address without encoding. It links the page opened in
// the browser to the polls for its token.
std::string oneTimeState() {
    std::random_device device;
    std::mt19937_64 random((static_cast<std::uint64_t>(device()) << 32) ^ device());
    char text[33];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(random()),
                  static_cast<unsigned long long>(random()));
    return text;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& part : parts) out += (out.empty() ? "" : ",") + part;
    return out;
}

// The error a Graph answer carries, or what its status says.
std::string graphError(const engine::net::HttpResult& result) {
    // Without an answer the transport's own error is used; otherwise the message in the JSON body,
    // and failing that the status, so a 500 with an HTML page still gives a readable text.
    if (!result.delivered) return result.error;
    const auto json = nlohmann::json::parse(result.body, nullptr, false);
    if (json.is_object() && json.contains("error") && json["error"].is_object() && json["error"].contains("message") &&
        json["error"]["message"].is_string())
        return json["error"]["message"].get<std::string>();
    return "the Graph API answered " + std::to_string(result.status);
}

}  // namespace

// Both endpoints, the dialog, the HTTP client and the timer are needed together, because
// pollToken() repeats itself through the timer.
bool DesktopFacebookClient::Online::usable() const {
    return !appId.empty() && webAddress(tokenEndpoint) && webAddress(graphUrl) && webAddress(loginDialog) && http &&
           after;
}

DesktopFacebookClient::DesktopFacebookClient(AnalyticsSink& sink, std::string sharePage,
                                             std::function<bool(const std::string&)> openLink, Online online)
    : sink_(sink), sharePage_(std::move(sharePage)), openLink_(std::move(openLink)), online_(std::move(online)) {}

DesktopFacebookClient::DesktopFacebookClient(AnalyticsSink& sink, std::string sharePage,
                                             std::function<bool(const std::string&)> openLink)
    : DesktopFacebookClient(sink, std::move(sharePage), std::move(openLink), Online{}) {}

DesktopFacebookClient::~DesktopFacebookClient() = default;

void DesktopFacebookClient::init(std::function<void()> done) {
    initialized_ = true;
    if (done) done();
}

void DesktopFacebookClient::logInWithReadPermissions(const std::vector<std::string>& permissions,
                                                     std::function<void(LoginResult)> done) {
    if (!online_.usable()) {
        done(LoginResult{false, kNotAvailable});
        return;
    }
    // The stored callback doubles as the mark of a login in progress, so a second one is turned
    // away and the first keeps its state.
    if (loginDone_) {
        done(LoginResult{false, "a login is already waiting for the browser"});
        return;
    }
    loginState_ = oneTimeState();
    const std::string page = online_.loginDialog + "?client_id=" + urlEncode(online_.appId) +
                             "&redirect_uri=" + urlEncode(online_.tokenEndpoint) + "&state=" + loginState_ +
                             "&scope=" + urlEncode(joined(permissions)) + "&response_type=code";
    // Nothing is pending yet at this point, so a browser that fails to open leaves the way free
    // for another attempt.
    if (!openLink_ || !openLink_(page)) {
        done(LoginResult{false, "no browser to log in with"});
        return;
    }
    // Set before the first poll, whose answer is ignored when no callback is stored.
    loginDone_ = std::move(done);
    loginDeadline_ = std::chrono::steady_clock::now() +
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                         std::chrono::duration<double>(online_.loginSeconds));
    pollToken();
}

void DesktopFacebookClient::endLogin(LoginResult result) {
    // The callback is taken out and the state cleared before the call, so it may start a new login
    // from inside.
    auto done = std::move(loginDone_);
    loginDone_ = nullptr;
    loginState_.clear();
    if (done) done(std::move(result));
}

void DesktopFacebookClient::pollToken() {
    // An endpoint that already has a query gets the state as a further parameter.
    const char join = online_.tokenEndpoint.find('?') == std::string::npos ? '?' : '&';
    online_.http->get(
        online_.tokenEndpoint + join + "state=" + loginState_, engine::net::BodyKind::Document,
        [this, alive = std::weak_ptr<char>(alive_)](engine::net::HttpResult result) {
            // The weak pointer is checked first, because loginDone_ is itself a member of the
            // client.
            if (alive.expired() || !loginDone_) return;
            // A body is parsed for a 2xx answer alone; with another status the JSON stays null and
            // the status decides below.
            const auto json = result.ok() ? nlohmann::json::parse(result.body, nullptr, false) : nlohmann::json();
            if (json.is_object() && json.contains("access_token") && json["access_token"].is_string() &&
                !json["access_token"].get<std::string>().empty()) {
                token_ = json["access_token"].get<std::string>();
                spdlog::info("facebook: logged in");
                endLogin({});
                return;
            }
            if (json.is_object() && json.contains("error")) {
                const std::string error = json["error"].is_string() ? json["error"].get<std::string>() : "refused";
                // A refusal by the player sets the first flag and carries no error text; another
                // error leaves the flag false and passes its text on.
                endLogin({error == "access_denied", error == "access_denied" ? std::string() : error});
                return;
            }
            // A lost connection, a 404 or a 2xx without a token means "not yet"; a 403 or 500,
            // say, ends the login at once.
            const bool waiting = !result.delivered || result.status == 404 || result.status == 202 || result.ok();
            if (!waiting) {
                endLogin({false, "the token endpoint answered " + std::to_string(result.status)});
                return;
            }
            // Checked after the token, so one that comes with a late answer still counts.
            if (std::chrono::steady_clock::now() >= loginDeadline_) {
                endLogin({true, "the login was not finished in time"});
                return;
            }
            // The next poll is set up after an answer has come, so requests of one login do not
            // overlap. The login may have ended by the time the timer fires, hence the second
            // check.
            online_.after(online_.pollSeconds, [this, alive] {
                if (!alive.expired() && loginDone_) pollToken();
            });
        });
}

void DesktopFacebookClient::graphGet(const std::string& path, std::function<void(GraphResult)> done) {
    if (!online_.usable()) {
        done(GraphResult{kNotAvailable, {}});
        return;
    }
    if (token_.empty()) {
        done(GraphResult{"not logged in", {}});
        return;
    }
    // Leading slashes go because one is added below: "/me" and "me" ask for the same address.
    std::string relative = path;
    while (!relative.empty() && relative.front() == '/') relative.erase(relative.begin());
    // The token travels in a header, not in the address. If the client is gone when the answer
    // comes, `done` is not called.
    online_.http->get(
        online_.graphUrl + "/" + relative, engine::net::BodyKind::Document,
        [alive = std::weak_ptr<char>(alive_), done = std::move(done)](engine::net::HttpResult result) {
            if (alive.expired()) return;
            if (result.ok())
                done(GraphResult{{}, std::move(result.body)});
            else
                done(GraphResult{graphError(result), {}});
        },
        0.0, {"Authorization: Bearer " + token_});
}

void DesktopFacebookClient::downloadPicture(const std::string& url, std::function<void(PictureResult)> done) {
    if (!online_.usable()) {
        done(PictureResult{kNotAvailable, 0, 0, {}});
        return;
    }
    if (!webAddress(url)) {
        done(PictureResult{"not an http or https address", 0, 0, {}});
        return;
    }
    online_.http->getImage(url, [alive = std::weak_ptr<char>(alive_), done = std::move(done)](
                                    engine::TexturePtr texture, std::string error) {
        if (alive.expired()) return;
        if (!texture) {
            done(PictureResult{error.empty() ? "no picture" : error, 0, 0, {}});
            return;
        }
        const auto& image = texture->image();
        PictureResult picture{{}, image.width(), image.height(), {}};
        // The pixels are copied, so the result does not depend on the texture after this callback.
        picture.rgba.assign(image.data(), image.data() + image.byteSize());
        done(std::move(picture));
    });
}

void DesktopFacebookClient::shareLink(const std::string& url, std::function<void(ShareResult)> done) {
    // An empty pattern or link leaves the page empty, which counts as not opened. Success means
    // that the page was opened, not that the player shared anything.
    const std::string page = sharePage_.empty() || url.empty() ? std::string() : fillPattern(sharePage_, "text", url);
    const bool opened = !page.empty() && openLink_ && openLink_(page);
    if (done) done(opened ? ShareResult{} : ShareResult{false, "no share page to open"});
}

// Works without init() or a login, since the event goes straight to the sink.
void DesktopFacebookClient::logAppEvent(const std::string& name, double valueToSum, const Parameters& parameters) {
    TrackedEvent event;
    event.service = "facebook";
    event.name = name;
    event.valueToSum = valueToSum;
    for (const auto& [key, value] : parameters) event.parameters.emplace(key, value);
    sink_.record(event);
}
