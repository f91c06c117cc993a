/*
 * Runs each ad as a numbered session and turns the network's events into calls on the client. A
 * show passes through beginShow, which opens the session and stills the game, before the network
 * is asked to display anything. Events come back through the Forwarder, are checked by inSession,
 * and end in settle, which closes the session and reports a video's outcome. Two timed routines,
 * openWatch and lateRewardWait, cover a network that stays silent. They compare session ids, so a
 * timer left from one show cannot end the next.
 */
#include "ads/IronSourceHandler.h"

#include <spdlog/spdlog.h>

#include "engine/core/Runtime.h"
#include "services/MainThread.h"

// Hands each event to the main thread; once the adapter is gone, events are dropped
// there (the check and the call both happen on the main thread).
class IronSourceHandler::Forwarder final : public AdNetwork::Listener {
public:
    Forwarder(IronSourceHandler& owner, std::weak_ptr<const void> alive) : owner_(&owner), alive_(std::move(alive)) {}

    void onInterstitialReady() override {
        post([](IronSourceHandler& h) { h.InterstitialAdReadyEvent(); });
    }
    void onInterstitialLoadFailed(const std::string& reason) override {
        // The text is captured by value, because the event runs later, when the network's own
        // string may be gone.
        post([reason](IronSourceHandler& h) { h.InterstitialAdLoadFailedEvent(reason); });
    }
    void onInterstitialOpened() override {
        post([](IronSourceHandler& h) { h.InterstitialAdOpenedEvent(); });
    }
    void onInterstitialClosed() override {
        post([](IronSourceHandler& h) { h.InterstitialAdClosedEvent(); });
    }
    void onInterstitialShowFailed(const std::string& reason) override {
        post([reason](IronSourceHandler& h) { h.InterstitialAdShowFailedEvent(reason); });
    }
    void onRewardedOpened() override {
        post([](IronSourceHandler& h) { h.RewardedVideoAdOpenedEvent(); });
    }
    void onRewardedClosed() override {
        post([](IronSourceHandler& h) { h.RewardedVideoAdClosedEvent(); });
    }
    void onRewardedGranted(const std::string& placement) override {
        post([placement](IronSourceHandler& h) { h.RewardedVideoAdRewardedEvent(placement); });
    }
    void onRewardedShowFailed(const std::string& reason) override {
        post([reason](IronSourceHandler& h) { h.RewardedVideoAdShowFailedEvent(reason); });
    }
    void onRewardedAvailabilityChanged(bool available) override {
        post([available](IronSourceHandler& h) { h.RewardedVideoAvailabilityChangedEvent(available); });
    }

private:
    template <typename Event>
    void post(Event event) {
        // The closure copies the owner pointer and the weak token instead of capturing the
        // forwarder, so it stays valid if the forwarder is destroyed while the event is queued.
        // The token expires with the adapter's alive_ member and is tested before the owner is
        // touched.
        MainThread::Call([owner = owner_, alive = alive_, event = std::move(event)] {
            if (!alive.expired()) event(*owner);
        });
    }

    IronSourceHandler* owner_;
    std::weak_ptr<const void> alive_;
};

// The first adapter keeps the role. A later one fails the test in start and never initialises the
// network.
void IronSourceHandler::awake() {
    if (!Instance) Instance = this;
}

void IronSourceHandler::start() {
    if (Instance == this) Initialize();
}

void IronSourceHandler::onDestroy() {
    runtime().scheduler().cancelAll(this);
    // An adapter destroyed in mid-ad would otherwise leave the game frozen and mute.
    pause_.end(runtime());
    if (Instance == this) Instance = nullptr;
}

void IronSourceHandler::onApplicationPause(bool paused) { network_.setPaused(paused); }

void IronSourceHandler::Initialize() {
    if (isInitialized) return;
    forwarder_ = std::make_shared<Forwarder>(*this, std::weak_ptr<const void>(alive_));
    network_.initialize(App_ID, forwarder_);
    isInitialized = true;
}

