#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// The level's result page, "LevelCompletePopUp", with its LevelCompletePage: the
// level number ("LF_LevelNo") and title ("LF_Title"), the stars booked
// ("ResultStar1".."ResultStar3" over their slots), the XP ("XpText"), the star reward
// ("StarReward"), the bonus ("DamageCash"), the damage ("Damage"), the coin balance
// counted up ("TotalCash") and at once ("TotalCoins"), and its buttons: "Retry",
// "Home", "NextLevel", "Share", "MoreGames", the double bonus "XReward" and the free
// coins "FreeCash". The canvas starts on: the page hides itself on its first frame.
class ResultPageInterface {
public:
    static engine::GameObject& build(engine::Scene& scene);
};
