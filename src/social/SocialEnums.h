#pragma once

// The achievement numbers the dispatcher knows (its identifier table is indexed by
// number - 1); None is no achievement.
enum class eACHIEVEMENTS_STATE {
    None = 0,
    Achievement1,
    Achievement2,
    Achievement3,
    Achievement4,
    Achievement5,
    Achievement6,
    Achievement7,
    Achievement8,
    Achievement9,
    Achievement10,
    Achievement11,
    Achievement12,
    Achievement13,
    Achievement14,
    Achievement15,
    Achievement16,
    Achievement17,
    Achievement18,
    Achievement19,
    Achievement20,
    Achievement21,
    Achievement22,
    Achievement23,
    Achievement24,
    Achievement25,
    Achievement26,
    Achievement27,
    Achievement28,
    Achievement29,
    Achievement30,
};

// What the achievement check is asked to look at.
enum class eACHIEVEMENTSTAG {
    Unlock_Level_6,
    Unlock_Level_11,
    Unlock_Level_16,
    Unlock_Level_21,
    Unlock_Level_26,
    Unlock_Level_31,
    Unlock_AllTrains,
    Complete_All_Levels_With_3_Stars,
    Collect_50_Stars,
    Collect_100_Stars,
};

// The kinds of request the game's buttons send to the dispatcher.
enum class eBUTTON_CALL_STATE {
    None,
    SignIn,
    SignOut,
    SubmitScore,
    SubmitAchievement,
    ShowFullScreenAds,
    Exit,
    MoreGames,
    ShareIt,
    ShowLeaderboard,
    ShowAchievement,
    Rateit,
    ShowPopUpAds,
};

// Which advert a request asks for; None: none.
enum class eADS_STATE { None, Interstitial, Video };

const char* nameOf(eBUTTON_CALL_STATE state);
