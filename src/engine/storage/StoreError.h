#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Opening the preferences store failed for a reason the player can act on
// (a folder that cannot be created, a file that is busy or unreadable).
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Another copy of the game holds the data folder. The app prints what() and exits.
class StoreLockedError : public StoreError {
public:
    StoreLockedError() : StoreError("another Railwright is running with this data folder") {}
};

}  // namespace engine
