/*
 * Gives the house ads their content: what to promote, the panel's words and the video. The source
 * reads the shared configuration anew at each request, so an advert can appear as soon as that has
 * loaded. It hands out file paths without testing here that the files exist; playHouseVideo finds
 * out by opening the video and answers 0 if it cannot play.
 */
#include "app/HouseAdSetup.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoPlayer.h"
#include "localisation/LanguageHandler.h"
#include "localisation/TextKeys.h"
#include "promotion/KorvaneAdHandler_Korvane.h"
#include "promotion/PromoFiles.h"
#include "services/ServerDataHandler.h"

HouseAdNetwork::Source houseAdSource(std::filesystem::path dataFolder) {
    return [folder = std::move(dataFolder)]() -> std::optional<HouseAd> {
        const ServerDataHandler* config = ServerDataHandler::Instance;
        if (!config || !config->CommonData) return std::nullopt;
        const CommonData& common = *config->CommonData;
        if (common.MenuAd.KorvaneAd.PackageName.empty()) return std::nullopt;
        HouseAd ad;
        // The readable name belongs to GifAd, so it is used only if GifAd speaks of the same
        // package. With both packages "a.b" and the name "Trains" the title is "Trains"; with
        // another package or an empty name it is "a.b".
        ad.title = common.GifAd.gamePackage == common.MenuAd.KorvaneAd.PackageName && !common.GifAd.gameName.empty()
                       ? common.GifAd.gameName
                       : common.MenuAd.KorvaneAd.PackageName;
        // The cross-promotion keeps these files; until it has, a card stands in.
        if (const KorvaneAdHandler_Korvane* promotion = KorvaneAdHandler_Korvane::Instance) {
            ad.imagePath = promotion->cachedFile(promotion::kFullScreenImage).string();
            ad.videoPath = promotion->cachedFile(promotion::kVideo).string();
        } else if (!folder.empty()) {
            // Without the promotion handler the same file names are looked for directly in the
            // data folder; an empty folder leaves both paths as HouseAd starts them.
            ad.imagePath = (folder / promotion::kFullScreenImage).string();
            ad.videoPath = (folder / promotion::kVideo).string();
        }
        return ad;
    };
}

HouseAdTexts houseAdTexts() {
    HouseAdTexts texts;
    // An empty translation leaves the text HouseAdTexts starts with, so a missing key does not
    // blank a label.
    auto take = [](std::string& into, const char* key) {
        if (std::string text = LanguageHandler::Text(key); !text.empty()) into = std::move(text);
    };
    take(texts.advert, servicetext::advert);
    take(texts.skip, servicetext::skip);
    take(texts.close, servicetext::close);
    take(texts.rewardIn, servicetext::reward_in);
    take(texts.rewardEarned, servicetext::reward_earned);
    return texts;
}

float playHouseVideo(engine::GameObject& area, const std::string& path) {
    std::string error;
    // This decoder serves to test the file and read its length before the panel is touched; the
    // player below is given the path and not the decoder.
    const auto probe = engine::VideoDecoder::open(path, engine::VideoLimits{}, error);
    if (!probe) {
        spdlog::info("house ad: the promotion video does not play ({}); the card stands in", error);
        return 0.0f;
    }
    const double length = probe->durationSeconds();
    auto* image = area.getComponent<engine::Image>();
    // Zero is the answer for "does not play", so a video without a positive length is turned down
    // here instead of being started.
    if (!image || length <= 0.0) return 0.0f;
    image->setColor({1.0f, 1.0f, 1.0f, 1.0f});
    auto& player = area.addComponent<engine::VideoPlayer>();
    player.file = path;
    player.target = image;
    // On real time: the game stands still behind the advert.
    player.realTime = true;
    if (!player.prepare()) return 0.0f;
    player.play();
    return static_cast<float>(length);
}
