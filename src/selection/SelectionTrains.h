#pragma once

#include <string>

// What the train page shows of each train: the figures on its labels and the cost
// label of the trains sold for coins. Index 0 to 9 is train 1 to 10. The prices and
// the videos a train needs come from GlobalVariables.
struct SelectionTrainInfo {
    const char* Train_names;
    const char* Train_ptype;
    const char* Train_Guage;
    const char* Train_pOut;  // kilowatts, shown with "KW" appended
    const char* costLabel;   // empty for the trains that are not sold for coins
};

namespace selection_trains {

inline constexpr int kCount = 10;
// The train that only a share unlocks (0-based).
inline constexpr int kShareTrain = 1;

const SelectionTrainInfo& info(int index);
int cost(int index);
int videosNeeded(int index);

}  // namespace selection_trains
