/*
 * Checks how the studio settings are read and used: the shipped file against the built-in values,
 * the refusal of bad keys and values, the move of the addresses to one server, and the filters for
 * web addresses and package ids.
 */
#include <gtest/gtest.h>

#include "engine/storage/Resources.h"
#include "services/StudioSettings.h"

namespace {

TEST(StudioSettings, TheShippedFileLoadsAndMatchesTheBuiltInValues) {
    std::string error;
    // The built-in values repeat the shipped ones, so changing one of these fields on one side
    // only fails here.
    const StudioSettings s = StudioSettings::load(engine::Resources(RAILWRIGHT_ASSET_DIR), error);
    EXPECT_EQ(error, "");
    const StudioSettings b = StudioSettings::builtIn();
    EXPECT_EQ(s.packageId, b.packageId);
    EXPECT_EQ(s.version, b.version);
    EXPECT_EQ(s.baseDataUrl, b.baseDataUrl);
    EXPECT_EQ(s.storePage, b.storePage);
    // The limits are in bytes: 1 << 20 is 1 MiB, and the next two are 8 MiB and 32 MiB.
    EXPECT_EQ(s.limits.maxDocumentBytes, 1 << 20);
    EXPECT_EQ(s.limits.maxImageBytes, 8 << 20);
    EXPECT_EQ(s.limits.maxVideoBytes, 32 << 20);
    EXPECT_EQ(s.analyticsCollector, "") << "no event leaves a shipped build for a collector";
    EXPECT_EQ(s.facebookAppId, "") << "no registered app: a login says it is not available";
    EXPECT_EQ(s.facebookGraphUrl, b.facebookGraphUrl);
    EXPECT_EQ(s.privacyPolicyPage, b.privacyPolicyPage);
    EXPECT_EQ(s.userAgreementPage, b.userAgreementPage);
}

TEST(StudioSettings, AnUnknownKeyOrAWrongValueNamesTheFileAndKeyAndKeepsTheDefaults) {
    struct Case {
        const char* text;
        const char* key;
    };
    // The first key differs from the real one only in case. Keys inside "http" are reported with
    // their dotted path. A package id with slashes is refused here, not cleaned as
    // packageIdForFileName would do.
    for (const Case& c : {Case{R"({"packageid": "x"})", "'packageid'"},
                          Case{R"({"version": 2})", "'version'"},
                          Case{R"({"probeUrl": "ftp://x.example/"})", "'probeUrl'"},
                          Case{R"({"privacyPolicyPage": "file:///etc/passwd"})", "'privacyPolicyPage'"},
                          Case{R"({"packageId": "../../x"})", "'packageId'"},
                          Case{R"({"analyticsCollector": "file:///tmp/events"})", "'analyticsCollector'"},
                          Case{R"({"facebookTokenEndpoint": "javascript:x"})", "'facebookTokenEndpoint'"},
                          Case{R"({"http": {"maxImageBytes": -1}})", "'http.maxImageBytes'"},
                          Case{R"({"http": {"documentSecs": 3}})", "'http.documentSecs'"},
                          Case{R"([1])", "JSON object"}}) {
        std::string error;
        const StudioSettings s = StudioSettings::fromJsonText(c.text, "settings.json", error);
        EXPECT_NE(error.find("settings.json"), std::string::npos) << c.text;
        EXPECT_NE(error.find(c.key), std::string::npos) << error;
        // Holds even for the case whose bad key is packageId itself.
        EXPECT_EQ(s.packageId, "com.railwright.game") << c.text;
    }
    std::string error;
    // The correct spelling of the refused "documentSecs", with a fraction to show that seconds
    // need not be whole.
    const StudioSettings s = StudioSettings::fromJsonText(R"({"http": {"documentSeconds": 2.5}})", "s", error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(s.limits.documentSeconds, 2.5);
}

TEST(StudioSettings, OneServerTakesEveryStudioAddressAtItsFixedPath) {
    StudioSettings s = StudioSettings::builtIn();
    // The base ends in a slash, and the joined paths must not double it.
    s.pointAt("http://127.0.0.1:8123/");
    EXPECT_EQ(s.probeUrl, "http://127.0.0.1:8123/");
    EXPECT_EQ(s.timeUrl(), "http://127.0.0.1:8123/time.php");
    EXPECT_EQ(s.installCountUrl(), "http://127.0.0.1:8123/gamedownload/installcount.php?gamesid=com.railwright.game");
    EXPECT_EQ(s.commonDataUrl, "http://127.0.0.1:8123/config/CommonData.json");
    EXPECT_EQ(s.baseDataUrl, "http://127.0.0.1:8123/config/com.railwright.game.json");
    EXPECT_EQ(s.xmlUrl, "http://127.0.0.1:8123/config/com.railwright.game.xml");
    // The shipped file leaves this address empty, so pointing at a server also switches it on.
    EXPECT_EQ(s.analyticsCollector, "http://127.0.0.1:8123/collect");
}

TEST(StudioSettings, AddressesAndPackageIdsForFileNames) {
    for (const char* good : {"http://a.example", "https://127.0.0.1:80/x"}) EXPECT_TRUE(isWebAddress(good)) << good;
    for (const char* bad : {"", "https://", "http:///etc", "file:///etc/passwd", "market://details?id=x", "HTTP//x"})
        EXPECT_FALSE(isWebAddress(bad)) << bad;
    EXPECT_EQ(packageIdForFileName("../../x"), "....x");
    // The C++ literal holds one backslash; it goes, as do the slash and the space.
    EXPECT_EQ(packageIdForFileName("a/b\\c d"), "abcd");
    EXPECT_EQ(packageIdForFileName("com.railwright-game_2"), "com.railwright-game_2");
}

}  // namespace
