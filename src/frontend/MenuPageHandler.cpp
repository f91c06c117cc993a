/*
 * Runs the main menu as a state machine: button names arrive in OnButtonClick, and
 * `GlobalVariables::mMenuState` decides what they mean. A page change first calls busy(), which
 * parks the state where the page buttons have no effect, then queues timed steps through after().
 * One of those steps puts the coming state in `_state`, and a last ChangeState publishes it, so
 * presses count again only when the animations have had their time. The labels are redrawn from
 * stored preferences and the sign-in state at the start and whenever the language changes.
 */
#include "frontend/MenuPageHandler.h"

#include <spdlog/spdlog.h>

#include "audio/SoundController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/input/Input.h"
#include "frontend/ButtonAnims.h"
#include "frontend/ClickEventManager.h"
#include "frontend/CloudFolderChoice.h"
#include "frontend/MenuPageCamera.h"
#include "frontend/MenuPopUp.h"
#include "frontend/RenderScaleChoice.h"
#include "localisation/Languages.h"
#include "localisation/Reversetxt.h"
#include "localisation/TextKeys.h"
#include "localisation/languagePanel.h"
#include "localisation/languageSetup.h"
#include "services/AdFrontPages.h"
#include "services/KorvaneLibHandler_Korvane.h"
#include "services/LocalNotificationHandler_Korvane.h"
#include "services/PluginManager.h"
#include "state/GlobalVariables.h"

namespace {

// The opacity at which a shown settings or credits panel comes to rest.
constexpr float kPanelAlpha = 0.5f;
// Seconds a panel fade lasts, counted after its delay.
constexpr float kFade = 0.5f;

}  // namespace

MenuPageHandler::MenuPageHandler()
    : signinn{"Sign in", "Connexion", "Iniciar sesión", "Iniciar Sessão", "Entra", "Sign in",
              "Войти",   "Anmelden",  "로그인",         "サインイン",     "登入",  "تسجيل الدخول"},
      signoutt{"Sign out", "Se déconnecter", "Cerrar sesión", "Desligar Sessão", "Esci", "Afmelden",
               "Выйти",    "Abmelden",       "로그 아웃",     "サインアウト",    "登出", "تسجيل الخروج"} {
    // Only the Arabic entries need reordering for display. Doing it once here lets the captions be
    // used as they are later on.
    signinn[languages::kArabic] = Reversetxt(signinn[languages::kArabic]);
    signoutt[languages::kArabic] = Reversetxt(signoutt[languages::kArabic]);
}

// The page registration and the language listener made here are both undone in onDestroy, as the
// listener captures `this`.
void MenuPageHandler::awake() {
    Instance = this;
    ClickEventManager::RegisterPage(eCURRENT_SCENE::Menu, *this);
    // The labels the handler writes itself follow a language chosen on the list page.
    languageListener_ = languageSetup::languageSetupEvent.addListener([this] {
        // With no PluginManager the player counts as signed out.
        setSignInLabel(PluginManager::Instance && PluginManager::Instance->isSignedIn());
        showRemindersState();
        onRenderScaleCheck();
        onCloudCopyCheck();
    });
}

void MenuPageHandler::start() {
    hideCredits();
    showCanvas(_MenuPage, true);
    Instance = this;
    // OnButtonClick has no case for this state, so the page buttons stay dead until the chain
    // begun by setToMenuPage publishes Menu.
    GlobalVariables::mMenuState = eMENU_STATE::InititalAniamtion;
    GlobalVariables::mCurrentScene = eCURRENT_SCENE::Menu;
    showRemindersState();
    if (PluginManager* hub = PluginManager::Instance) {
        hub->RequestRewardedVideoAd();
        hub->SetReachedPage(AnalyticsHandler_Korvane::Page::Menu_Page);
        setSignInLabel(hub->isSignedIn());
        // The label is set once from the present state just above; this listener covers later
        // changes and is cleared in onDestroy.
        hub->setSignInListener(this, [this](bool signedIn) { setSignInLabel(signedIn); });
    }
    // After the sign-in listener: the first menu's sign-in answers on the button.
    AdFrontPages::Report(ReachedPage::Menu, 0);
    onSoundButtonCheck();
    onRenderScaleCheck();
    onCloudCopyCheck();
}