void IronSourceHandler::RequestInterstitial() { runtime().scheduler().start(this, requestInterstitialRoutine()); }

engine::Routine IronSourceHandler::requestInterstitialRoutine() {
    co_await engine::NextFrame{};
    // Offline, nothing is asked for and the manager's request stays under way.
    if (!client || !client->isOnline()) co_return;
    // An interstitial that is already loaded is reported at once. Otherwise the answer comes
    // later, through the ready or load-failed event.
    if (network_.isInterstitialReady()) {
        spdlog::debug("Ironsource interstial loaded");
        if (client) client->OnInterstitialLoaded();
    } else {
        network_.loadInterstitial();
    }
}

bool IronSourceHandler::IsInterstitialLoaded() const { return network_.isInterstitialReady(); }

bool IronSourceHandler::beginShow(Kind kind, const char* what) {
    if (isShowing()) {
        spdlog::info("ads: a {} was asked for while an ad is up; ignored", what);
        return false;
    }
    // The session is opened before the caller asks the network to show, so even an immediate event
    // finds it. Clearing isRewardAvailable keeps an earlier grant from paying for this show.
    show_ = Show{kind, nextShow_++, false, false};
    isRewardAvailable = false;
    pause_.begin(runtime());
    runtime().scheduler().start(this, openWatch(show_.id));
    return true;
}

bool IronSourceHandler::ShowInterstitial() {
    if (!beginShow(Kind::Interstitial, "interstitial")) return false;
    network_.showInterstitial();
    return true;
}

void IronSourceHandler::RequestRewardedVideo() { runtime().scheduler().start(this, requestRewardedRoutine()); }

engine::Routine IronSourceHandler::requestRewardedRoutine() {
    co_await engine::NextFrame{};
    if (!client) co_return;
    if (network_.isRewardedVideoAvailable()) {
        spdlog::debug("Ironsource Rewarded Ad Loaded");
        client->OnRewardedVideoAvailable();
    } else {
        spdlog::trace("Ironsource Rewarded Ad Failed");
        client->OnRewardedVideoNotAvailable();
    }
}

bool IronSourceHandler::IsRewardedVideoAvailable() const { return network_.isRewardedVideoAvailable(); }

bool IronSourceHandler::ShowRewardedVideo(const std::string& placement) {
    // While an ad is up this test is passed over, so that beginShow refuses the call and logs the
    // real reason.
    if (!network_.isRewardedVideoAvailable() && !isShowing()) {
        spdlog::info("ads: no rewarded video to show for \"{}\"", placement);
        return false;
    }
    if (!beginShow(Kind::Rewarded, "rewarded video")) return false;
    network_.showRewardedVideo(placement);
    return true;
}

// An event of the other kind is refused too: a rewarded close cannot end an interstitial.
bool IronSourceHandler::inSession(Kind kind, const char* event) const {
    if (show_.kind == kind) return true;
    spdlog::info("ads: \"{}\" with no such ad up; ignored", event);
    return false;
}

engine::Routine IronSourceHandler::openWatch(std::uint64_t id) {
    co_await engine::WaitForRealSeconds{kOpenTimeOut};
    // If show 1 has ended and show 2 is up when the first timer fires, the ids differ and show 2
    // is left alone.
    if (show_.id != id || show_.opened || show_.closed) co_return;
    spdlog::warn("ads: the network neither opened nor closed the ad in {} s; given up", kOpenTimeOut);
    settle(false);
}

// The session is closed and the game released before the client hears of it. A client that starts
// another show from its callback is then not refused, and the new pause saves the running game's
// values. Interstitials end without a call to the client.
void IronSourceHandler::settle(bool paid) {
    const Kind kind = show_.kind;
    show_.kind = Kind::None;
    isRewardAvailable = false;
    pause_.end(runtime());
    if (kind != Kind::Rewarded || !client) return;
    if (paid)
        client->OnRewardedVideoFinished();
    else
        client->OnRewardVideoMiddleClosed();
}

