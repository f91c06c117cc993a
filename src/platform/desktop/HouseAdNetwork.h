#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/AdNetwork.h"
#include "platform/desktop/HouseAdPanel.h"

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

// What the studio's configuration promotes, as the desktop's house ads show it.
struct HouseAd {
    std::string title;      // the promoted game
    std::string imagePath;  // its cached promotion picture; may be missing
    std::string videoPath;  // its cached promotion video; may be missing
};

// The desktop's ad network: house ads only, from the studio's own configuration.
// Without a configuration (`source` answers nothing) there is no fill. Loading an
// interstitial reads and decodes its picture on a worker thread and reports from
// there, as a real network does; rewarded videos are available whenever there is
// something to promote and no ad is up.
class HouseAdNetwork final : public AdNetwork {
public:
    // Asked on the main thread at each load and show.
    using Source = std::function<std::optional<HouseAd>()>;
    // Plays the video at `path` into `area`; returns its length in seconds, or 0 when
    // it cannot be played (the countdown card stands in). Main thread.
    using VideoPlayer = std::function<float(engine::GameObject& area, const std::string& path)>;
    using Texts = std::function<HouseAdTexts()>;

    static constexpr float kCardSeconds = 5.0f;
    // Pictures larger than this are not promotion pictures.
    static constexpr int kMaxPictureSide = 4096;
    static constexpr std::uintmax_t kMaxPictureBytes = 16u << 20;

    HouseAdNetwork(engine::Runtime& runtime, Source source);
    ~HouseAdNetwork() override;
    HouseAdNetwork(const HouseAdNetwork&) = delete;
    HouseAdNetwork& operator=(const HouseAdNetwork&) = delete;

    void setVideoPlayer(VideoPlayer player) { video_ = std::move(player); }
    void setTexts(Texts texts) { texts_ = std::move(texts); }

    void initialize(const std::string& appKey, std::shared_ptr<Listener> listener) override;
    void loadInterstitial() override;
    bool isInterstitialReady() const override;
    void showInterstitial() override;
    bool isRewardedVideoAvailable() const override;
    void showRewardedVideo(const std::string& placement) override;

    const HouseAdPanel& panel() const { return panel_; }

private:
    struct Picture {
        int width = 0, height = 0;
        std::vector<std::uint8_t> rgba;
    };
    // Reads and decodes a picture; null for a missing, oversized or broken file.
    static std::optional<Picture> decode(const std::string& path);
    void joinLoader();

    engine::Runtime& runtime_;
    Source source_;
    VideoPlayer video_;
    Texts texts_;
    std::shared_ptr<Listener> listener_;
    HouseAdPanel panel_;

    std::thread loader_;
    std::atomic<bool> loading_{false};
    mutable std::mutex lock_;
    std::optional<HouseAd> loadedAd_;       // guarded by lock_
    std::optional<Picture> loadedPicture_;  // guarded by lock_
    bool interstitialReady_ = false;        // guarded by lock_
};