void MenuPageHandler::onDestroy() {
    // The queued steps capture `this` and would otherwise run on a destroyed handler.
    runtime().scheduler().cancelAll(this);
    ClickEventManager::UnregisterPage(eCURRENT_SCENE::Menu, *this);
    languageSetup::languageSetupEvent.removeListener(languageListener_);
    if (PluginManager::Instance) PluginManager::Instance->clearSignInListener(this);
    // Another handler may already have put itself in Instance, and its pointer must survive this
    // one's end.
    if (Instance == this) Instance = nullptr;
}

void MenuPageHandler::update() {
    // A pop-up's key presses its button on the main page, as a touch would.
    if (GlobalVariables::mMenuState != eMENU_STATE::Menu) return;
    const engine::Input* input = engine::Input::of(runtime());
    engine::UiSystem* ui = engine::UiSystem::find(runtime());
    if (!input || !ui) return;
    // A negative key marks an entry without a shortcut.
    for (const PopUpEntry& entry : _PopUps)
        if (entry.key >= 0 && input->getKeyDown(static_cast<engine::Key>(entry.key))) ui->clickObject(entry.button);
}

// The order of the checks matters: an open pop-up comes first, then the buttons that open pop-ups,
// and only then the fixed names of the current state. A pop-up entry that shares its name with a
// main-page button therefore wins over it.
void MenuPageHandler::OnButtonClick(const std::string& _btnName) {
    const std::string& b = _btnName;
    // An open pop-up takes every press until it closes.
    for (const PopUpEntry& entry : _PopUps)
        if (entry.page && entry.page->isOpen()) {
            click();
            entry.page->OnButtonClick(b);
            return;
        }
    if (GlobalVariables::mMenuState == eMENU_STATE::Menu)
        for (const PopUpEntry& entry : _PopUps)
            if (entry.page && b == entry.button) {
                click();
                entry.page->openFromMenu();
                return;
            }
    // States without a case, such as the busy one and the opening animation, drop the press
    // without a sound.
    switch (GlobalVariables::mMenuState) {
        case eMENU_STATE::Menu:
            if (b == "Play") {
                click();
                play();
            } else if (b == "Settings") {
                click();
                openSettings();
            } else if (b == "SignIn") {
                click();
                if (PluginManager::Instance) PluginManager::Instance->GoogleSignIn();
            } else if (b == "Leaderboard") {
                click();
                if (PluginManager::Instance) PluginManager::Instance->ShowLeaderboard();
            } else if (b == "Achievement") {
                click();
                if (PluginManager::Instance) PluginManager::Instance->ShowAcheivments();
            } else if (b == "OvlenBackButton") {
                click();
                // The studio's exit page, when the configuration asks for one, stands
                // in for the menu's own question.
                auto* bridge = KorvaneLibHandler_Korvane::Instance;
                // The menu's own question opens when there is no bridge or the bridge declines. If
                // the bridge takes over, the state remains Menu.
                if (!bridge || !bridge->OfferExitPage()) openExitPopUp();
            } else if (b == "share_btn" || b == "savegame") {
                click();
            }
            break;
        case eMENU_STATE::Settings:
            // While the list is open it receives all names, so the back button closes the list and
            // leaves the settings page up.
            if (_LanguagePanel && languagePanel::langListOpen) {
                languageListClick(b);
            } else if (b == "Language" && _LanguagePanel) {
                click();
                _LanguagePanel->langSelectionScreen();
            } else if (b == "Menu" || b == "OvlenBackButton") {
                click();
                hideCredits();
                closeSettings();
            } else if (b == "Credits") {
                click();
                toggleCredits();
            } else if (b == "Sounds") {
                click();
                if (SoundController::Instance) SoundController::Instance->ChangeSoundState();
                onSoundButtonCheck();
            } else if (b == "DailyReminders") {
                click();
                toggleReminders();
            } else if (b == "RenderScale") {
                click();
                engine::Preferences& prefs = runtime().preferences();
                // Stored before apply and the label check: the label reads the preference back,
                // and apply is handed nothing but the runtime.
                prefs.setInt(renderscale::kPreference, renderscale::next(renderscale::stored(prefs)));
                renderscale::apply(runtime());
                onRenderScaleCheck();
            } else if (b == "CloudCopy") {
                click();
                nextCloudFolder();
            } else if (b == "Account") {
                click();
                // Set before the load so that further presses on this page are ignored until the
                // scene changes.
                busy();
                runtime().loadScene("LoginScene");
            }
            break;
        case eMENU_STATE::ExitPopUp:
            if (b == "PlayOn" || b == "OvlenBackButton") {
                click();
                closeExitPopUp();
            }
            // The pop-up's close above leaves the menu busy, so this request finds it
            // so and does nothing; any other name quits.
            requestExit();
            break;
        default:
            break;
    }
}

