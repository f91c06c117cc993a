/*
 * Makes the stack of open pages reachable, through the library handler too when that exists;
 * destruction clears only pointers that still name this object, sparing a successor's.
 */
#include "services/StackManager.h"

#include "services/KorvaneLibHandler_Korvane.h"

void StackManager::awake() {
    Instance = this;
    if (KorvaneLibHandler_Korvane::Instance) KorvaneLibHandler_Korvane::Instance->StackManager = this;
}

void StackManager::onDestroy() {
    if (Instance == this) Instance = nullptr;
    if (KorvaneLibHandler_Korvane::Instance && KorvaneLibHandler_Korvane::Instance->StackManager == this)
        KorvaneLibHandler_Korvane::Instance->StackManager = nullptr;
}

void StackManager::removeLast() {
    if (!pages.empty()) pages.pop_back();
}
