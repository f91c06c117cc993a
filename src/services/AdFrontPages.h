#pragma once

// The pages the studio's older ad front places its ads by.
enum class ReachedPage { None = 0, Menu = 1, InGame = 2, LevelComplete = 3, LevelFail = 4, Others = 5 };

// How the game's pages tell the older ad front (ads/AdsManager, on the hub's object)
// which page the player has reached. The front installs itself while it lives; in a
// scene run on its own a report goes nowhere.
class AdFrontPages {
public:
    virtual ~AdFrontPages() = default;
    // `levelNum`: the level the page belongs to (0 for the menu).
    virtual void PageReached(ReachedPage page, int levelNum) = 0;

    static void Report(ReachedPage page, int levelNum) {
        if (Instance) Instance->PageReached(page, levelNum);
    }
    static inline AdFrontPages* Instance = nullptr;
};
