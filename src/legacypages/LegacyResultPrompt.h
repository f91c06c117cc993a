#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class AdsManager;

// A page of the older ad front shown in place of the level's result page: the front's
// message in `Description`, its one-time reward in `Reward` while it is still to be
// paid, an answer and a way on. Hidden from its first frame until `Open`. While it is
// up the result page's buttons beneath hold still.
class LegacyResultPrompt : public engine::Component {
public:
    engine::Text* Description = nullptr;
    engine::Text* Reward = nullptr;  // "Earn {0} coins", hidden once paid

    void start() override;
    void onDisable() override;
    void update() override;

    // When the front lists `level` for this page (and it has something to ask):
    // closes the result page, shows the page and says true.
    bool OpenAfter(int level);
    void Open();
    // On to the next level at once (the page's cross and the back key).
    void Close();
    // The page's answer (its button, Enter); none once the page is on its way out.
    void Answer();

protected:
    // The front of the hub's object, when there is one.
    AdsManager* front();
    virtual bool listed(AdsManager& front, int level) const = 0;
    virtual const std::string& message(const AdsManager& front) const = 0;
    // The coins the answer pays on this device; 0 once paid.
    virtual int unpaidBonus(const AdsManager& front) const = 0;
    virtual void answer() = 0;
    // The result page's way on after `seconds`; the page takes no second answer.
    void nextLevelAfter(float seconds);

private:
    void hold(bool on);
    bool opened_ = false;
    bool leaving_ = false;
};
