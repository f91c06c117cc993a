#include "engine/storage/StorageSystem.h"

#include "engine/storage/SqlitePreferences.h"

namespace engine {

void StorageSystem::endOfFrame(Runtime&) { store_.commit(); }

void StorageSystem::onPause(Runtime&, bool /*paused*/) {
    // A paused app may be killed without a quit, so its changes go out now.
    store_.commit();
    store_.retryFailedWrites();
}

void StorageSystem::onQuit(Runtime&) { store_.flush(); }

}  // namespace engine
