#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "social/SocialEnums.h"

namespace engine {
class Runtime;
}

// The small dispatcher for the game's "external" requests. For most kinds it only
// writes the log; an achievement request goes on to the game service through the
// hub (the identifiers are the shipped catalogue's, numbers 1 to 30), and an exit
// request leaves the game unless a level or a busy menu holds it. Made on first use,
// on an object of its own that survives scene changes.
class ExternalInterfaceHandler : public engine::Component {
public:
    using ExternalInterfaceCallBack = std::function<void(eBUTTON_CALL_STATE, const std::string&)>;

    static inline ExternalInterfaceHandler* mInstance = nullptr;
    static ExternalInterfaceHandler& Get(engine::Runtime& runtime);

    ExternalInterfaceCallBack OnInterfaceCallback;
    eBUTTON_CALL_STATE mButtonState = eBUTTON_CALL_STATE::None;
    std::string _status;
    std::array<std::string, 30> _AchievementIDs;

    ExternalInterfaceHandler();
    void awake() override;
    void onDestroy() override;

    void OnExternalCallFromGame(eBUTTON_CALL_STATE _touchState, const std::string& _dataToPass,
                                ExternalInterfaceCallBack onCallBack,
                                eACHIEVEMENTS_STATE _achievementId = eACHIEVEMENTS_STATE::None,
                                eADS_STATE mAdsState = eADS_STATE::None);
    // Calls the stored callback with the stored state and data.
    void OnReturn();
    void OnAuthenticationSuccess() {}

private:
    void exit();
    std::string data_;
};
