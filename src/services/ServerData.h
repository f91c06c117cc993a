#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

// The studio's two configuration documents, field by field. Keys are the field names;
// a missing key keeps the default below, unknown keys are ignored.

enum class ADS { KORVANE = 0, ENGINEVIDEO = 1, ADMOB = 2, VUNGLE = 3, IRONSOURCE = 4, FACEBOOK = 5, APPLOVIN = 6,
                 MOPUB = 7, NONE = 8, LOADING = 9, NEWREQUEST = 10 };
enum class ADSHOWINGTYPE { NORMAL = 0, ROTATIONAL = 1, BACKUP_ROTATIONAL = 2 };
enum class ADTYPE { BANNER = 0, INTERSTITIAL = 1 };

struct KorvaneAdData {
    std::string Landscape_Link, Portrait_Link, PackageName;
};
struct MenuAdData {
    std::vector<std::string> excludeMenuAds;
    KorvaneAdData KorvaneAd;
};
struct ExitPageData {
    std::string Landscape_Link, Portrait_Link;
};
struct MiniMoreGamesData {
    bool isEnabled = false;
    std::string folderLocation;
    std::vector<std::string> miniGamesPkg;
    int version = 0;
};
struct GifAdData {
    std::string gameGifLink, gamePackage, gameName;
};

// The shared document: cross-promotion, exit page, more games.
struct CommonData {
    MenuAdData MenuAd;
    ExitPageData ExitPage;
    std::string MoreGames;
    MiniMoreGamesData MiniMoreGames;
    GifAdData GifAd;
};

struct ShareData {
    std::string FacebookShare, WhatsAppShare, TwitterShare;
};
struct RatePopUpData {
    bool isEnabled = false;
    std::vector<int> levelNumbers;
    std::string message;
    int Coins = 0;
    bool isNotNowButton = false;
};
struct SharePopUpData {
    std::vector<int> levelNumbers;
    std::string message;
    int Coins = 0;
};
struct AdsDelayData {
    float AdToAdDelay = 0.0f, LevelCompletedDelay = 0.0f, LevelFailedDelay = 0.0f;
};
struct VersionData {
    std::string armv7, x86;
};
struct ExitGameData {
    std::string gameLink, gamePackage;
};

// This game's document: ad lists and delays, rate and share pop-ups, version, exit.
struct BaseData {
    ADSHOWINGTYPE InterstitialAdsShowingType = ADSHOWINGTYPE::ROTATIONAL;
    ADSHOWINGTYPE RewardedAdsShowingType = ADSHOWINGTYPE::ROTATIONAL;
    int BackupRotationalInterstitialAdsCount = 0;
    int BackupRotationalRewardedAdsCount = 0;
    std::vector<ADS> MenuAds, VideoAds, RewardVideoAds, InterstitialAds;
    ShareData Share;
    RatePopUpData RatePopUp;
    SharePopUpData SharePopUp;
    AdsDelayData AdsDelay;
    bool isBannerAdAvailable = false, isMiniBannerAdAvailable = false, isAdaptiveBannerAdAvailable = false;
    VersionData version;
    bool isalterAds = false;
    ExitGameData ExitGame;
    int exitPageAdType = 0;
};

namespace serverdata {

// Lists longer than this keep their first entries (a document of enormous lists
// cannot make the game hold them).
inline constexpr std::size_t kMaxListEntries = 64;
inline constexpr std::size_t kMaxTextBytes = 2048;

// Parses a document. Null (with `error`) when the text is not a JSON object.
// Values that cannot stand are dropped with one warning line each and keep their
// default: a field of the wrong type, an address that is not http(s), a package id
// with characters no package id has (they are removed), an enumeration value out of
// range, a text or list over its bound.
std::optional<CommonData> parseCommonData(const std::string& text, std::string& error);
std::optional<BaseData> parseBaseData(const std::string& text, std::string& error);

// The lists every interstitial and rewarded request walks are served by IronSource
// whatever a document names: each entry becomes IRONSOURCE, the lengths stay.
void routeAdsThroughIronSource(BaseData& data);

// The documents written back as JSON, every field present (the sample documents, tests).
std::string toJson(const CommonData& data);
std::string toJson(const BaseData& data);

}  // namespace serverdata
