#pragma once

namespace engine {
class Preferences;
}

// The player's consent to the privacy policy and the user agreement, as ticked on
// the login page and stored with the preferences. Nothing that sends the player's
// data off this machine (analytics collectors, social logins) may start before
// both are given.
namespace dataconsent {

inline constexpr const char* kPrivacyPolicyKey = "ConsentPrivacyPolicy";
inline constexpr const char* kUserAgreementKey = "ConsentUserAgreement";

bool privacyPolicy(const engine::Preferences& prefs);
bool userAgreement(const engine::Preferences& prefs);
// Both boxes ticked.
bool given(const engine::Preferences& prefs);
void setPrivacyPolicy(engine::Preferences& prefs, bool agreed);
void setUserAgreement(engine::Preferences& prefs, bool agreed);

}  // namespace dataconsent