// The busy state doubles as a refusal here, so a request made during a page change is dropped.
void MenuPageHandler::requestExit() {
    if (GlobalVariables::mMenuState == eMENU_STATE::LevelSelection) return;
    spdlog::info("the player left the game from the menu");
    runtime().requestQuit();
}

void MenuPageHandler::click() {
    if (SoundController::Instance) SoundController::Instance->OnButtonClick();
}

// Entries are matched by object name, and the first match wins. A name that fits neither an entry
// nor the close buttons is ignored silently.
void MenuPageHandler::languageListClick(const std::string& b) {
    if (b == "LanguageClose" || b == "OvlenBackButton") {
        click();
        _LanguagePanel->Closepage();
        return;
    }
    for (engine::GameObject* entry : _LanguagePanel->languageList)
        if (entry && entry->name() == b) {
            click();
            _LanguagePanel->selectLang(*entry);
            return;
        }
}

// `_state` is read when this runs, not when it is queued, so the step that sets it must be
// scheduled earlier than this one.
void MenuPageHandler::ChangeState() { GlobalVariables::mMenuState = _state; }

// LevelSelection serves as the "changing pages" mark: OnButtonClick has no case for it, update()
// skips the pop-up keys and requestExit refuses. Whoever calls this must see to it that a later
// step sets a live state, or the menu stays unresponsive.
void MenuPageHandler::busy() { GlobalVariables::mMenuState = eMENU_STATE::LevelSelection; }

// Scheduled with this handler as owner, which is what lets cancelAll in onDestroy drop the steps
// still waiting.
void MenuPageHandler::after(const char* name, float seconds, std::function<void()> step) {
    runtime().scheduler().invoke(this, name, seconds, std::move(step));
}

// Switches only the Canvas component and leaves the page object active. A missing page or canvas
// is passed over.
void MenuPageHandler::showCanvas(ButtonAnims* page, bool on) {
    if (!page) return;
    if (auto* canvas = page->gameObject().getComponent<engine::Canvas>()) canvas->setEnabled(on);
}

void MenuPageHandler::play() {
    GlobalVariables::mCurrentScene = eCURRENT_SCENE::GamePlay;
    if (_cameraScr) _cameraScr->FadeToLoading();
    // The wait equals the camera's kFadeTime of 0.5 s, so the overlay has covered the scene when
    // the load starts.
    after("LoadTrainSelection", 0.5f, [this] {
        // LoadingPage takes its target from this variable, so it has to be set before the loading
        // scene runs.
        GlobalVariables::sSceneToBeLoaded = "TrainSelection";
        runtime().loadScene("LoadingScene");
    });
}

void MenuPageHandler::openSettings() {
    // Enables the settings panel and disables the credits, so the page opens on the settings side
    // however it was left.
    hideCredits();
    busy();
    fadePanel(_SettingsBG, kPanelAlpha, 0.3f);
    fadePanel(_CreditsBG, 0.0f, 0.3f);
    after("HideMenuPage", 0.25f, [this] {
        busy();
        if (_MenuPage) _MenuPage->ReverseAll();
    });
    after("ShowSettingsPage", 0.5f, [this] {
        showCanvas(_SettingsPage, true);
        showCanvas(_MenuPage, false);
        if (_cameraScr) _cameraScr->ChangeCamera(1);
        if (_SettingsPage) _SettingsPage->CallAllAnims();
        _state = eMENU_STATE::Settings;
    });
    after("ChangeState", 1.0f, [this] { ChangeState(); });
}

