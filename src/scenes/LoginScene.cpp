#include "scenes/LoginScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "localisation/TextKeys.h"
#include "localisation/languagePanel.h"
#include "scenes/LanguagePage.h"
#include "scenes/MenuArt.h"
#include "scenes/MenuWidgets.h"
#include "social/LoginSceneCalls.h"

namespace mw = menuwidgets;
namespace col = menuwidgets::colours;
using engine::GameObject;

namespace {

// The studio's documents; settings of the build, like its other addresses.
constexpr const char* kPrivacyPolicyPage = "https://studio.railwright.example/privacy-policy";
constexpr const char* kUserAgreementPage = "https://studio.railwright.example/user-agreement";

void pressSends(GameObject& button, LoginSceneCalls& page) {
    button.addComponent<engine::Button>().onClick().addListener([&page, name = button.name()] { page.OnButton(name); });
}

// One consent line: the box (its tick shown while agreed), the wording, the link.
GameObject& consentRow(GameObject& panel, LoginSceneCalls& page, const char* box, const char* wording, const char* link,
                       float y) {
    GameObject& square =
        mw::roundedBox(panel, box, {0.5f, 0.5f}, {-330.0f, y}, {64.0f, 64.0f}, {0.93f, 0.95f, 1.0f, 1.0f}, 14);
    GameObject& tick = mw::roundedBox(square, "Tick", {0.5f, 0.5f}, {0.0f, 0.0f}, {40.0f, 40.0f}, col::kPlay, 10);
    tick.setTag("BG");
    pressSends(square, page);
    GameObject& text = panel.createChild(std::string(box) + "Text");
    text.addComponent<engine::RectTransform>().place({0.5f, 0.5f}, {0.0f, 0.5f}, {-280.0f, y}, {460.0f, 64.0f});
    engine::Text& label = mw::label(text, "Label", wording, 28, col::kWhite, false);
    label.setAlignment(engine::TextAnchor::MiddleLeft);
    label.setAlignToParagraphStart(true);
    pressSends(
        mw::textButton(panel, link, gametext::login_read, {0.5f, 0.5f}, {300.0f, y}, {150.0f, 60.0f}, col::kOrange, 26),
        page);
    return tick;
}

}  // namespace

void registerLoginScene(engine::SceneRegistry& registry) {
    registry.add("LoginScene", [](engine::SceneBuild& build) {
        engine::Scene& scene = build.scene();
        GameObject& root = mw::canvas(scene.createObject("LoginPageCanvas"), 1);
        GameObject& back = root.createChild("Backdrop");
        back.addComponent<engine::RectTransform>().stretch();
        back.addComponent<engine::Image>().setColor({0.05f, 0.09f, 0.18f, 1.0f});
        back.setTag("BG");
        auto& page = root.addComponent<LoginSceneCalls>();
        page.privacyPolicyUrl = kPrivacyPolicyPage;
        page.userAgreementUrl = kUserAgreementPage;

        GameObject& panel =
            mw::roundedBox(root, "LoginPanel", {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 620.0f}, col::kPanel, 40);
        panel.setTag("BG");
        mw::label(panel, "Title", gametext::login_title, 56)
            .gameObject()
            .getComponent<engine::RectTransform>()
            ->place({0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, -70.0f}, {820.0f, 80.0f});
        page.privacyPolicyCheckbox = &consentRow(panel, page, LoginSceneCalls::kPrivacyBox,
                                                 gametext::login_agree_privacy, LoginSceneCalls::kPrivacyLink, 150.0f);
        page.userAgreementCheckbox = &consentRow(panel, page, LoginSceneCalls::kAgreementBox,
                                                 gametext::login_agree_terms, LoginSceneCalls::kAgreementLink, 60.0f);

        pressSends(mw::textButton(panel, LoginSceneCalls::kGuest, gametext::login_guest, {0.5f, 0.5f}, {0.0f, -60.0f},
                                  {520.0f, 96.0f}, col::kPlay, 40),
                   page);
        pressSends(mw::textButton(panel, LoginSceneCalls::kFacebook, gametext::login_facebook, {0.5f, 0.5f},
                                  {-135.0f, -175.0f}, {250.0f, 84.0f}, {0.23f, 0.35f, 0.60f, 1.0f}, 32),
                   page);
        pressSends(mw::textButton(panel, LoginSceneCalls::kTwitter, gametext::login_twitter, {0.5f, 0.5f},
                                  {135.0f, -175.0f}, {250.0f, 84.0f}, {0.11f, 0.63f, 0.95f, 1.0f}, 32),
                   page);
        pressSends(mw::textButton(root, LoginSceneCalls::kLanguage, gametext::button_language, {0.0f, 0.0f},
                                  {150.0f, 70.0f}, {240.0f, 84.0f}, col::kOrange, 30),
                   page);

        GameObject& loading =
            mw::roundedBox(root, "Loading", {0.5f, 0.5f}, {0.0f, 0.0f}, {520.0f, 160.0f}, col::kBlue, 36);
        mw::label(loading, "Label", gametext::loading_title, 44);
        page.Loading = &loading;

        GameObject& languages = mw::canvas(scene.createObject("LanguagePageCanvas"), 4);
        languagePanel& list = buildLanguagePage(languages, {&root});
        for (GameObject* entry : list.languageList)
            if (entry)
                entry->addComponent<engine::Button>().onClick().addListener(
                    [&list, entry] { list.selectLang(*entry); });
        if (GameObject* close = list.langParentObj ? list.langParentObj->findChild("LanguageClose") : nullptr)
            close->addComponent<engine::Button>().onClick().addListener([&list] { list.Closepage(); });
        page.LanguageSelection = &list;
    });
}
