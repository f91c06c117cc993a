/*
 * Looks up a train's label texts, coin price and video count by 0-based index. The texts sit in a
 * constant table here, while prices and video counts are read from GlobalVariables at each call.
 * One clamp serves all three, so they must list the trains in the same order.
 */
#include "selection/SelectionTrains.h"

#include <algorithm>
#include <array>

#include "state/GlobalVariables.h"

namespace {

// The cost labels of the dearer trains group digits the way the game's first market
// writes them ("1,00,000").
constexpr std::array<SelectionTrainInfo, selection_trains::kCount> kTrains{{
    {"Royal Chugger", "COAL", "1800MM", "750", ""},
    {"Speedy Blaze", "STEAM", "1970MM", "820", ""},
    {"Bullet Breeze", "COAL", "1625MM", "910", "25,000"},
    {"Harrison Trail", "STEAM", "1762MM", "980", "30,000"},
    {"Loco Swifter", "ELECTRIC", "1824MM", "1050", "50,000"},
    {"Ecostar Flite", "SOLAR", "1400MM", "1110", "75,000"},
    {"Smoky Runner", "ELECTRIC", "1600MM", "1200", "1,00,000"},
    {"Jetsetter Dream", "SOLAR", "1700MM", "1510", "1,25,000"},
    {"Flash Track", "ELECTRIC", "1865MM", "1715", "1,50,000"},
    {"Classic Trot", "STEAM", "1926MM", "1900", "2,00,000"},
}};

// An index outside 0 to 9 falls to the nearest end: -1 gives train 1 and 12 gives train 10.
std::size_t slot(int index) { return static_cast<std::size_t>(std::clamp(index, 0, selection_trains::kCount - 1)); }

}  // namespace

namespace selection_trains {

const SelectionTrainInfo& info(int index) { return kTrains[slot(index)]; }

int cost(int index) {
    // Gathered anew at each call. The costLabel in kTrains is separate text and does not follow
    // these prices, so change both together.
    const std::array<int, kCount> costs{GlobalVariables::iTrain1Cost, GlobalVariables::iTrain2Cost,
                                        GlobalVariables::iTrain3Cost, GlobalVariables::iTrain4Cost,
                                        GlobalVariables::iTrain5Cost, GlobalVariables::iTrain6Cost,
                                        GlobalVariables::iTrain7Cost, GlobalVariables::iTrain8Cost,
                                        GlobalVariables::iTrain9Cost, GlobalVariables::iTrain10Cost};
    return costs[slot(index)];
}

int videosNeeded(int index) { return GlobalVariables::VideoCounts[slot(index)]; }

}  // namespace selection_trains
