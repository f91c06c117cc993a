#pragma once

#include "level/LevelServices.h"
#include "services/RewardType_Korvane.h"

// The placement a page's reward is shown under.
RewardType_Korvane placementFor(LevelServices::RewardKind kind);

// Pays a watched video to the page that asked for it: the result page's double bonus
// and free coins, the train page's free coins and its video towards a train unlock.
// The other placements pay nothing; a page that is gone is paid nothing.
void payRewardedVideo(RewardType_Korvane placement);