// The way back on the same timeline: fades and the outgoing animation at 0.25 s, the switch of
// canvases and camera at 0.5 s, and the Menu state at 1 s.
void MenuPageHandler::closeSettings() {
    busy();
    after("HideSettingsPage", 0.25f, [this] {
        busy();
        fadePanel(_SettingsBG, 0.0f, 0.0f);
        fadePanel(_CreditsBG, 0.0f, 0.0f);
        if (_SettingsPage) _SettingsPage->ReverseAll();
    });
    after("ShowMenuPage", 0.5f, [this] {
        showCanvas(_MenuPage, true);
        showCanvas(_SettingsPage, false);
        if (_cameraScr) _cameraScr->ChangeCamera(0);
        if (_MenuPage) _MenuPage->CallAllAnims();
        _state = eMENU_STATE::Menu;
    });
    after("ChangeState", 1.0f, [this] { ChangeState(); });
}

// Here the main page leaves at once; the pop-up appears at 0.25 s and takes presses at 0.75 s. The
// exit state is reached even when no pop-up object is set.
void MenuPageHandler::openExitPopUp() {
    busy();
    if (_MenuPage) _MenuPage->ReverseAll();
    after("ShowExitPopUp", 0.25f, [this] {
        _state = eMENU_STATE::ExitPopUp;
        if (_ExitPopUp) {
            _ExitPopUp->gameObject().setActive(true);
            _ExitPopUp->CallAllAnims();
        }
    });
    after("ChangeState", 0.75f, [this] { ChangeState(); });
}

void MenuPageHandler::closeExitPopUp() {
    // Must happen at once and not in a delayed step: OnButtonClick calls requestExit right after
    // this method returns, and only the busy state keeps "PlayOn" from quitting the game.
    busy();
    if (_ExitPopUp) _ExitPopUp->gameObject().setActive(false);
    after("ShowMenuPage", 0.25f, [this] {
        showCanvas(_MenuPage, true);
        showCanvas(_SettingsPage, false);
        if (_cameraScr) _cameraScr->ChangeCamera(0);
        if (_MenuPage) _MenuPage->CallAllAnims();
        _state = eMENU_STATE::Menu;
    });
    after("ChangeState", 0.75f, [this] { ChangeState(); });
}

void MenuPageHandler::toggleCredits() {
    busy();
    after("FlipCredits", 0.25f, [this] {
        isCreditsVisible = !isCreditsVisible;
        // Written directly, without `_state` and ChangeState, so settings buttons answer again
        // 0.25 s after the press, while the fades are still running.
        GlobalVariables::mMenuState = eMENU_STATE::Settings;
        if (isCreditsVisible) {
            fadePanel(_SettingsBG, 0.0f, 0.0f);
            fadePanel(_CreditsBG, kPanelAlpha, 0.2f);
        } else {
            fadePanel(_SettingsBG, kPanelAlpha, 0.2f);
            fadePanel(_CreditsBG, 0.0f, 0.0f);
        }
    });
    // The outgoing panel starts its 0.5 s fade at 0.25 s, so this switch falls at its end. The
    // flag is read when the step runs, so the panels follow the latest flip.
    after("SwitchPanels", 0.75f, [this] { showPanels(isCreditsVisible); });
}

// Takes effect at once and leaves the panels' alpha alone; the callers that need a fade start it
// themselves.
void MenuPageHandler::hideCredits() {
    isCreditsVisible = false;
    showPanels(false);
}

// A panel and everything drawn on it are shown or hidden together.
void MenuPageHandler::showPanels(bool credits) {
    auto show = [](engine::Image* panel, bool on) {
        if (!panel) return;
        panel->setEnabled(on);
        for (auto* text : panel->gameObject().getComponentsInChildren<engine::Text>(true)) text->setEnabled(on);
    };
    // The two calls take opposite values, so the panels are never both enabled.
    show(_SettingsBG, !credits);
    show(_CreditsBG, credits);
}

void MenuPageHandler::fadePanel(engine::Image* panel, float alpha, float delay) {
    if (!panel) return;
    // Stops tweens already running on this panel, since an older fade would go on writing the same
    // alpha against the new one. A delay of 0.3 s puts the end of the new fade 0.8 s after the
    // call.
    runtime().tweens().killTarget(panel->gameObject());
    runtime()
        .tweens()
        .to(
            &panel->gameObject(), [panel] { return panel->alpha(); }, [panel](float a) { panel->setAlpha(a); }, alpha,
            kFade)
        .delay(delay);
}

