#pragma once

#include "legacypages/LegacyResultPrompt.h"

// The older front's share page after its share levels: the system share sheet, the
// share bonus once a device (whether or not the share went through), and the next
// level 1.5 s later.
class SharePage : public LegacyResultPrompt {
public:
    static inline SharePage* Instance = nullptr;

    void awake() override;
    void onDestroy() override;

    void ShareClick() { Answer(); }

protected:
    bool listed(AdsManager& front, int level) const override;
    const std::string& message(const AdsManager& front) const override;
    int unpaidBonus(const AdsManager& front) const override;
    void answer() override;
};
