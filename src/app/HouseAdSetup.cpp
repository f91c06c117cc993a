#include "app/HouseAdSetup.h"

#include "localisation/LanguageHandler.h"
#include "localisation/TextKeys.h"
#include "services/ServerDataHandler.h"

HouseAdNetwork::Source houseAdSource(std::filesystem::path dataFolder) {
    return [folder = std::move(dataFolder)]() -> std::optional<HouseAd> {
        const ServerDataHandler* config = ServerDataHandler::Instance;
        if (!config || !config->CommonData) return std::nullopt;
        const CommonData& common = *config->CommonData;
        if (common.MenuAd.KorvaneAd.PackageName.empty()) return std::nullopt;
        HouseAd ad;
        ad.title = common.GifAd.gamePackage == common.MenuAd.KorvaneAd.PackageName && !common.GifAd.gameName.empty()
                       ? common.GifAd.gameName
                       : common.MenuAd.KorvaneAd.PackageName;
        // The cross-promotion step keeps these files; until it has, a card stands in.
        if (!folder.empty()) {
            ad.imagePath = (folder / "korvane_ad.jpg").string();
            ad.videoPath = (folder / "korvane_gif_ad.mp4").string();
        }
        return ad;
    };
}

HouseAdTexts houseAdTexts() {
    HouseAdTexts texts;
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
