#pragma once

#include <string>

namespace engine {
class Preferences;
}

// The stored records of which trains the player may drive and how they were won:
// the per-train unlock flags ("t1" … "t10", the only record that decides whether a
// train can be played), the videos watched towards each train ("v_1" … "v_10"), and
// the record of trains bought with coins ("UnlockedTrainString", one '0'/'1' per
// train, and "UnlockedTrainCount"). Indexes are 0-based train positions.
class TrainUnlockRecords {
public:
    explicit TrainUnlockRecords(engine::Preferences& prefs) : prefs_(prefs) {}

    bool isUnlocked(int index) const;
    void unlock(int index);
    int coins() const;

    // The bought-trains string, created as "1000000000" the first time it is needed.
    std::string boughtString();

    enum class BuyResult { Bought, TooFewCoins, NotForSale };
    // Buys the train with coins: unlocks it, marks it in the bought-trains string and
    // raises the bought count when that position was not marked yet (never above the
    // number of trains), takes the price from the coins and runs the all-trains check.
    // A train that is already unlocked, or one not sold for coins, is not for sale:
    // nothing is charged.
    BuyResult buy(int index);

    int videosWatched(int index) const;
    int videosLeft(int index) const;
    // One more rewarded video towards the train; true when this unlocks it (the
    // video count reached what the train needs). The bought-trains records stay as
    // they are: videos are not purchases.
    bool countVideo(int index);

    // Keeps the bought-trains string and count in step: a full string sets the count
    // to ten, a count of ten fills the string. Returns the count afterwards.
    int checkAllTrains();

private:
    engine::Preferences& prefs_;
};
