/*
 * Serves house ads through the ad network interface, taking what to promote from `source_` and
 * showing it in one shared panel. An interstitial takes two calls: loading decodes the picture on
 * a worker and leaves it under `lock_`, then showing takes it, hands the pixels to the texture
 * registry and opens the panel. A rewarded ad needs no load; it asks the source again at show time
 * and starts its video, if any, once the panel is up. Until `initialize` supplies a listener, the
 * load and show calls do nothing.
 */
#include "platform/desktop/HouseAdNetwork.h"

#include <spdlog/spdlog.h>
#include <stb_image.h>

#include <filesystem>
#include <system_error>

#include "engine/ui/TextureRegistry.h"

namespace {

const char* const kPictureTexture = "house_ad_picture";

}  // namespace

HouseAdNetwork::HouseAdNetwork(engine::Runtime& runtime, Source source)
    : runtime_(runtime), source_(std::move(source)), panel_(runtime) {}

// The worker writes to members through `this`, so it has to finish before they are destroyed;
// destroying a joinable std::thread would also end the program.
HouseAdNetwork::~HouseAdNetwork() { joinLoader(); }

void HouseAdNetwork::joinLoader() {
    if (loader_.joinable()) loader_.join();
}

void HouseAdNetwork::initialize(const std::string&, std::shared_ptr<Listener> listener) {
    listener_ = std::move(listener);
}

std::optional<HouseAdNetwork::Picture> HouseAdNetwork::decode(const std::string& path) {
    if (path.empty()) return std::nullopt;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    const auto bytes = std::filesystem::file_size(path, error);
    if (error || bytes == 0 || bytes > kMaxPictureBytes) return std::nullopt;
    int w = 0, h = 0, channels = 0;
    // stbi_info reads only the header, so an image with huge dimensions is turned away before
    // memory for its pixels is allocated.
    if (!stbi_info(path.c_str(), &w, &h, &channels) || w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide)
        return std::nullopt;
    stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!pixels) return std::nullopt;
    // The 4 passed to stbi_load forces RGBA whatever `channels` says, so the size is w * h * 4;
    // the cast comes first so the product is computed in size_t. A 4096 x 4096 picture, the
    // largest let through, takes 64 MiB.
    Picture picture{w, h, std::vector<std::uint8_t>(pixels, pixels + static_cast<std::size_t>(w) * h * 4)};
    stbi_image_free(pixels);
    return picture;
}

void HouseAdNetwork::loadInterstitial() {
    if (!listener_) return;
    std::optional<HouseAd> ad = source_ ? source_() : std::nullopt;
    if (!ad) {
        listener_->onInterstitialLoadFailed("no house ad configured");
        return;
    }
    if (loading_.exchange(true)) return;  // the load under way answers this one too
    // The previous worker may be finished yet still joinable, and assigning over a joinable
    // std::thread calls std::terminate.
    joinLoader();
    loader_ = std::thread([this, listener = listener_, ad = std::move(*ad)]() mutable {
        std::optional<Picture> picture = decode(ad.imagePath);
        if (!picture && !ad.imagePath.empty())
            spdlog::debug("house ad: no usable picture at {}; a card stands in", ad.imagePath);
        {
            std::lock_guard guard(lock_);
            loadedAd_ = std::move(ad);
            loadedPicture_ = std::move(picture);
            interstitialReady_ = true;
        }
        // Cleared only after the result is stored, so this worker cannot overwrite the result of a
        // load started later.
        loading_ = false;
        listener->onInterstitialReady();
    });
}

bool HouseAdNetwork::isInterstitialReady() const {
    std::lock_guard guard(lock_);
    return interstitialReady_ && !panel_.isUp();
}

void HouseAdNetwork::showInterstitial() {
    if (!listener_) return;
    HouseAdPanel::Content content;
    {
        std::lock_guard guard(lock_);
        if (!interstitialReady_ || panel_.isUp()) {
            listener_->onInterstitialShowFailed("no interstitial loaded");
            return;
        }
        // One load pays for one show; the next show needs a new load.
        interstitialReady_ = false;
        content.title = loadedAd_ ? loadedAd_->title : std::string();
        if (loadedPicture_) {
            content.pictureAspect =
                static_cast<float>(loadedPicture_->width) / static_cast<float>(loadedPicture_->height);
            content.picture = engine::TextureRegistry::shared().setPixels(
                kPictureTexture, loadedPicture_->width, loadedPicture_->height, engine::UiPixelFormat::Rgba8,
                std::move(loadedPicture_->rgba));
            loadedPicture_.reset();
        }
    }
    if (texts_) content.texts = texts_();
    std::shared_ptr<Listener> listener = listener_;
    panel_.open(content, {nullptr, [listener] { listener->onInterstitialClosed(); }});
    listener->onInterstitialOpened();
}

bool HouseAdNetwork::isRewardedVideoAvailable() const { return !panel_.isUp() && source_ && source_().has_value(); }

void HouseAdNetwork::showRewardedVideo(const std::string& placement) {
    if (!listener_) return;
    std::optional<HouseAd> ad = source_ ? source_() : std::nullopt;
    if (!ad || panel_.isUp()) {
        listener_->onRewardedShowFailed("no rewarded video available");
        return;
    }
    HouseAdPanel::Content content;
    content.title = ad->title;
    content.rewarded = true;
    content.seconds = kCardSeconds;
    if (texts_) content.texts = texts_();
    std::shared_ptr<Listener> listener = listener_;
    HouseAdPanel::Events events;
    events.watched = [listener, placement] { listener->onRewardedGranted(placement); };
    events.closed = [listener] { listener->onRewardedClosed(); };
    // `videoArea()` is null until a rewarded panel is open, so the video can start only after
    // this. The card's 5 seconds stay in force unless the player returns a positive length; 12.5,
    // say, restarts the countdown from there.
    panel_.open(content, std::move(events));
    // The promotion video, when the game can play it, runs for its own length.
    if (video_ && panel_.videoArea() && !ad->videoPath.empty()) {
        std::error_code error;
        if (std::filesystem::is_regular_file(ad->videoPath, error)) {
            const float seconds = video_(*panel_.videoArea(), ad->videoPath);
            if (seconds > 0.0f) panel_.setRemaining(seconds);
        }
    }
    listener->onRewardedOpened();
}
