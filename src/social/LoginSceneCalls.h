#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Dropdown;
class GameObject;
}
class LanguageSelection;
namespace engine {
class Input;
}

// The login page: two consent boxes (privacy policy, user agreement), the guest,
// Facebook and Twitter logins, links to the two documents and the language picker.
// A login is only tried with both boxes ticked; otherwise a toast says which one is
// missing. Ticks are stored as the player's consent (DataConsent). Once a login
// succeeds the page shows its loading panel and opens the hub's next scene; a
// failed one says so and moves on all the same. Buttons are the page's objects,
// by name (kGuest ... kLanguage). The language button opens the service layer's
// language board, the drop-down beside it offers the same choice; the back key closes
// the board or the open list, else returns to the menu.
class LoginSceneCalls : public engine::Component {
public:
    static constexpr const char* kPrivacyBox = "PrivacyPolicyCheckbox";
    static constexpr const char* kAgreementBox = "UserAgreementCheckbox";
    static constexpr const char* kGuest = "GuestLogin";
    static constexpr const char* kFacebook = "FacebookLogin";
    static constexpr const char* kTwitter = "TwitterLogin";
    static constexpr const char* kPrivacyLink = "PrivacyPolicyLink";
    static constexpr const char* kAgreementLink = "UserAgreementLink";
    static constexpr const char* kLanguage = "LoginLanguage";
    // Opens the Facebook friends page ("FriendsScene").
    static constexpr const char* kFriends = "LoginFriends";

    engine::GameObject* Loading = nullptr;
    // The tick marks of the two boxes: shown while ticked.
    engine::GameObject* privacyPolicyCheckbox = nullptr;
    engine::GameObject* userAgreementCheckbox = nullptr;
    ::LanguageSelection* LanguageSelection = nullptr;
    // The same choice as a drop-down; L opens it, the arrows and Enter choose.
    engine::Dropdown* languageDropdown = nullptr;
    // Where the back key goes (and the scene opened when no hub is there to say).
    std::string menuScene = "MenuScene";

    void awake() override;
    void start() override;
    void update() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    void OnButton(const std::string& name);
    bool privacyTicked() const { return privacy_; }
    bool agreementTicked() const { return agreement_; }

private:
    void loginWith(int type);
    void OnAuthenticated();
    void OnAuthenticateFailed();
    void openNextScene();
    void showTicks();
    void dropdownKeys(const engine::Input& in);

    bool privacy_ = false;
    bool agreement_ = false;
    bool leaving_ = false;
    bool countedForBackKey_ = false;
    int authenticatedListener_ = 0;
    int failedListener_ = 0;
};
