#pragma once

namespace engine {
class Scene;
}

// The older ad front's rate and share pages of the level scene, each a panel of the
// level's kind in place of the result page: "RatePage" (title, the front's message
// "RatePageMessage", the reward "RatePageReward", buttons "RatePageRate" and
// "RatePageClose") and "SharePage" (the same with "SharePage..." and "SharePageShare").
// The pages start shown and hide themselves on their first frame.
void buildLegacyPrompts(engine::Scene& scene);
