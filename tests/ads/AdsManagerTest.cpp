/*
 * Tests the older ad front on its own, without the game's scenes: page reports and their delays,
 * coin credits, dialogs, store links and the install count. OlderFront assembles the front with a
 * recording native bridge and a fake platform, so effects are read from the stored preferences,
 * the recorded calls and the opened links. Dialog answers come back as "AlertCallback" messages
 * sent by object name, which is why the fixture's object must be called "PluginManager". Delays
 * pass only while run() ticks the runtime.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/IdleAdAdapters.h"
#include "engine/core/Runtime.h"
#include "engine/storage/MemoryPreferences.h"
#include "engine/storage/Resources.h"
#include "services/FakeStudioPlatform.h"
#include "services/InstallCount.h"
#include "services/KorvaneLibHandler.h"
#include "support/RecordingNativeSide.h"

namespace {

const std::string kServer = "https://studio.example";

// The older ad front on its object with the older bridge and the idle adapters, its
// XML configuration from the shipped copy.
struct OlderFront {
    engine::MemoryPreferences prefs;  // outlives the runtime's teardown
    engine::Runtime runtime;
    FakeStudioPlatform platform;
    RecordingNativeSide native;
    // Not owned: the component belongs to the runtime's object and is valid as long as the fixture
    // is.
    AdsManager* front = nullptr;
    // The total starts at -1 so that an event reporting a balance of 0 can be told from no event
    // at all.
    int coinsEvents = 0, lastTotal = -1;
    int listener = 0;

    // The prepare callback runs before any component is added, so documents and stored keys it
    // sets are in place when the front starts. It is called only here, so it may capture the
    // caller's locals by reference.
    explicit OlderFront(const std::function<void(FakeStudioPlatform&, engine::Preferences&)>& prepare = {}) {
        engine::Resources::shared().setRoot(RAILWRIGHT_ASSET_DIR);
        runtime.setPreferences(&prefs);
        if (prepare) prepare(platform, prefs);
        StudioSettings settings = StudioSettings::builtIn();
        settings.pointAt(kServer);
        settings.xmlUrl.clear();  // the shipped copy
        settings.xmlBackupUrl.clear();
        engine::GameObject& object = runtime.createObject("PluginManager");
        object.addComponent<KorvaneLibHandler>(native);
        front = &object.addComponent<AdsManager>(platform, settings);
        object.addComponent<AdmobHandler>();
        object.addComponent<EngineVideoAdHandler>();
        object.addComponent<VungleAdsHandler>();
        // The event is static and outlives this fixture, while the listener captures the fixture
        // itself. The id is kept so that the destructor can remove it; otherwise a later test's
        // coins would call into a destroyed object.
        listener = AdsManager::CoinsAddedEvent.addListener([this](int total) {
            ++coinsEvents;
            lastTotal = total;
        });
        run(0.1f);
    }
    ~OlderFront() { AdsManager::CoinsAddedEvent.removeListener(listener); }
    // Advances in whole steps of 0.05 s, so 0.1 s is two ticks. Waits for a delay therefore add a
    // margin, such as 2.2 s for a delay of 2.
    void run(float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.05f) runtime.tick(0.05f);
    }
    int coins() const { return prefs.getInt("CoinsAvalaibleInGame"); }
    std::vector<std::string> toasts() const { return native.callsTo("showMessage"); }
    std::vector<std::string> dialogs() const { return native.callsTo("showAlertDialog"); }
};

// The match is by the page number's digits within the text, so "12" lists pages 1 and 2, not a
// page twelve. An empty text lists nothing, not even page 0.
TEST(OlderAdFront, APlacementTextListsThePagesWhoseDigitsOccurInIt) {
    EXPECT_TRUE(AdsManager::listsPage("12", 1));
    EXPECT_TRUE(AdsManager::listsPage("12", 2));
    EXPECT_FALSE(AdsManager::listsPage("12", 4));
    EXPECT_FALSE(AdsManager::listsPage("", 0));
}

// Pages listed only in the other networks' text hold the front back for the ad-to-ad
// delay; pages listed for AdMob (idle) change nothing.
TEST(OlderAdFront, PlacementByPage) {
    struct Case {
        const char* admob;
        const char* other;
        ReachedPage page;
        bool heldBack;
    };
    // Only the second row holds the front back. In the third the page stands in both texts and the
    // AdMob listing wins; in the fourth it stands in neither.
    const Case cases[] = {
        {"12", "", ReachedPage::Menu, false},
        {"", "34", ReachedPage::LevelComplete, true},
        {"3", "3", ReachedPage::LevelComplete, false},
        {"1", "5", ReachedPage::LevelFail, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.admob) + " / " + c.other);
        OlderFront f;
        f.front->admobPlacementsInfo = c.admob;
        f.front->otherAdsPlacementsInfo = c.other;
        f.front->ids.adtoAdDelay = 2;
        // SetStatus() acts at once, without the result page delay that PageReached() applies, so
        // the checks need no ticks in between.
        f.front->SetStatus(c.page, 1);
        EXPECT_EQ(f.front->currentPage, c.page);
        EXPECT_EQ(f.front->canRequestAd, !c.heldBack);
        EXPECT_TRUE(f.front->alternativeAdsString.empty());
        // Rows that were never held back run through the same wait, which shows that the
        // permission is not taken from them later.
        f.run(2.2f);
        EXPECT_TRUE(f.front->canRequestAd) << "free again after the ad-to-ad delay";
    }
}

// A result page left before its delay ran out: the page the player went on to is the
// one the front keeps.
TEST(OlderAdFront, AResultPageLeftEarlyIsNotReportedOverTheNextPage) {
    OlderFront f;
    f.front->ids.levelCompleteAdDelay = 1.0f;
    // The delay would end at 1.0 s, but the player moves on at 0.5 s. The check at 1.5 s lies well
    // past the first deadline, so a pending report that was not dropped would have overwritten
    // Others by then.
    f.front->PageReached(ReachedPage::LevelComplete, 4);
    f.run(0.5f);
    f.front->PageReached(ReachedPage::Others, 0);
    f.run(1.0f);
    EXPECT_EQ(f.front->currentPage, ReachedPage::Others);
    f.front->PageReached(ReachedPage::LevelComplete, 5);
    f.run(1.1f);
    EXPECT_EQ(f.front->currentPage, ReachedPage::LevelComplete) << "one left to its delay still counts";
}

TEST(OlderAdFront, InGameTheIdleAdmobRequestTakesThePermission) {
    OlderFront f;
    f.front->SetStatus(ReachedPage::InGame, 3);
    // The permission goes even though the idle adapter has nothing to show, as the failed show
    // below confirms.
    EXPECT_FALSE(f.front->canRequestAd);
    EXPECT_FALSE(AdmobHandler::Instance(f.runtime)->ShowIntersitial());
    EXPECT_FALSE(EngineVideoAdHandler::Instance(f.runtime)->ShowRewardedAd());
    EXPECT_EQ(VungleAdsHandler::_instance->options.at("incentivized"), true);
    EXPECT_EQ(VungleAdsHandler::_instance->optionsSkippable.at("incentivized"), false);
}

TEST(OlderAdFront, MoreGamesOpensAStorePageOrAPlainSearch) {
    OlderFront f;
    f.front->ids.moreGamesPackage = "com.railwright.summit";
    f.front->ShowMoreGames();
    // A name that is not a package id becomes a search, with its space passed on unescaped.
    f.front->ids.moreGamesPackage = "Railwright Studio";
    f.front->ShowMoreGames();
    EXPECT_EQ(f.platform.links, (std::vector<std::string>{"market://details?id=com.railwright.summit",
                                                          "market://search?q=Railwright Studio"}));
}

TEST(OlderAdFront, CoinCreditToastsOnlyAPositiveAmountAndAlwaysTellsTheBalance) {
    OlderFront f;
    // A credit of 0 asks for a toast and gets none, yet listeners are still told the balance.
    f.front->AddCoins(0, true);
    EXPECT_EQ(f.coins(), 0);
    EXPECT_TRUE(f.toasts().empty());
    EXPECT_EQ(f.coinsEvents, 1);
    f.front->AddCoins(250, true);
    f.front->AddCoins(50, false);
    EXPECT_EQ(f.coins(), 300);
    EXPECT_EQ(f.toasts(), std::vector<std::string>{"showMessage|250 Coins added successfully"});
    // Listeners receive the new balance, 250 + 50 = 300, not the amount just added.
    EXPECT_EQ(f.lastTotal, 300);
}

// The rate dialog's "yes" rates; a second rating opens the store again but pays
// nothing, and an answer with no dialog of this front's waiting is not one.
TEST(OlderAdFront, RatingTwicePaysTheRateBonusOnce) {
    OlderFront f;
    const int bonus = f.front->rateBonus;
    // With a bonus of 0, paying once and paying twice would look the same.
    ASSERT_GT(bonus, 0);
    f.front->ShowRateDialog(3);
    ASSERT_EQ(f.dialogs().size(), 1u);
    f.runtime.sendMessage("PluginManager", "AlertCallback", "yes");
    // The first "yes" used up the waiting dialog, so this one must do nothing. The two store links
    // counted below come from the first answer and from the direct RateGame() call.
    f.runtime.sendMessage("PluginManager", "AlertCallback", "yes");
    EXPECT_EQ(f.coins(), bonus);
    EXPECT_TRUE(f.front->IsRated());
    f.front->RateGame();
    EXPECT_EQ(f.coins(), bonus);
    EXPECT_EQ(f.platform.links.size(), 2u);
    f.front->ShowRateDialog(3);
    EXPECT_EQ(f.dialogs().size(), 1u) << "no rate dialog once rated";
}

TEST(OlderAdFront, TheShareBonusIsPaidOnceWithoutAToast) {
    OlderFront f;
    const int bonus = f.front->shareBonus;
    f.front->ShowShareDialog(4);
    EXPECT_TRUE(f.dialogs().empty()) << "level 4 is not a share level";
    f.front->ShowShareDialog(5);
    f.runtime.sendMessage("PluginManager", "AlertCallback", "yes");
    EXPECT_EQ(f.native.callsTo("shareTextFB").size(), 1u);
    // The balance is read after both this wait and an explicit ShareCallback(), so it would show
    // two bonuses if each of them paid.
    f.run(2.2f);
    f.front->ShareCallback();
    EXPECT_EQ(f.coins(), bonus);
    EXPECT_TRUE(f.toasts().empty());
}

TEST(OlderAdFront, TheQuitDialogsYesQuitsAndNoDoesNot) {
    OlderFront f;
    f.front->ShowAlertDialog("Are you sure, Do you want to exit?", "Yes", "No", AlertType::Quit);
    f.runtime.sendMessage("PluginManager", "AlertCallback", "no");
    EXPECT_FALSE(f.runtime.quitRequested());
    // The "no" closed the first dialog, so a new one is needed before a "yes" can count.
    f.front->ShowAlertDialog("Are you sure, Do you want to exit?", "Yes", "No", AlertType::Quit);
    f.runtime.sendMessage("PluginManager", "AlertCallback", "yes");
    EXPECT_TRUE(f.runtime.quitRequested());
}

// Without the service hub the front counts the install itself, once a device; a
// failed count leaves the key absent for the next start.
TEST(OlderAdFront, TheInstallIsCountedUntilTheCountGoesThrough) {
    // Must equal the address the front builds, character for character: it serves both as the key
    // of the fake's answer and as the value counted among the fetches.
    const std::string url = kServer + "/gamedownload/installcount.php?gamesid=" + StudioSettings::builtIn().packageId;
    struct Case {
        bool answered, countedBefore;
        int requests;
        bool stored;
    };
    // The rows are a failed count (one request, no key), a successful one (one request, key
    // stored) and a device counted before (no request, key kept).
    for (const Case& c : {Case{false, false, 1, false}, Case{true, false, 1, true}, Case{true, true, 0, true}}) {
        SCOPED_TRACE(std::to_string(c.answered) + std::to_string(c.countedBefore));
        OlderFront f([&](FakeStudioPlatform& p, engine::Preferences& prefs) {
            // An address without a document stands for a failed request.
            if (c.answered) p.documents[url] = "ok";
            if (c.countedBefore) prefs.setString(kInstallCountKey, "Increased");
        });
        EXPECT_EQ(std::count(f.platform.fetched.begin(), f.platform.fetched.end(), url), c.requests);
        EXPECT_EQ(f.prefs.hasKey(kInstallCountKey), c.stored);
    }
}

}  // namespace
