#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "frontend/ButtonPage.h"
#include "state/GameEnums.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class ButtonAnims;
class MenuPopUp;
class MenuPageCamera;
class languagePanel;

// The main menu's pages: the main page, the settings page with its credits panel and
// the exit pop-up, each on its own canvas. Buttons arrive by name from the click
// router. Every change of page is a short timed sequence (old page out, canvases
// swapped, new page in, then input again); while one runs, and during the camera's
// fly-in, the menu ignores every button.
class MenuPageHandler : public engine::Component, public ButtonPage {
public:
    static inline MenuPageHandler* Instance = nullptr;

    bool isCreditsVisible = false;
    engine::Image* _SettingsBG = nullptr;
    engine::Image* _CreditsBG = nullptr;
    MenuPageCamera* _cameraScr = nullptr;
    ButtonAnims* _MenuPage = nullptr;
    ButtonAnims* _SettingsPage = nullptr;
    ButtonAnims* _ExitPopUp = nullptr;
    // Sound button sprites: 0 sound off, 1 sound on.
    engine::Image* _SoundBtn = nullptr;
    std::array<std::string, 2> _SoundSpr;
    // The settings page's daily reminders switch: its caption says whether they are on.
    engine::Text* _RemindersLabel = nullptr;
    // The 3D detail button's caption.
    engine::Text* _RenderScaleLabel = nullptr;
    // The cloud copy button's caption (the chosen sync folder).
    engine::Text* _CloudCopyLabel = nullptr;
    // Sign-in button sprites: 0 signed out, 1 signed in.
    engine::Image* _GPGSSignInBtn = nullptr;
    std::array<std::string, 2> _GPGSSpr;
    engine::Text* signnTxt = nullptr;
    // The language list page, opened from the settings page ("Language").
    languagePanel* _LanguagePanel = nullptr;
    // Pages over the main page (the daily bonus, the gifts), each with the name of the
    // main page's button that opens it and the key that presses that button.
    struct PopUpEntry {
        std::string button;
        MenuPopUp* page = nullptr;
        int key = -1;  // an engine::Key, or -1
    };
    std::vector<PopUpEntry> _PopUps;
    // Per language index; the Arabic entries are made ready for right-to-left display
    // when the handler is created.
    std::array<std::string, 12> signinn;
    std::array<std::string, 12> signoutt;

    MenuPageHandler();

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void OnButtonClick(const std::string& _btnName) override;

    // The sound button shows the sprite of the sound as it is: "off" while the stored
    // switch mutes the game.
    void onSoundButtonCheck();
    // Turns daily reminders on or off (stored; off until the player turns them on).
    void toggleReminders();
    void showRemindersState();
    // The 3D detail button reads the stored choice.
    void onRenderScaleCheck();
    // The cloud copy button reads the stored sync folder.
    void onCloudCopyCheck();
    void changeTexturese();
    void changeSigTxt2();
    // The hub's sign-in news: the label reads "Sign Out" when signed in.
    void setSignInLabel(bool signedIn);
    // The camera's fly-in is over: the main page comes in and takes buttons soon after.
    void setToMenuPage();

    // The state the running sequence is heading for.
    eMENU_STATE targetState() const { return _state; }

private:
    int languageListener_ = 0;
    // A press while the language list is open: an entry, its back button or the back key.
    void languageListClick(const std::string& name);
    void ChangeState();
    void busy();
    void after(const char* name, float seconds, std::function<void()> step);
    void click();
    void openSettings();
    void closeSettings();
    void openExitPopUp();
    void closeExitPopUp();
    void toggleCredits();
    // The next sync folder; once there is one, the copy is made there (signing in first).
    void nextCloudFolder();
    void play();
    void requestExit();
    void hideCredits();
    void showPanels(bool credits);
    void fadePanel(engine::Image* panel, float alpha, float delay);
    void showCanvas(ButtonAnims* page, bool on);
    std::size_t language() const;

    eMENU_STATE _state = eMENU_STATE::LevelSelection;
};