void MenuPageHandler::onRenderScaleCheck() {
    if (_RenderScaleLabel) _RenderScaleLabel->setText(renderscale::label(renderscale::stored(runtime().preferences())));
}

void MenuPageHandler::onCloudCopyCheck() {
    // Without preferences the label keeps whatever text it has.
    if (_CloudCopyLabel && runtime().hasPreferences())
        _CloudCopyLabel->setText(cloudfolder::label(cloudfolder::stored(runtime().preferences())));
}

void MenuPageHandler::nextCloudFolder() {
    if (!runtime().hasPreferences()) return;
    engine::Preferences& prefs = runtime().preferences();
    const auto folder = cloudfolder::next(prefs, cloudfolder::home());
    // Stored before the label check, which reads the choice back from the preferences. An empty
    // folder is stored as well, but it asks for no sign-in below.
    prefs.setString(cloudfolder::kPreference, folder.string());
    onCloudCopyCheck();
    PluginManager* hub = PluginManager::Instance;
    if (!folder.empty() && hub && hub->gameServices)
        hub->gameServices->SignIn(GameServiceClient::SignInType::CLOUD_DATA);
}

void MenuPageHandler::onSoundButtonCheck() {
    if (!_SoundBtn) return;
    const bool off = runtime().hasPreferences() &&
                     runtime().preferences().getInt(GlobalVariables::sSoundsString) == SoundController::kSoundOff;
    // Sprite 0 is the "off" picture and 1 the "on" one. Sound shows as on unless the stored value
    // is exactly kSoundOff, and also when there are no preferences.
    _SoundBtn->setSprite(_SoundSpr[off ? 0 : 1]);
}

void MenuPageHandler::toggleReminders() {
    if (!runtime().hasPreferences()) return;
    auto& prefs = runtime().preferences();
    const char* key = LocalNotificationHandler_Korvane::kSwitchKey;
    // Only a stored 1 counts as on, so a missing value, read as 0, becomes 1 on the first press
    // and the next press returns it to 0.
    prefs.setInt(key, prefs.getInt(key, 0) == 1 ? 0 : 1);
    showRemindersState();
}

void MenuPageHandler::showRemindersState() {
    if (!_RemindersLabel) return;
    const bool on = runtime().hasPreferences() &&
                    runtime().preferences().getInt(LocalNotificationHandler_Korvane::kSwitchKey, 0) == 1;
    _RemindersLabel->setText(languageSetup::getNsetText(on ? gametext::reminders_on : gametext::reminders_off));
}

// The one place that sets caption and sprite together from the sign-in state: sprite 1 for signed
// in, 0 for signed out. Start, the sign-in listener and a language change all come through here.
void MenuPageHandler::setSignInLabel(bool signedIn) {
    if (signnTxt)
        signnTxt->setText(languageSetup::getNsetText(signedIn ? gametext::menu_sign_out : gametext::menu_sign_in));
    if (_GPGSSignInBtn) _GPGSSignInBtn->setSprite(_GPGSSpr[signedIn ? 1 : 0]);
}

// Clamped because the result indexes the caption tables directly.
std::size_t MenuPageHandler::language() const {
    return static_cast<std::size_t>(languages::clamp(languageSetup::CurrentlangIndex));
}

// Takes its caption from the handler's own table, where setSignInLabel asks the language table.
void MenuPageHandler::changeTexturese() {
    if (_GPGSSignInBtn) _GPGSSignInBtn->setSprite(_GPGSSpr[0]);
    if (signnTxt) signnTxt->setText(signinn[language()]);
}

void MenuPageHandler::changeSigTxt2() {
    if (signnTxt) signnTxt->setText(signoutt[language()]);
}

// Called by the camera once its flight is over. The second delay starts only when the first step
// has run, so the buttons come alive 1.25 + 0.5 = 1.75 s after this call.
void MenuPageHandler::setToMenuPage() {
    if (_MenuPage) _MenuPage->CallAllAnims();
    after("MenuPageReady", 1.25f, [this] {
        if (_cameraScr) _cameraScr->ChangeCamera(0);
        _state = eMENU_STATE::Menu;
        after("ChangeState", 0.5f, [this] { ChangeState(); });
    });
}
