/*
 * Works on the stored preferences directly and keeps no copy, so each query sees the latest stored
 * value. Buying and completing a train's videos both end in the same unlock flag followed by the
 * all-trains check; only buying takes coins.
 */
#include "selection/TrainUnlockRecords.h"

#include <algorithm>

#include "engine/storage/Preferences.h"
#include "selection/SelectionTrains.h"
#include "state/GlobalVariables.h"
#include "state/Saturating.h"

namespace {

const std::string kNoneBought = "1000000000";
const std::string kAllBought = "1111111111";

// Pulls an index into 0 to kCount - 1, so -1 acts on the first train and kCount on the last
// instead of running outside the key tables.
std::size_t slot(int index) { return static_cast<std::size_t>(std::clamp(index, 0, selection_trains::kCount - 1)); }

}  // namespace

bool TrainUnlockRecords::isUnlocked(int index) const {
    return prefs_.getInt(GlobalVariables::TrainUnlockSystem[slot(index)]) == 1;
}

void TrainUnlockRecords::unlock(int index) { prefs_.setInt(GlobalVariables::TrainUnlockSystem[slot(index)], 1); }

int TrainUnlockRecords::coins() const { return prefs_.getInt(GlobalVariables::sTotalCoinsAvaliable); }

std::string TrainUnlockRecords::boughtString() {
    if (!prefs_.hasKey(GlobalVariables::sTrainsUnlockedString))
        prefs_.setString(GlobalVariables::sTrainsUnlockedString, kNoneBought);
    return prefs_.getString(GlobalVariables::sTrainsUnlockedString);
}

TrainUnlockRecords::BuyResult TrainUnlockRecords::buy(int index) {
    const std::size_t n = slot(index);
    if (isUnlocked(index) || static_cast<int>(n) == selection_trains::kShareTrain) return BuyResult::NotForSale;
    const int price = selection_trains::cost(index);
    const int balance = coins();
    if (balance < price) return BuyResult::TooFewCoins;

    unlock(index);
    std::string bought = boughtString();
    // A string cut short is only lengthened as far as this position needs, so that
    // marking it cannot write past its end; what it held stays as it was.
    if (bought.size() <= n) bought.resize(n + 1, '0');
    if (bought[n] != '1') {
        bought[n] = '1';
        const int count = std::min(saturatingAdd(prefs_.getInt(GlobalVariables::sTotalTrainsUnlocked), 1),
                                   GlobalVariables::iTotalTrainsAvalaiable);
        prefs_.setString(GlobalVariables::sTrainsUnlockedString, bought);
        prefs_.setInt(GlobalVariables::sTotalTrainsUnlocked, count);
    }
    // The check above guarantees balance is at least price, so the coins cannot go below zero: 700
    // coins and a price of 500 leave 200.
    prefs_.setInt(GlobalVariables::sTotalCoinsAvaliable, balance - price);
    checkAllTrains();
    return BuyResult::Bought;
}

int TrainUnlockRecords::videosWatched(int index) const {
    return prefs_.getInt(GlobalVariables::VideoKeys[slot(index)]);
}

int TrainUnlockRecords::videosLeft(int index) const {
    return std::max(selection_trains::videosNeeded(index) - videosWatched(index), 0);
}

bool TrainUnlockRecords::countVideo(int index) {
    const int watched = videosWatched(index) + 1;
    // Stored before the comparison, so progress is kept when it is not yet enough: with three
    // needed, the second video stores 2 and returns false, the third stores 3 and unlocks.
    prefs_.setInt(GlobalVariables::VideoKeys[slot(index)], watched);
    if (watched < selection_trains::videosNeeded(index)) return false;
    unlock(index);
    checkAllTrains();
    return true;
}

int TrainUnlockRecords::checkAllTrains() {
    if (boughtString() == kAllBought) prefs_.setInt(GlobalVariables::sTotalTrainsUnlocked, 10);
    // Read again because the line above may just have set it to ten; below ten, the string stays
    // as it is.
    const int count = prefs_.getInt(GlobalVariables::sTotalTrainsUnlocked);
    if (count == 10) prefs_.setString(GlobalVariables::sTrainsUnlockedString, kAllBought);
    return count;
}
