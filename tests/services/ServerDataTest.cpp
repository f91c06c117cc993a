/*
 * Checks how two JSON texts become BaseData and CommonData, first through the parse functions
 * alone and then through ServerDataHandler. The first tests pass text straight in and look at the
 * struct that comes back. The Loader tests put the hub, the reader and the library handler on one
 * object, set the hub's online flag, start a load and tick the runtime until the reader reports it
 * is done. Documents come from the fake platform by address, with the shipped assets as the
 * fallback.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/storage/Resources.h"
#include "services/FakeStudioPlatform.h"
#include "services/PluginManager.h"
#include "services/ServerData.h"
#include "services/KorvaneLibHandler_Korvane.h"
#include "services/ServerDataHandler.h"
#include "support/RecordingNativeSide.h"

namespace {

// A refused text is recorded as a failure but still yields a default struct, so the checks that
// follow run instead of reading an empty optional.
BaseData base(const std::string& text) {
    std::string error;
    auto d = serverdata::parseBaseData(text, error);
    EXPECT_TRUE(d) << error;
    return d.value_or(BaseData{});
}

CommonData common(const std::string& text) {
    std::string error;
    auto d = serverdata::parseCommonData(text, error);
    EXPECT_TRUE(d) << error;
    return d.value_or(CommonData{});
}

TEST(ServerData, MissingKeysKeepTheDefaultsAndShowingTypesDefaultToRotational) {
    const BaseData d = base("{}");
    EXPECT_EQ(d.InterstitialAdsShowingType, ADSHOWINGTYPE::ROTATIONAL);
    EXPECT_EQ(d.RewardedAdsShowingType, ADSHOWINGTYPE::ROTATIONAL);
    EXPECT_TRUE(d.InterstitialAds.empty());
    EXPECT_FALSE(d.isalterAds);
    EXPECT_EQ(d.AdsDelay.LevelFailedDelay, 0.0f);
    // Unlike the empty document above, this one proves that a given number wins over the default:
    // 2 reads as BACKUP_ROTATIONAL, and the unknown key beside it does not get the text refused.
    EXPECT_EQ(base(R"({"InterstitialAdsShowingType": 0, "RewardedAdsShowingType": 2, "Unknown": [1]})")
                  .RewardedAdsShowingType,
              ADSHOWINGTYPE::BACKUP_ROTATIONAL);
}

TEST(ServerData, EveryInterstitialAndRewardedEntryBecomesIronSourceAndTheLengthsStay) {
    struct Case {
        const char* interstitials;
        const char* rewarded;
        std::size_t interstitialCount, rewardedCount;
    };
    // Only the number of entries survives the routing: [3, 1, 2] becomes three IRONSOURCE entries,
    // and [] stays empty rather than gaining one.
    for (const Case& c : {Case{"[3, 1, 2]", "[2]", 3, 1}, Case{"[]", "[5, 6, 7, 0]", 0, 4}, Case{"[4]", "[4, 4]", 1, 2}}) {
        BaseData d = base(std::string(R"({"MenuAds": [0, 2], "InterstitialAds": )") + c.interstitials +
                          R"(, "RewardVideoAds": )" + c.rewarded + "}");
        serverdata::routeAdsThroughIronSource(d);
        EXPECT_EQ(d.InterstitialAds, std::vector<ADS>(c.interstitialCount, ADS::IRONSOURCE)) << c.interstitials;
        EXPECT_EQ(d.RewardVideoAds, std::vector<ADS>(c.rewardedCount, ADS::IRONSOURCE)) << c.rewarded;
        // The list was [0, 2], so 0 reads as KORVANE and 2 as ADMOB. The extra parentheses keep
        // the comma inside the braces from splitting the macro's arguments.
        EXPECT_EQ(d.MenuAds, (std::vector<ADS>{ADS::KORVANE, ADS::ADMOB})) << "the menu ad list keeps its sources";
    }
}

// Values that would open other schemes, name files outside their folder or make the
// game hold enormous lists are dropped or cut, each with its warning; the rest of
// the document still counts.
TEST(ServerData, HostileValuesAreDroppedOrCleanedAndTheRestStays) {
    nlohmann::json doc;
    doc["MenuAd"]["KorvaneAd"] = {{"Landscape_Link", "file:///etc/passwd"},
                                  {"Portrait_Link", "javascript:alert(1)"},
                                  {"PackageName", "../../x"}};
    doc["ExitPage"]["Landscape_Link"] = "https://files.railwright.example/exit.html";
    doc["MiniMoreGames"]["miniGamesPkg"] = std::vector<std::string>(5000, "a/b");
    doc["MiniMoreGames"]["folderLocation"] = "ftp://files.example/";
    // A number where text belongs must leave the field at its empty default and not fail the whole
    // document.
    doc["GifAd"]["gamePackage"] = 42;
    const CommonData c = common(doc.dump());
    EXPECT_EQ(c.MenuAd.KorvaneAd.Landscape_Link, "");
    EXPECT_EQ(c.MenuAd.KorvaneAd.Portrait_Link, "");
    // Only the slashes are taken out: "../../x" loses two of them and keeps its four dots, which
    // without separators form a single name.
    EXPECT_EQ(c.MenuAd.KorvaneAd.PackageName, "....x");
    EXPECT_EQ(c.ExitPage.Landscape_Link, "https://files.railwright.example/exit.html");
    // The list is cut to the limit instead of being dropped, and the entries kept are still
    // cleaned one by one, so "a/b" becomes "ab".
    EXPECT_EQ(c.MiniMoreGames.miniGamesPkg.size(), serverdata::kMaxListEntries);
    EXPECT_EQ(c.MiniMoreGames.miniGamesPkg.front(), "ab");
    EXPECT_EQ(c.MiniMoreGames.folderLocation, "");
    EXPECT_EQ(c.GifAd.gamePackage, "");

    // Of the five list entries, 99 and -1 match no source and "x" is no number, which leaves 3
    // (VUNGLE) and 2 (ADMOB) in their order. The showing type 7 falls back to ROTATIONAL. 1e300 is
    // far beyond the largest float, about 3.4e38, so that delay keeps 0 while its neighbour still
    // reads as 2.
    const BaseData b = base(R"({"InterstitialAds": [3, 99, -1, "x", 2], "InterstitialAdsShowingType": 7,
        "AdsDelay": {"LevelFailedDelay": 1e300, "LevelCompletedDelay": 2}, "isalterAds": "yes"})");
    EXPECT_EQ(b.InterstitialAds, (std::vector<ADS>{ADS::VUNGLE, ADS::ADMOB}));
    EXPECT_EQ(b.InterstitialAdsShowingType, ADSHOWINGTYPE::ROTATIONAL);
    EXPECT_EQ(b.AdsDelay.LevelFailedDelay, 0.0f);
    EXPECT_EQ(b.AdsDelay.LevelCompletedDelay, 2.0f);
    EXPECT_FALSE(b.isalterAds);
}

TEST(ServerData, TextThatIsNoObjectIsRefused) {
    // The list and "null" are valid JSON but not objects, while the other texts do not parse at
    // all; both kinds must return nothing and leave a reason in error.
    for (const char* text : {"", "<html><body>500 Internal Server Error</body></html>", "[1, 2]", "{\"a\": ", "null"}) {
        std::string error;
        EXPECT_FALSE(serverdata::parseBaseData(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(ServerData, TheShippedCopiesAreCompleteDocuments) {
    engine::Resources assets(RAILWRIGHT_ASSET_DIR);
    // The reader falls back on these copies, so a field left out here would reach the game as a
    // bare default.
    const BaseData b = base(assets.loadText("studio/BaseData").text);
    EXPECT_FALSE(b.version.armv7.empty());
    EXPECT_FALSE(b.InterstitialAds.empty());
    EXPECT_GT(b.AdsDelay.AdToAdDelay, 0.0f);
    EXPECT_FALSE(b.RatePopUp.levelNumbers.empty());
    const CommonData c = common(assets.loadText("studio/CommonData").text);
    EXPECT_FALSE(c.MenuAd.KorvaneAd.PackageName.empty());
    EXPECT_FALSE(c.MoreGames.empty());
    EXPECT_EQ(c.MiniMoreGames.miniGamesPkg.size(), 3u);
}

// The reader on its own, with the hub's online flag and documents from a fake server.
struct Loader : ::testing::Test {
    engine::Runtime runtime;
    FakeStudioPlatform platform;
    RecordingNativeSide native;
    PluginManager* hub = nullptr;
    ServerDataHandler* reader = nullptr;
    // The fake platform looks documents up by address, so these must be the same strings SetUp
    // gives the hub. Inside the fixture this name hides the common() helper above.
    const std::string common = "https://studio.example/config/CommonData.json";
    const std::string per = "https://studio.example/config/com.railwright.game.json";

    void SetUp() override {
        engine::GameObject& o = runtime.createObject("PluginManager");
        hub = &o.addComponent<PluginManager>(platform);
        hub->CommonDataURL = common;
        hub->BaseDataURL = per;
        reader = &o.addComponent<ServerDataHandler>(platform);
        o.addComponent<KorvaneLibHandler_Korvane>(native, platform);
    }
    // Loads as the hub does after its probe, then lets the frame after pass.
    void load(bool online) {
        // Sets the flag by hand because no probe runs in these tests; it must be set before the
        // call, since it decides between the server and the shipped copies.
        hub->isInternetAvailable = online;
        reader->LoadServerData();
        EXPECT_FALSE(reader->isInitilized) << "finished only a frame later";
        runtime.tick(0.02f);
        runtime.tick(0.02f);
        EXPECT_TRUE(reader->isInitilized);
    }
};

TEST_F(Loader, OfflineBothShippedCopiesAreReadWithoutARequest) {
    load(false);
    EXPECT_TRUE(platform.fetched.empty());
    EXPECT_TRUE(native.callsTo("showWebView").empty()) << "no exit page offline";
    ASSERT_TRUE(reader->CommonData);
    ASSERT_TRUE(reader->BaseData);
    EXPECT_EQ(reader->CommonData->MoreGames, "Railwright Studio");
    // The routing is applied inside the load too, so the shipped list comes out with its length
    // kept and each source replaced.
    EXPECT_EQ(reader->BaseData->InterstitialAds, std::vector<ADS>(3, ADS::IRONSOURCE));
    EXPECT_EQ(hub->lastShown, 30.0f);
}

// Each source in turn: the server's body, else the shipped copy; a shared document
// that fails still leads to the request for this game's document.
TEST_F(Loader, OnlineEachDocumentFallsBackToItsShippedCopyOnItsOwn) {
    platform.documents[common] = std::nullopt;  // no answer
    // The menu list differs from the shipped one, which holds KORVANE and ADMOB, so the last check
    // can tell which copy was read.
    platform.documents[per] = R"({"InterstitialAds": [3, 1, 2], "isalterAds": false, "MenuAds": [2]})";
    load(true);
    // The order counts: the shared document is asked for first, and this game's only after that.
    EXPECT_EQ(platform.fetched, (std::vector<std::string>{common, per}));
    // The server gave no shared document, so this page address can only come from the shipped
    // copy.
    EXPECT_EQ(native.callsTo("showWebView"),
              std::vector<std::string>{"showWebView|https://files.railwright.example/exit.html|PluginManager"});
    ASSERT_TRUE(reader->CommonData);
    EXPECT_EQ(reader->CommonData->MoreGames, "Railwright Studio") << "the shipped copy";
    EXPECT_EQ(reader->BaseData->InterstitialAds, std::vector<ADS>(3, ADS::IRONSOURCE));
    EXPECT_EQ(reader->BaseData->MenuAds, std::vector<ADS>{ADS::ADMOB}) << "the server's document";
}

TEST_F(Loader, ABodyThatIsNoDocumentFallsBackToTheShippedCopy) {
    platform.documents[common] = "<html>502 Bad Gateway</html>";
    // Cut off in the middle of the list: a reader that kept the part before the break would give
    // ADMOB alone instead of the shipped pair.
    platform.documents[per] = "{\"MenuAds\": [2,";
    load(true);
    EXPECT_EQ(reader->CommonData->MoreGames, "Railwright Studio");
    EXPECT_EQ(reader->BaseData->MenuAds, (std::vector<ADS>{ADS::KORVANE, ADS::ADMOB}));
}

TEST_F(Loader, WithoutAnyReadableCopyTheSharedDocumentIsAbsentAndThisGamesDefaults) {
    // Changed before load() so that the fallback fails as well; the address in per has no document
    // at all.
    reader->CommomDataFileName = "studio/NoSuchDocument";
    reader->BaseDataFileName = "studio/GameConfig";  // XML: no JSON document
    platform.documents[common] = "not json";
    load(true);
    // The two documents end differently: the shared one stays an empty optional that users must
    // test for, while this game's is filled with defaults.
    EXPECT_FALSE(reader->CommonData);
    ASSERT_TRUE(reader->BaseData);
    EXPECT_EQ(reader->BaseData->InterstitialAdsShowingType, ADSHOWINGTYPE::ROTATIONAL);
    EXPECT_TRUE(reader->BaseData->version.armv7.empty());
}

}  // namespace
