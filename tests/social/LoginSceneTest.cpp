#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Runtime.h"
#include "engine/storage/MemoryPreferences.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "frontend/ClickEventManager.h"
#include "scenes/LoginScene.h"
#include "scenes/StartScene.h"
#include "services/FakeStudioPlatform.h"
#include "services/PluginManager.h"
#include "services/ToastPopupScript.h"
#include "social/DataConsent.h"
#include "state/GlobalVariables.h"

namespace {

// The login page as the game builds it, with the start scene's hub (and its login
// handler) beside it; the menu is a stand-in that says it was reached.
struct LoginWorld {
    engine::Runtime runtime;
    engine::MemoryPreferences prefs;
    engine::UiSystem ui{runtime, {1280.0f, 720.0f}};
    FakeStudioPlatform platform;

    explicit LoginWorld(const std::function<void(engine::Preferences&)>& prepare = {}) {
        GlobalVariables::ResetToInitialValues();
        ClickEventManager::ClearPages();
        engine::Resources::shared().setRoot(RAILWRIGHT_ASSET_DIR);
        runtime.setPreferences(&prefs);
        if (prepare) prepare(prefs);
        registerStartScene(runtime.sceneRegistry(), platform);
        registerLoginScene(runtime.sceneRegistry());
        runtime.sceneRegistry().add("MenuScene", [](engine::SceneBuild& b) { b.scene().createObject("Menu"); });
        runtime.loadScene("PluginManager");
        runtime.tick(0.02f);
        runtime.loadScene("LoginScene");
        frames(0.2f);
    }
    void frames(float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.02f) runtime.tick(0.02f);
    }
    void press(const std::string& name) {
        const auto tap = ui.clickObject(name);
        ASSERT_TRUE(tap.ok) << tap.message;
        frames(0.2f);
    }
    std::string toast() { return PluginManager::Instance->toastPopUp->ToastContent->text(); }
};

TEST(LoginPage, ALoginWaitsForBothConsentBoxesAndSaysWhichIsMissing) {
    struct Case {
        bool privacy, agreement;
        const char* toast;
    };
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
        LoginWorld w;
        EXPECT_FALSE(w.runtime.find("Tick"));
        w.press("PrivacyPolicyCheckbox");
        w.press("UserAgreementCheckbox");
        w.press("PrivacyPolicyCheckbox");
        EXPECT_FALSE(dataconsent::given(w.prefs)) << "unticking takes it back";
        w.press("PrivacyPolicyCheckbox");
        EXPECT_TRUE(dataconsent::given(w.prefs));
        w.press("GuestLogin");
        EXPECT_EQ(w.runtime.scene().name(), "MenuScene");
    }
    LoginWorld again([](engine::Preferences& prefs) {
        dataconsent::setPrivacyPolicy(prefs, true);
        dataconsent::setUserAgreement(prefs, true);
    });
    EXPECT_TRUE(again.runtime.find("Tick")) << "the boxes show what was agreed";
}

TEST(LoginPage, FacebookWithoutTheNetworkSaysSoAndStays) {
    LoginWorld w;
    w.press("PrivacyPolicyCheckbox");
    w.press("UserAgreementCheckbox");
    w.press("FacebookLogin");
    EXPECT_EQ(w.toast(), "Network Not Available");
    EXPECT_EQ(w.runtime.scene().name(), "LoginScene");
    w.press("TwitterLogin");
    EXPECT_EQ(w.runtime.scene().name(), "LoginScene") << "Twitter does nothing";
}

}  // namespace
