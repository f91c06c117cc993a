/*
 * Drives the login page through simulated taps and keys, and checks what a player would see:
 * toasts, captions, the scene reached and the stored preferences. A LoginWorld builds the hub and
 * the page on a runtime of its own, and its helpers let frames pass after each tap or key, so that
 * a check finds the settled state. The language tests go through the board, the drop-down and the
 * keys, which all end in one stored language index. Singletons and static state are shared between
 * worlds, so two worlds should not be alive together.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/storage/MemoryPreferences.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "frontend/ClickEventManager.h"
#include "localisation/LanguageHandler.h"
#include "localisation/LanguageHub.h"
#include "localisation/languageSetup.h"
#include "scenes/LoginScene.h"
#include "scenes/StartScene.h"
#include "services/FakeStudioPlatform.h"
#include "services/KorvaneLibHandler_Korvane.h"
#include "services/LanguageSelection.h"
#include "services/PluginManager.h"
#include "services/StackManager.h"
#include "services/ToastPopupScript.h"
#include "social/DataConsent.h"
#include "state/GlobalVariables.h"

namespace {

// The login page as the game builds it, with the start scene's hub (and its login
// handler) beside it; the menu is a stand-in that says it was reached.
struct LoginWorld {
    // Declared first because ui and input are constructed from it, and members are built in
    // declaration order.
    engine::Runtime runtime;
    engine::MemoryPreferences prefs;
    engine::UiSystem ui{runtime, {1280.0f, 720.0f}};
    engine::InputSystem input{runtime};
    FakeStudioPlatform platform;
    std::vector<engine::Key> keys;  // pressed on the next frame

    // Preferences written by prepare are in place before a scene is registered or loaded, so the
    // page is built with them already set.
    explicit LoginWorld(const std::function<void(engine::Preferences&)>& prepare = {}) {
        GlobalVariables::ResetToInitialValues();
        languageSetup::deviceLanguage = [] { return std::string("english"); };
        input.setEventSource([this](engine::Input& in) {
            // Keys are released before the queued ones go down, so a key stays down until the
            // source next runs. A test that uses another key has to add it to this list, or it
            // would never be released.
            for (auto k : {engine::Key::Back, engine::Key::Right, engine::Key::Down, engine::Key::Enter, engine::Key::L})
                in.releaseKey(k);
            for (auto k : keys) in.pressKey(k);
            keys.clear();
        });
        ClickEventManager::ClearPages();
        engine::Resources::shared().setRoot(RAILWRIGHT_ASSET_DIR);
        runtime.setPreferences(&prefs);
        if (prepare) prepare(prefs);
        registerStartScene(runtime.sceneRegistry(), platform);
        registerLoginScene(runtime.sceneRegistry());
        runtime.sceneRegistry().add("MenuScene", [](engine::SceneBuild& b) { b.scene().createObject("Menu"); });
        createLanguageHub(runtime);
        // The hub scene is loaded and given a frame before the login page, since toast() and
        // several tests use PluginManager::Instance without checking it.
        runtime.loadScene("PluginManager");
        runtime.tick(0.02f);
        runtime.loadScene("LoginScene");
        frames(0.2f);
    }
    ~LoginWorld() {
        // The hook and the language setup are static and would otherwise carry over into the next
        // world.
        languageSetup::deviceLanguage = nullptr;
        languageSetup::Reset();
    }
    void frames(float seconds) {
        // Steps of 0.02 make about ten ticks out of 0.2 seconds. The float sum is rounded, so a
        // test should not rely on an exact number of frames.
        for (float t = 0.0f; t < seconds; t += 0.02f) runtime.tick(0.02f);
    }
    void press(const std::string& name) {
        const auto tap = ui.clickObject(name);
        // A failed ASSERT returns from press() only. The test that called it goes on, with the
        // failure recorded.
        ASSERT_TRUE(tap.ok) << tap.message;
        frames(0.2f);
    }
    void key(engine::Key k) {
        // The key is only queued here; the event source hands it over during the frames that
        // follow and lets it go again, so two calls with the same key count as two presses.
        keys.push_back(k);
        frames(0.1f);
    }
    std::string text(const std::string& object) {
        engine::GameObject* o = runtime.find(object);
        auto* t = o ? o->getComponentInChildren<engine::Text>() : nullptr;
        // A missing object or text gives a readable marker instead of a null access, so the
        // comparison in the test fails and names the object.
        return t ? t->text() : "(no text on " + object + ")";
    }
    std::string toast() { return PluginManager::Instance->toastPopUp->ToastContent->text(); }
};

// Runs nine worlds, three consent states times three logins, each one fresh so that no tick or
// toast carries over from the run before.
TEST(LoginPage, ALoginWaitsForBothConsentBoxesAndSaysWhichIsMissing) {
    struct Case {
        bool privacy, agreement;
        const char* toast;
    };
    // With both boxes empty the privacy policy is named, so it is the one asked for first.
    const Case cases[] = {{false, false, "Please Agree Privacy Policy"},
                          {false, true, "Please Agree Privacy Policy"},
                          {true, false, "Please Agree User Agreement"}};
    for (const Case& c : cases)
        for (const char* login : {"GuestLogin", "FacebookLogin", "TwitterLogin"}) {
            LoginWorld w;
            if (c.privacy) w.press("PrivacyPolicyCheckbox");
            if (c.agreement) w.press("UserAgreementCheckbox");
            w.press(login);
            EXPECT_EQ(w.toast(), c.toast) << login;
            EXPECT_EQ(w.runtime.scene().name(), "LoginScene") << login;
            EXPECT_FALSE(dataconsent::given(w.prefs));
        }
}

TEST(LoginPage, WithBothBoxesTickedAGuestGoesOnToTheMenuAndTheConsentIsKept) {
    engine::MemoryPreferences kept;
    {
        // The block ends this world before the next one starts; its destructor resets the static
        // language setup, which would otherwise happen under the second world.
        LoginWorld w;
        EXPECT_FALSE(w.runtime.find("Tick"));
        w.press("PrivacyPolicyCheckbox");
        w.press("UserAgreementCheckbox");
        // Each press toggles the box: the third press in this sequence unticks the privacy policy
        // and the fourth ticks it again.
        w.press("PrivacyPolicyCheckbox");
        EXPECT_FALSE(dataconsent::given(w.prefs)) << "unticking takes it back";
        w.press("PrivacyPolicyCheckbox");
        EXPECT_TRUE(dataconsent::given(w.prefs));
        w.press("GuestLogin");
        EXPECT_EQ(w.runtime.scene().name(), "MenuScene");
    }
    // This world has preferences of its own, so both consents are written before the page is
    // built, and the ticks must come from the stored values alone.
    LoginWorld again([](engine::Preferences& prefs) {
        dataconsent::setPrivacyPolicy(prefs, true);
        dataconsent::setUserAgreement(prefs, true);
    });
    EXPECT_TRUE(again.runtime.find("Tick")) << "the boxes show what was agreed";
}

TEST(LoginPage, FacebookWithoutTheNetworkSaysSoAndStays) {
    LoginWorld w;
    // Both consents come first, or the toast would be about them and not about the network.
    w.press("PrivacyPolicyCheckbox");
    w.press("UserAgreementCheckbox");
    w.press("FacebookLogin");
    EXPECT_EQ(w.toast(), "Network Not Available");
    EXPECT_EQ(w.runtime.scene().name(), "LoginScene");
    w.press("TwitterLogin");
    EXPECT_EQ(w.runtime.scene().name(), "LoginScene") << "Twitter does nothing";
}

// The language board: a choice takes effect at once (the board stays up, the page's
// own words and its toasts follow, the sign-in texts are told again), the arrow keys
// move it, and the back key closes the board through the page stack before it leaves
// the page; neither press offers the exit dialog.
TEST(LoginPage, TheLanguageBoardChoosesTheServiceLanguageAndThePageFollowsIt) {
    LoginWorld w;
    std::vector<bool> signInTold;
    // The lambda holds a reference to signInTold, which is destroyed before w, so the listener is
    // removed at the end of the test while both still exist.
    PluginManager::Instance->setSignInListener(&w, [&](bool signedIn) { signInTold.push_back(signedIn); });
    auto& stack = StackManager::Instance->pages;
    // The argument true includes inactive objects, which is needed because the board starts out
    // hidden.
    auto* board = w.runtime.find("LanguageSelectionCanvas")->getComponentInChildren<LanguageSelection>(true);
    ASSERT_TRUE(board);
    EXPECT_FALSE(board->gameObject().activeSelf());
    EXPECT_EQ(w.text("GuestLogin"), "Play as Guest");

    w.press("LoginLanguage");
    ASSERT_TRUE(board->gameObject().activeSelf());
    EXPECT_EQ(stack.size(), 1u);
    auto title = [&] { return board->gameObject().findChild("LanguageBoardPanel/Title")->getComponent<engine::Text>()->text(); };
    EXPECT_EQ(title(), "Choose your language");
    auto sprite = [&](const char* button) { return w.runtime.find(button)->getComponent<engine::Image>()->sprite(); };
    EXPECT_EQ(sprite("BoardENGLISH"), board->hilighttx);
    EXPECT_EQ(sprite("BoardGERMAN"), board->normaltx);
    // If both sprites were the same, the highlight checks around this one would pass whatever was
    // chosen.
    EXPECT_NE(board->hilighttx, board->normaltx);

    w.press("BoardGERMAN");
    // German has index 7. The default of -1 cannot be mistaken for a language, so it shows when
    // nothing was stored.
    EXPECT_EQ(w.prefs.getInt(LanguageHandler::kLanguageIndexKey, -1), 7);
    EXPECT_TRUE(board->gameObject().activeSelf()) << "the board stays up for another look";
    EXPECT_EQ(sprite("BoardGERMAN"), board->hilighttx);
    EXPECT_EQ(sprite("BoardENGLISH"), board->normaltx);
    EXPECT_EQ(title(), "W\u00e4hle deine Sprache");
    EXPECT_EQ(w.text("GuestLogin"), "Als Gast spielen");
    // Exactly one entry: one choice tells the listener once, with false because nobody is signed
    // in.
    EXPECT_EQ(signInTold, std::vector<bool>{false});

    // Reopened while its entry is on top, the board does not stack a second one.
    board->gameObject().setActive(false);
    board->gameObject().setActive(true);
    EXPECT_EQ(stack.size(), 1u);

    struct Step {
        engine::Key key;
        int language;
    };
    // Starting from German at 7, Right stores 8, Down goes round to 0 and Right stores 1, which is
    // French. Each move is stored at once, with no Enter needed.
    for (const Step& s : {Step{engine::Key::Right, 8}, Step{engine::Key::Down, 0}, Step{engine::Key::Right, 1}}) {
        w.key(s.key);
        EXPECT_EQ(w.prefs.getInt(LanguageHandler::kLanguageIndexKey, -1), s.language);
    }
    EXPECT_EQ(sprite("BoardFRENCH"), board->hilighttx);

    w.key(engine::Key::Back);
    EXPECT_FALSE(board->gameObject().activeSelf());
    EXPECT_TRUE(stack.empty());
    EXPECT_EQ(w.runtime.scene().name(), "LoginScene") << "the first back key only closes the board";
    // No box has been ticked in this world, so the login is refused, and the toast shows that the
    // page now speaks French.
    w.press("GuestLogin");
    EXPECT_EQ(w.toast(), "Veuillez accepter la politique de confidentialit\u00e9");
    // With the page stack empty, the same key now leaves the page for the menu.
    w.key(engine::Key::Back);
    EXPECT_EQ(w.runtime.scene().name(), "MenuScene");
    EXPECT_EQ(KorvaneLibHandler_Korvane::Instance->nativeDialogType, NativeDialogType::NONE) << "no exit dialog";
    PluginManager::Instance->clearSignInListener(&w);
}

TEST(LoginPage, TheCloseButtonAndEnterPutTheBoardAway) {
    for (bool byKey : {false, true}) {
        LoginWorld w;
        w.press("LoginLanguage");
        auto* board = w.runtime.find("LanguageSelection");
        ASSERT_TRUE(board && board->activeSelf());
        // Closing has to remove the stack entry as well as hide the board, whichever way it is
        // done.
        byKey ? w.key(engine::Key::Enter) : w.press("LanguageBoardClose");
        EXPECT_FALSE(board->activeSelf()) << byKey;
        EXPECT_TRUE(StackManager::Instance->pages.empty()) << byKey;
    }
}

// The drop-down beside the board: it starts on the service language, a tap on an
// option chooses it (the page follows), it follows a choice made on the board, and
// the keys open it (L), move (arrows) and choose (Enter); the back key only closes it.
TEST(LoginPage, TheLanguageDropDownOffersTheSameChoice) {
    LoginWorld w;
    // Reads the preference anew at each call, so it gives the stored choice and not what a widget
    // shows.
    auto language = [&] { return w.prefs.getInt(LanguageHandler::kLanguageIndexKey, -1); };
    auto* dropdown = w.runtime.find("LanguageDropdown")->getComponent<engine::Dropdown>();
    ASSERT_TRUE(dropdown);
    EXPECT_EQ(dropdown->options().size(), 12u);
    EXPECT_EQ(w.text("LanguageDropdown"), "English");

    w.press("LanguageDropdown");
    ASSERT_TRUE(dropdown->expanded());
    w.press("Item 7: German");
    EXPECT_EQ(language(), 7);
    EXPECT_FALSE(dropdown->expanded());
    EXPECT_EQ(w.text("LanguageDropdown"), "German");
    EXPECT_EQ(w.text("GuestLogin"), "Als Gast spielen");

    w.press("LoginLanguage");
    w.press("BoardFRENCH");
    w.press("LanguageBoardClose");
    EXPECT_EQ(w.text("LanguageDropdown"), "French") << "it follows the board";

    w.key(engine::Key::L);
    ASSERT_TRUE(dropdown->expanded());
    // The highlight opens on the language in use, French at 1, so two Downs reach 3 and Enter
    // stores it.
    EXPECT_EQ(dropdown->highlighted(), 1);
    w.key(engine::Key::Down);
    w.key(engine::Key::Down);
    w.key(engine::Key::Enter);
    EXPECT_EQ(language(), 3);
    EXPECT_EQ(w.text("GuestLogin"), "Jogar como convidado");

    w.key(engine::Key::L);
    ASSERT_TRUE(dropdown->expanded());
    w.key(engine::Key::Back);
    EXPECT_FALSE(dropdown->expanded());
}

TEST(LoginPage, TheTwoLinksOpenTheStudioSettingsDocuments) {
    LoginWorld w;
    const StudioSettings shipped = StudioSettings::builtIn();
    EXPECT_EQ(PluginManager::Instance->Settings.privacyPolicyPage, shipped.privacyPolicyPage);
    w.press("PrivacyPolicyLink");
    w.press("UserAgreementLink");
    // Changed after the page was built: the third link shows that the address is read from the
    // settings at the moment of the press, not copied when the page is made.
    PluginManager::Instance->Settings.privacyPolicyPage = "https://docs.example/privacy";
    w.press("PrivacyPolicyLink");
    EXPECT_EQ(w.platform.links, (std::vector<std::string>{"https://studio.railwright.example/privacy-policy",
                                                          "https://studio.railwright.example/user-agreement",
                                                          "https://docs.example/privacy"}));
    EXPECT_EQ(w.runtime.scene().name(), "LoginScene");
}

}  // namespace
