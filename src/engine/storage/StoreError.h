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

// A file of the store exists but this user may not read or write it: nothing is
// wrong with what it holds, so it is never set aside, and the game does not start.
class StoreAccessError : public StoreError {
public:
    using StoreError::StoreError;
};

// Another copy of the game holds the data folder. The app prints what() and exits.
class StoreLockedError : public StoreError {
public:
    StoreLockedError() : StoreError("another Railwright is running with this data folder") {}
};

}  // namespace engine
