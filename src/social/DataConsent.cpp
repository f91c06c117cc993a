/*
 * Keeps each consent as an integer preference in which only 1 means agreed; a key that was never
 * stored reads as 0, so consent is absent until it is set.
 */
#include "social/DataConsent.h"

#include "engine/storage/Preferences.h"

namespace dataconsent {

bool privacyPolicy(const engine::Preferences& prefs) { return prefs.getInt(kPrivacyPolicyKey, 0) == 1; }

bool userAgreement(const engine::Preferences& prefs) { return prefs.getInt(kUserAgreementKey, 0) == 1; }

bool given(const engine::Preferences& prefs) { return privacyPolicy(prefs) && userAgreement(prefs); }

void setPrivacyPolicy(engine::Preferences& prefs, bool agreed) { prefs.setInt(kPrivacyPolicyKey, agreed ? 1 : 0); }

void setUserAgreement(engine::Preferences& prefs, bool agreed) { prefs.setInt(kUserAgreementKey, agreed ? 1 : 0); }

}  // namespace dataconsent
