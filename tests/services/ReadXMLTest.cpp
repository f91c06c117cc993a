/*
 * Checks how the XML configuration is turned into fields and where it is loaded from. The parsing
 * tests hand a document straight to ReadDataToVariables and never tick the runtime, so no loading
 * interferes; the loading test ticks and lets the component fetch for itself. onRead reports a
 * completed read, and the fixture counts those reports.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "engine/core/Runtime.h"
#include "services/FakeStudioPlatform.h"
#include "services/ReadXML.h"

namespace {

// Empty pieces and pieces that are not numbers are left out and the order is kept: "3__x_4" splits
// into "3", "", "x" and "4" and gives {3, 4}.
TEST(ReadXML, LevelListsSplitAtUnderscores) {
    struct Case {
        const char* joined;
        std::vector<int> levels;
    };
    for (const Case& c : {Case{"2_5_9", {2, 5, 9}}, Case{"12", {12}}, Case{"", {}}, Case{"3__x_4", {3, 4}}})
        EXPECT_EQ(splitLevelNumbers(c.joined), c.levels) << c.joined;
}

struct Reader : ::testing::Test {
    engine::Runtime runtime;
    FakeStudioPlatform platform;
    ReadXML* xml = nullptr;
    int reads = 0;

    // The addresses are filled in before the first tick, because that is when loading begins.
    void SetUp() override {
        xml = &runtime.createObject("AdsManager").addComponent<ReadXML>(platform);
        xml->ids.xmlUrl = "https://studio.example/config/com.railwright.game.xml";
        xml->ids.backupURL = "https://backup.example/config/com.railwright.game.xml";
        xml->onRead = [this] { ++reads; };
    }
    // The ASSERTs need a function returning void, and on failure they leave only this helper; the
    // calling test would go on to its own checks.
    void read(const std::string& document) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(document.c_str()));
        ASSERT_TRUE(xml->ReadDataToVariables(doc));
    }
};

TEST_F(Reader, EveryElementFillsItsFields) {
    // Chosen before reading, because it decides which address is taken: portrait uses "exitport",
    // not "exitland".
    xml->ids.isPortraitGame = true;
    read(R"(<gameconfigs>
      <gdetails st="1 3 5_2 4" lcaddelay="1.5" lfaddelay="0.5" adtoaddelay="30"/>
      <MainMoreGames linkto="Railwright Studio"/>
      <moregamepngs FolderLocation="https://files.example/mg/"/>
      <moregame packageID="com.a.one" downloadcoins="200"/><moregame packageID="../b" downloadcoins="50"/>
      <mg exitport="https://files.example/exit-p.html" exitland="https://files.example/exit-l.html"/>
      <share urlFB="https://s.example/fb" urlWA="whatsapp://send" urlTW="https://s.example/tw" urlICON="https://s.example/i.png"/>
      <ratepopup levelNums="2_5_9" ratemsg="Rate us" ratecoins="100"/>
      <adpref topVideo="1"/>
      <mpad need="TRUE" img1="https://f.example/p.jpg" img2="https://f.example/l.jpg" version="4"
            linkto="market://details?id=com.a.promo&amp;referrer=x"/>
    </gameconfigs>)");
    // The "st" text is divided at the underscore: "1 3 5_2 4" gives "1 3 5" for the other ads and
    // "2 4" for admob.
    EXPECT_EQ(xml->otherAdsPlacementsInfo, "1 3 5");
    EXPECT_EQ(xml->admobPlacementsInfo, "2 4");
    EXPECT_EQ(xml->ids.levelCompleteAdDelay, 1.5f);
    EXPECT_EQ(xml->ids.levelFailAdDelay, 0.5f);
    EXPECT_EQ(xml->ids.adtoAdDelay, 30);
    EXPECT_EQ(xml->ids.moreGamesPackage, "Railwright Studio");
    EXPECT_EQ(xml->moreGamesPopupImageLocation, "https://files.example/mg/");
    // Each package is paired with its coins, in document order. The slash is taken out of "../b",
    // leaving "..b".
    EXPECT_EQ(xml->moreGamesPopupBundleIdsValues,
              (std::vector<std::pair<std::string, int>>{{"com.a.one", 200}, {"..b", 50}}));
    EXPECT_EQ(xml->ids.exitPageUrl, "https://files.example/exit-p.html");
    EXPECT_EQ(xml->ids.shareUrl, "https://s.example/fb");
    EXPECT_EQ(xml->ids.whatsappUrl, "") << "not an http address";
    EXPECT_EQ(xml->rateLevels, (std::vector<int>{2, 5, 9}));
    EXPECT_EQ(xml->rateBonus, 100);
    EXPECT_TRUE(xml->shareLevels.empty()) << "no sharepopup: nothing";
    EXPECT_TRUE(xml->isEngineVideoOnTop);
    // "TRUE" switches the menu ad on, whereas "yes" in the next test does not.
    EXPECT_TRUE(xml->showMenuAd);
    // Taken from the id in the link and ending at the "&", so the referrer part is not included.
    EXPECT_EQ(xml->menuAdPackage, "com.a.promo");
    EXPECT_EQ(reads, 1);
}

// A missing attribute and an unreadable one are treated differently: lfaddelay is absent and keeps
// its 2.0, while lcaddelay="x" is read as 0. An "st" without an underscore goes entirely to the
// first list.
TEST_F(Reader, MissingElementsKeepTheirDefaults) {
    xml->ids.levelFailAdDelay = 2.0f;
    read(R"(<gameconfigs><gdetails st="1" lcaddelay="x"/><mpad need="yes"/></gameconfigs>)");
    EXPECT_EQ(xml->otherAdsPlacementsInfo, "1");
    EXPECT_EQ(xml->admobPlacementsInfo, "");
    EXPECT_EQ(xml->ids.levelCompleteAdDelay, 0.0f);
    EXPECT_EQ(xml->ids.levelFailAdDelay, 2.0f);
    EXPECT_FALSE(xml->showMenuAd);
    EXPECT_EQ(reads, 1);
}

// Online: the document, else its backup, else the shipped copy; offline: the copy at once.
TEST_F(Reader, LoadingFallsFromTheDocumentToTheBackupToTheShippedCopy) {
    // Only the backup address has a document, so the first request fails and the second supplies
    // the data; the order in `fetched` confirms it.
    platform.reachable = true;
    platform.documents[xml->ids.backupURL] = "<gameconfigs><MainMoreGames linkto=\"from.backup\"/></gameconfigs>";
    runtime.tick(0.02f);
    runtime.tick(0.02f);
    EXPECT_EQ(platform.fetched, (std::vector<std::string>{xml->ids.xmlUrl, xml->ids.backupURL}));
    EXPECT_EQ(xml->ids.moreGamesPackage, "from.backup");

    // An unclosed element is not well-formed XML, so the backup now fails at parsing although it
    // was fetched, and only the shipped copy is left.
    platform.documents[xml->ids.backupURL] = "<html>";
    xml->ids.localXmlFileName = "studio/GameConfig.xml";
    xml->LoadXMLData();
    // The ".xml" ending has been removed from the name by the time the shipped copy is read.
    EXPECT_EQ(xml->ids.localXmlFileName, "studio/GameConfig");
    EXPECT_EQ(xml->ids.moreGamesPackage, "Railwright Studio") << "the shipped copy";
    EXPECT_EQ(xml->rateLevels, (std::vector<int>{3, 7, 12}));
}

}  // namespace
