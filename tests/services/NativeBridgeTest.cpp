/*
 * Drives the hub object inside a runtime with a recording native side and a fake platform, and
 * checks what each input leads to. Inputs arrive as messages sent to an object by name, as a back
 * key, or as a pause, resume or quit; results are read from the recorded calls, the opened links,
 * the stored preferences and the quit flag. A recorded call is one string, its name and arguments
 * joined by "|", so an exact comparison fixes the arguments and the order of calls together. The
 * components are reached through static Instance pointers, so the scene that carries them has to
 * be loaded before a test touches them.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/storage/MemoryPreferences.h"
#include "services/FakeStudioPlatform.h"
#include "services/GameDataHandler.h"
#include "services/KorvaneLibHandler.h"
#include "services/KorvaneLibHandler_Korvane.h"
#include "services/LocalNotificationHandler_Korvane.h"
#include "services/PluginManager.h"
#include "services/ServerDataHandler.h"
#include "services/StackManager.h"
#include "support/RecordingNativeSide.h"
#include "support/TempFolder.h"

namespace {

using Calls = std::vector<std::string>;

// The hub's object as the start scene builds it, with the bridge, the page stack,
// the configuration (set by hand), the game data and the reminders; the back key
// comes through the input system when `back` is set.
struct BridgeWorld {
    // Stays above `input`, which is constructed from it: members are initialised in the order they
    // are declared.
    engine::Runtime runtime;
    engine::MemoryPreferences prefs;
    engine::InputSystem input{runtime};
    FakeStudioPlatform platform;
    RecordingNativeSide native;
    // A request for one key press: pressBack() sets it and the event source clears it at its next
    // poll.
    bool back = false;

    BridgeWorld() {
        runtime.setPreferences(&prefs);
        // Releasing first means a press lasts for one poll and the next poll lets go. The lambda
        // holds `this`, so a BridgeWorld must stay where it was constructed and not be copied or
        // moved.
        input.setEventSource([this](engine::Input& in) {
            in.releaseKey(engine::Key::Back);
            if (back) in.pressKey(engine::Key::Back);  // what Escape also sends
            back = false;
        });
        // This only registers the builder. The object and its components come into being when a
        // test loads the scene, so nothing on them can be changed before that.
        runtime.sceneRegistry().add("PluginManager", [this](engine::SceneBuild& build) {
            engine::GameObject& o = build.scene().createObject("PluginManager");
            o.addComponent<PluginManager>(platform);
            // A default configuration is in place from the start, so tests can set its fields
            // without serving a document. The update test resets it again to have one read from
            // the server.
            o.addComponent<ServerDataHandler>(platform).BaseData.emplace();
            o.addComponent<GameDataHandler>();
            o.addComponent<KorvaneLibHandler_Korvane>(native, platform);
            o.addComponent<StackManager>();
            // One reminder is set per text, so three texts give the ids 1001 to 1003 that the
            // tests below expect. Tests that quit and compare native calls clear the list first.
            o.addComponent<LocalNotificationHandler_Korvane>().notificationTexts = {"a", "b", "c"};
        });
        runtime.sceneRegistry().add("Menu", [](engine::SceneBuild& build) { build.scene().createObject("Menu"); });
    }
    // Sets the online flag by hand instead of answering the network probe. The record is cleared
    // last, so the calls made during start-up, such as the channel creation, do not show up in a
    // test's expectations. A test that wants those calls loads the scene itself.
    void start(bool online = true) {
        runtime.loadScene("PluginManager");
        runtime.tick(0.02f);
        hub().isInternetAvailable = online;
        runtime.loadScene("Menu");  // the back key's web page is not offered in the start scenes
        runtime.tick(0.02f);
        native.calls.clear();
    }
    // This accessor and the two after it dereference static pointers without a check, so they are
    // usable only once the "PluginManager" scene has been loaded.
    PluginManager& hub() { return *PluginManager::Instance; }
    KorvaneLibHandler_Korvane& bridge() { return *KorvaneLibHandler_Korvane::Instance; }
    BaseData& config() { return *ServerDataHandler::Instance->BaseData; }
    // Delivers text by object name and method name, which is all a native caller knows of the
    // receiver. Checking the result makes a renamed object or method fail here; otherwise the
    // cases that expect no reaction would pass for the wrong reason.
    void answer(const std::string& method, const std::string& value) {
        EXPECT_TRUE(runtime.sendMessage("PluginManager", method, value)) << method;
    }
    // The first tick presses the key and the second releases it. Without the second, two presses
    // in a row would look like one key held down.
    void pressBack() {
        back = true;
        runtime.tick(0.02f);
        runtime.tick(0.02f);  // let go
    }
};

// The stored list is split at "#" and an entry counts only if all of it is a number. From
// "1001#junk#1002##-#1003x#" that leaves 1001 and 1002; "1003x" is dropped whole and not read as
// 1003.
TEST(NativeBridge, StartAnnouncesTheCallbackObjectAndCancelsStoredReminders) {
    BridgeWorld w;
    w.prefs.setString("NotificationIds", "1001#junk#1002##-#1003x#");
    // Loaded directly because start() would clear the very calls this test compares.
    w.runtime.loadScene("PluginManager");
    w.runtime.tick(0.02f);
    EXPECT_EQ(w.native.calls, (Calls{"Initilize|PluginManager",
                                     "createNotificationChannel|channel name|channel_description|channel_id",
                                     "CancelNotification|1001", "CancelNotification|1002"}));
    // The fallback "absent" tells an emptied key from a removed one: the key has to remain,
    // holding an empty text.
    EXPECT_EQ(w.prefs.getString("NotificationIds", "absent"), "");
}

// All dialogs answer through the same AlertCallback, which gets only "yes" or "no". What the
// answer does depends on the type remembered from the last ShowAlertDialog, so each row pairs a
// type with an answer.
TEST(NativeBridge, DialogAnswersFollowTheDialogsPurpose) {
    struct Case {
        NativeDialogType type;
        const char* answer;
        bool quits;
        Calls nativeCalls;  // after the dialog itself
        Calls links;
        bool rated;
        // The remembered type once the answer is handled. Refusing an update is the one row that
        // resets it to NONE; the others keep the type of their dialog.
        NativeDialogType after;
    };
    // Rating and updating open the same store page; they differ in that rating also sets isRated.
    const std::string store = "market://details?id=com.railwright.game";
    const Case cases[] = {
        {NativeDialogType::EXITPAGE, "yes", true, {}, {}, false, NativeDialogType::EXITPAGE},
        {NativeDialogType::EXITPAGE, "no", false, {}, {}, false, NativeDialogType::EXITPAGE},
        {NativeDialogType::SHAREPOPUP, "yes", false, {"nativeIntentShare|" + StudioSettings::builtIn().shareLink}, {},
         false, NativeDialogType::SHAREPOPUP},
        {NativeDialogType::SHAREPOPUP, "no", false, {}, {}, false, NativeDialogType::SHAREPOPUP},
        {NativeDialogType::RATEPOPUP, "yes", false, {}, {store}, true, NativeDialogType::RATEPOPUP},
        {NativeDialogType::RATEPOPUP, "no", false, {}, {}, false, NativeDialogType::RATEPOPUP},
        {NativeDialogType::UPDATEPOPUP, "yes", false, {}, {store}, false, NativeDialogType::UPDATEPOPUP},
        {NativeDialogType::UPDATEPOPUP, "no", false, {}, {}, false, NativeDialogType::NONE},
        {NativeDialogType::WATCHVIDEO, "yes", false, {}, {}, false, NativeDialogType::WATCHVIDEO},
    };
    for (const Case& c : cases) {
        // A new world per row, since a quit request, an opened link or the isRated flag would
        // otherwise carry over into the next row.
        BridgeWorld w;
        w.start();
        LocalNotificationHandler_Korvane::Instance->notificationTexts.clear();  // quitting sets none
        const std::string label = std::to_string(static_cast<int>(c.type)) + " " + c.answer;
        w.bridge().ShowAlertDialog("Message?", "Ok", "Cancel", c.type);
        EXPECT_EQ(w.native.calls, (Calls{"showAlertDialog|Railwright|Message?|Ok|Cancel|nofield"})) << label;
        // Separates the dialog's own call from those the answer causes, so nativeCalls lists only
        // the latter.
        w.native.calls.clear();
        w.answer("AlertCallback", c.answer);
        EXPECT_EQ(w.runtime.quitRequested(), c.quits) << label;
        EXPECT_EQ(w.native.calls, c.nativeCalls) << label;
        EXPECT_EQ(w.platform.links, c.links) << label;
        EXPECT_EQ(GameDataHandler::Instance->GameData->isRated, c.rated) << label;
        EXPECT_EQ(w.bridge().nativeDialogType, c.after) << label;
    }
}

TEST(NativeBridge, ADialogIsAnsweredOnceAndUnknownAnswersAreIgnored) {
    BridgeWorld w;
    w.start();
    w.bridge().ShowAlertDialog("Rate?", "Rate US", "Cancel", NativeDialogType::RATEPOPUP);
    // Answers are compared exactly, case included. "YES" and the empty text neither act nor use up
    // the dialog, which is why the "yes" after them still opens the link.
    w.answer("AlertCallback", "YES");
    w.answer("AlertCallback", "");
    EXPECT_TRUE(w.platform.links.empty()) << "not an answer";
    w.answer("AlertCallback", "yes");
    w.answer("AlertCallback", "yes");
    EXPECT_EQ(w.platform.links.size(), 1u) << "a second answer is never acted on";
    // A fresh dialog takes a fresh answer.
    w.bridge().ShowAlertDialog("Do you want to exit?", "Yes", "No", NativeDialogType::EXITPAGE);
    w.answer("AlertCallback", "yes");
    EXPECT_TRUE(w.runtime.quitRequested());
}

// The last entry of the stack gets the back key, and its MethodType decides which of the three
// callables runs. Taking the entry off is the job of the page's handler, not of the key handling.
TEST(NativeBridge, BackKeyClosesTheLastStackedPageWithItsKindOfHandler) {
    BridgeWorld w;
    w.start();
    Calls closed;
    // A reference to the live stack, so the size checked at the end includes what the handlers
    // removed.
    auto& pages = StackManager::Instance->pages;
    // Keeps its default MethodType, which runs `fun`. It lies at the bottom and is not reached in
    // this test.
    CallMethod first;
    first.fun = [&] { closed.push_back("first"); };
    CallMethod named;
    named.MethodType = MethodType::SCENEOBJECTPARAM;
    named.functionSceneObject = [&](engine::GameObject& o) { closed.push_back("object " + o.name()); };
    CallMethod withText;
    withText.MethodType = MethodType::PARAMETERIZED;
    withText.parameter = "Language";
    withText.function = [&](const std::string& p) {
        closed.push_back("text " + p);
        StackManager::Instance->removeLast();  // a page that closes takes its entry off
    };
    pages = {first, named, withText};
    // The first press runs `withText`, which removes itself and leaves two entries. The second and
    // third both run `named`, so "first" is absent from the expected list and the size stays 2.
    w.pressBack();
    w.pressBack();
    w.pressBack();  // the scene-object page never removes its entry: it runs again
    EXPECT_EQ(closed, (Calls{"text Language", "object BTN_BACK", "object BTN_BACK"}));
    EXPECT_EQ(pages.size(), 2u);
    EXPECT_TRUE(w.native.callsTo("showAlertDialog").empty());
    EXPECT_EQ(w.runtime.find("BTN_BACK"), nullptr) << "the stand-in button goes away";
}

// With no page stacked, being offline leads to the native exit dialog whatever the configured type
// says, as the row {false, 1} shows. Online, type 0 gives the same dialog, 1 the web page, and 2
// and 7 make no native call.
TEST(NativeBridge, BackKeyWithNothingStackedFollowsTheExitPageType) {
    const std::string exitDialog = "showAlertDialog|Railwright|Do you want to exit?|Yes|No|nofield";
    struct Case {
        bool online;
        int exitPageAdType;
        Calls firstPress, secondPress;
    };
    // The second press shows what is remembered between presses: the web page is hidden if the
    // first press showed it, while an unanswered dialog is simply shown again.
    const Case cases[] = {
        {false, 1, {exitDialog}, {exitDialog}},
        {true, 0, {exitDialog}, {exitDialog}},
        {true, 1, {"showWebView"}, {"hideWebView"}},
        {true, 2, {}, {}},  // the hub's exit page: nothing native
        {true, 7, {}, {}},
    };
    for (const Case& c : cases) {
        BridgeWorld w;
        w.start(c.online);
        w.config().exitPageAdType = c.exitPageAdType;
        const std::string label = std::to_string(c.online) + " " + std::to_string(c.exitPageAdType);
        w.pressBack();
        EXPECT_EQ(w.native.calls, c.firstPress) << label;
        w.native.calls.clear();
        w.pressBack();
        EXPECT_EQ(w.native.calls, c.secondPress) << label;
    }
}

// A "no" uses up the dialog but keeps its type. The next back key opens a new dialog, and that one
// accepts a "yes" again.
TEST(NativeBridge, BackKeyExitDialogNoPlaysOnYesQuits) {
    BridgeWorld w;
    w.start(false);
    w.pressBack();
    w.answer("AlertCallback", "no");
    w.runtime.tick(0.02f);
    EXPECT_FALSE(w.runtime.quitRequested());
    EXPECT_EQ(w.bridge().nativeDialogType, NativeDialogType::EXITPAGE);
    w.pressBack();
    w.answer("AlertCallback", "yes");
    EXPECT_TRUE(w.runtime.quitRequested());
}

TEST(NativeBridge, BackKeyIsLeftToInterfacePagesUnlessAPageIsStacked) {
    BridgeWorld w;
    w.start(false);
    // This count is static and outlives the world, so it is put back to 0 below; left at 1 it
    // would keep the back key from later tests.
    KorvaneLibHandler_Korvane::interfaceBackKeyListeners = 1;
    w.pressBack();
    EXPECT_TRUE(w.native.calls.empty());
    int closes = 0;
    CallMethod page;
    page.fun = [&] { ++closes; };
    // A stacked page takes precedence over the listener count: the same key that did nothing above
    // now runs `fun` once.
    StackManager::Instance->push(page);
    w.pressBack();
    KorvaneLibHandler_Korvane::interfaceBackKeyListeners = 0;
    EXPECT_EQ(closes, 1);
}

// The web page answers with a single text. "close", "no" and "rateit" are commands; other text is
// taken as a package name and opens a store link only if it has the form of one. "com.x&id=y" must
// open nothing, because appended to the link it would add a second id parameter.
TEST(NativeBridge, ExitWebPageAnswers) {
    const std::string store = "market://details?id=";
    struct Case {
        const char* action;
        bool quits;
        Calls nativeCalls;
        Calls links;
    };
    const Case cases[] = {
        {"close", true, {}, {}},
        {"no", false, {"hideWebView"}, {}},
        {"rateit", false, {}, {store + "com.railwright.game"}},
        {"com.railwright.harbour", false, {}, {store + "com.railwright.harbour"}},
        {"javascript:alert(1)", false, {}, {}},
        {"com.x&id=y", false, {}, {}},
        {"", false, {}, {}},
    };
    for (const Case& c : cases) {
        // A new folder for each row, so the file written by the "close" row cannot satisfy the
        // check of a later one.
        test_support::TempFolder folder("bridge");
        BridgeWorld w;
        w.start();
        LocalNotificationHandler_Korvane::Instance->notificationTexts.clear();  // quitting sets none
        // Set before the answer, because "close" saves the game data at this path on its way to
        // quitting.
        GameDataHandler::Instance->LocalGameDataPath = folder.path() / "GameData.dat";
        w.answer("WebViewCallback", c.action);
        EXPECT_EQ(w.runtime.quitRequested(), c.quits) << c.action;
        EXPECT_EQ(std::filesystem::exists(folder.path() / "GameData.dat"), c.quits) << "saved before quitting";
        EXPECT_EQ(w.native.calls, c.nativeCalls) << c.action;
        EXPECT_EQ(w.platform.links, c.links) << c.action;
    }
}

TEST(NativeBridge, SharingPicksTheAppAndItsConfiguredText) {
    BridgeWorld w;
    w.start();
    // The order is Facebook, WhatsApp, Twitter, which differs from the order of the calls below; a
    // text picked by call position would show up as a mismatch. Instagram has no text of its own
    // and uses the first.
    w.config().Share = {"fb text", "wa text", "tw text"};
    for (NativeShare t : {NativeShare::FACEBOOK, NativeShare::TWITTER, NativeShare::WHATSAPP, NativeShare::INSTAGRAM,
                          NativeShare::COMMON})
        w.bridge().NativeSharing(t);
    EXPECT_EQ(w.native.calls, (Calls{"nativeShare|com.facebook.katana|fb text", "nativeShare|com.twitter.android|tw text",
                                     "nativeShare|com.whatsapp|wa text", "nativeShare|com.instagram.android|fb text",
                                     "nativeIntentShare|" + StudioSettings::builtIn().shareLink}));
    // Through the hub too.
    w.native.calls.clear();
    // The hub has its own enumeration of targets; this value has to end in the same native call as
    // NativeShare::WHATSAPP above.
    w.hub().NativeShare(StudioPlatform::ShareTarget::WhatsApp);
    EXPECT_EQ(w.native.calls, (Calls{"nativeShare|com.whatsapp|wa text"}));
    w.native.calls.clear();
    // Offline, a toast takes the place of the share, so the share call must be missing from the
    // record.
    w.hub().isInternetAvailable = false;
    w.bridge().NativeSharing(NativeShare::TWITTER);
    EXPECT_EQ(w.native.calls, (Calls{"showMessage|Internet Not Available"}));
}

// The callback receives the package name of the app that was not found. Six names go in and four
// toasts come out: an unknown package and an empty name are passed over silently.
TEST(NativeBridge, AMissingShareAppIsNamedInAToast) {
    BridgeWorld w;
    w.start();
    for (const char* p : {"com.facebook.katana", "com.twitter.android", "com.whatsapp", "com.instagram.android",
                          "com.unknown.app", ""})
        w.answer("OnShareAppNotFound", p);
    EXPECT_EQ(w.native.calls,
              (Calls{"showMessage|Facebook App Not Installed", "showMessage|Twitter App Not Installed",
                     "showMessage|WhatsApp  Not Installed", "showMessage|Instagram App Not Installed"}));
}

TEST(NativeBridge, ForwardsTheSimpleCallsWithTheirFixedArguments) {
    BridgeWorld w;
    w.start();
    // The fake answers from this list, and each query is recorded whatever the answer, so both
    // appear in the expected calls.
    w.native.installed = {"com.railwright.harbour"};
    EXPECT_TRUE(w.bridge().IsGameAlreadyInstalled("com.railwright.harbour"));
    EXPECT_FALSE(w.bridge().IsGameAlreadyInstalled("com.railwright.summit"));
    w.bridge().ShowLoading();
    w.bridge().DismissLoading();
    w.bridge().ShowToast("hello");
    // 172800000 is two days in milliseconds, 2 * 86400000, the delay that goes with id 1002 in the
    // reminder tests. The caller gives id, delay and text; the bridge adds the title, the icons,
    // the package and the channel created at start.
    w.bridge().SetLocalNotification(1002, 172800000, "Come back");
    EXPECT_EQ(w.native.calls,
              (Calls{"isAppInstalled|com.railwright.harbour", "isAppInstalled|com.railwright.summit",
                     "showLoading|Loading|Wait", "dismissLoading", "showMessage|hello",
                     "SetNotification|1002|172800000|Railwright|Come back|ic_onesignal_large_icon_default|"
                     "ic_stat_onesignal_default|com.railwright.game|channel_id"}));
}

// This handler passes the name of the object it sits on as the target for the page's answers,
// hence "AdsManager" in the record. The file address leaves no call behind, while the https one is
// passed on.
TEST(NativeBridge, OlderBridgeLoadsItsPageForItsOwnObject) {
    engine::Runtime runtime;
    RecordingNativeSide native;
    runtime.sceneRegistry().add("Legacy", [&](engine::SceneBuild& build) {
        build.scene().createObject("AdsManager").addComponent<KorvaneLibHandler>(native);
    });
    runtime.loadScene("Legacy");
    runtime.tick(0.02f);
    auto* legacy = runtime.find("AdsManager")->getComponent<KorvaneLibHandler>();
    legacy->LoadWebview("https://files.example/exit.html");
    legacy->LoadWebview("file:///etc/passwd");
    legacy->ShowAlertDialog("Are you sure, Do you want to exit?", "Yes", "No");
    legacy->ShareTextFB("Railwright", "https://x.example");
    EXPECT_EQ(native.calls, (Calls{"showWebView|https://files.example/exit.html|AdsManager",
                                   "showAlertDialog|Railwright|Are you sure, Do you want to exit?|Yes|No|nofield",
                                   "shareTextFB|Railwright|https://x.example"}));
}

// Day n gets id 1000 + n and a delay of n * 86400000 ms, so day 3 is 1003 after 259200000 ms. The
// ids are stored as "1001#1002#1003#", the list from which resuming, or the next start, knows what
// to cancel.
TEST(Reminders, PausingSchedulesOnePerDayAndResumingCancelsThem) {
    BridgeWorld w;
    w.start();
    w.runtime.pause(true);
    const auto set = w.native.callsTo("SetNotification");
    // An ASSERT, because the loop below indexes the list and must not run on a shorter one.
    ASSERT_EQ(set.size(), 3u);
    for (int day = 1; day <= 3; ++day) {
        const std::string prefix = "SetNotification|" + std::to_string(1000 + day) + "|" +
                                   std::to_string(std::int64_t{86400000} * day) + "|Railwright|";
        // Compares only the start of the call, up to the title, and so leaves open which of the
        // three texts a day gets.
        EXPECT_EQ(set[static_cast<std::size_t>(day - 1)].rfind(prefix, 0), 0u) << set[static_cast<std::size_t>(day - 1)];
    }
    EXPECT_EQ(w.prefs.getString("NotificationIds"), "1001#1002#1003#");
    w.native.calls.clear();
    w.runtime.pause(false);
    EXPECT_EQ(w.native.calls, (Calls{"CancelNotification|1001", "CancelNotification|1002", "CancelNotification|1003"}));
    EXPECT_EQ(w.prefs.getString("NotificationIds", "absent"), "");
}

// Quitting schedules if the switch is on, and pausing does so whatever the switch says. With both,
// the count must stay at 3 and not become 6; with the switch off, quitting leaves the reminders
// set by the pause alone.
TEST(Reminders, ClosingTheGameSchedulesThemOnceWhenThePlayerHasThemOn) {
    for (bool on : {false, true})
        for (bool pausedFirst : {false, true}) {
            BridgeWorld w;
            w.start();
            w.prefs.setInt(LocalNotificationHandler_Korvane::kSwitchKey, on ? 1 : 0);
            if (pausedFirst) w.runtime.pause(true);
            w.runtime.quit();
            const bool set = on || pausedFirst;
            EXPECT_EQ(w.native.callsTo("SetNotification").size(), set ? 3u : 0u) << on << pausedFirst;
            EXPECT_EQ(w.prefs.getString("NotificationIds"), set ? "1001#1002#1003#" : "") << on << pausedFirst;
        }
}

// With no texts a pause changes nothing at all: the ids stored earlier are neither cancelled nor
// overwritten, so "1005#" is still there afterwards.
TEST(Reminders, NoTextsScheduleNothingAndLeaveTheKey) {
    BridgeWorld w;
    w.start();
    LocalNotificationHandler_Korvane::Instance->notificationTexts.clear();
    w.prefs.setString("NotificationIds", "1005#");
    w.runtime.pause(true);
    EXPECT_TRUE(w.native.calls.empty());
    EXPECT_EQ(w.prefs.getString("NotificationIds"), "1005#");
}

TEST(UpdateDialog, CancelOrBackFromTheStoreContinuesStartUpOnce) {
    for (bool update : {false, true}) {
        BridgeWorld w;
        int baseScenes = 0;
        w.runtime.sceneRegistry().add("BaseScene", [&](engine::SceneBuild& build) {
            ++baseScenes;
            build.scene().createObject("Advert");
        });
        // Not start(), which would go on to the "Menu" scene and set the online flag itself; here
        // start-up has to stay at the probe.
        w.runtime.loadScene("PluginManager");
        w.runtime.tick(0.02f);
        // The settings have to change before the probe is answered, since that answer sets off the
        // version check. Version 1.0 against the served 1.1 brings up the dialog.
        w.hub().Settings.version = "1.0";
        w.hub().Settings.pointAt("https://studio.example");
        w.platform.documents["https://studio.example/config/com.railwright.game.json"] = R"({"version": {"armv7": "1.1"}})";
        // Drops the preset configuration so that the version comes from the served document.
        ServerDataHandler::Instance->BaseData.reset();
        ASSERT_EQ(w.platform.probes.size(), 1u);
        w.platform.probes[0](true);
        w.runtime.tick(0.02f);
        ASSERT_EQ(w.native.callsTo("showAlertDialog"),
                  (Calls{"showAlertDialog|Railwright|Please Update The Game To Latest Version!!!|Update|Cancel|nofield"}));
        w.answer("AlertCallback", update ? "yes" : "no");
        w.runtime.tick(0.02f);
        if (update) {
            EXPECT_EQ(w.platform.links, (Calls{"market://details?id=com.railwright.game"}));
            EXPECT_EQ(baseScenes, 0) << "waits while the store page is up";
            // A pause and a resume stand for leaving to the store page and coming back; start-up
            // goes on only after the return.
            w.runtime.pause(true);
            w.runtime.pause(false);
            w.runtime.tick(0.02f);
        }
        // In both runs the dialog has been answered by now, so this "no" and the further pause and
        // resume must not load "BaseScene" a second time.
        w.answer("AlertCallback", "no");
        w.runtime.pause(true);
        w.runtime.pause(false);
        w.runtime.tick(0.02f);
        EXPECT_EQ(baseScenes, 1) << update;
        EXPECT_EQ(w.bridge().nativeDialogType, NativeDialogType::NONE);
    }
}

}  // namespace