void IronSourceHandler::InterstitialAdReadyEvent() {
    if (client) client->OnInterstitialLoaded();
}

void IronSourceHandler::InterstitialAdLoadFailedEvent(const std::string& reason) {
    spdlog::debug("IronSource Request Failed ({})", reason);
    if (client) client->OnInterstitialLoadFailed();
}

void IronSourceHandler::InterstitialAdOpenedEvent() {
    if (inSession(Kind::Interstitial, "interstitial opened")) show_.opened = true;
}

void IronSourceHandler::InterstitialAdClosedEvent() {
    if (!inSession(Kind::Interstitial, "interstitial closed")) return;
    // A close without an open is only logged; the session must still end, or the game would stay
    // frozen.
    if (!show_.opened) spdlog::info("ads: interstitial closed without being opened");
    settle(false);
}

void IronSourceHandler::InterstitialAdShowFailedEvent(const std::string& reason) {
    if (!inSession(Kind::Interstitial, "interstitial show failed")) return;
    spdlog::info("ads: interstitial could not be shown ({})", reason);
    settle(false);
}

void IronSourceHandler::RewardedVideoAdOpenedEvent() {
    if (!inSession(Kind::Rewarded, "rewarded opened")) return;
    if (show_.closed) {
        spdlog::info("ads: rewarded video opened after its close; ignored");
        return;
    }
    show_.opened = true;
}

// With the grant already in, the close pays at once. Without it, the session stays open for a late
// grant.
void IronSourceHandler::RewardedVideoAdClosedEvent() {
    if (!inSession(Kind::Rewarded, "rewarded closed")) return;
    if (show_.closed) {
        spdlog::info("ads: rewarded video closed twice; ignored");
        return;
    }
    if (!show_.opened) spdlog::info("ads: rewarded video closed without being opened");
    show_.closed = true;
    if (isRewardAvailable) {
        settle(true);
        return;
    }
    // The game goes on at once; the reward may still be reported a moment later.
    pause_.end(runtime());
    // The kind remains Rewarded during this wait, so a late grant still finds its session and a
    // new show is refused until the matter is settled.
    runtime().scheduler().start(this, lateRewardWait(show_.id));
}

// With the close at 0 s and a grant at 0.4 s, the grant settles the session as paid, and this
// check at 1 s finds no session to end. With no grant, it settles the video as closed early.
engine::Routine IronSourceHandler::lateRewardWait(std::uint64_t id) {
    co_await engine::WaitForRealSeconds{kLateRewardSeconds};
    if (show_.id == id && show_.kind == Kind::Rewarded) settle(false);
}

void IronSourceHandler::RewardedVideoAdRewardedEvent(const std::string& placement) {
    if (!inSession(Kind::Rewarded, "rewarded granted")) return;
    if (isRewardAvailable) {
        spdlog::info("ads: the reward of \"{}\" was reported twice; paid once", placement);
        return;
    }
    // Before the close the grant is only noted, and the close then pays. After the close nothing
    // else is due, so it pays here.
    isRewardAvailable = true;
    if (show_.closed) settle(true);
}

// The client hears of this as a video closed early, and the game resumes without waiting for
// openWatch.
void IronSourceHandler::RewardedVideoAdShowFailedEvent(const std::string& reason) {
    if (!inSession(Kind::Rewarded, "rewarded show failed")) return;
    spdlog::info("ads: rewarded video could not be shown ({})", reason);
    settle(false);
}

// The change is only logged, since availability is asked of the network whenever it is needed.
void IronSourceHandler::RewardedVideoAvailabilityChangedEvent(bool available) {
    spdlog::debug("ads: rewarded video {}available", available ? "" : "not ");
}
