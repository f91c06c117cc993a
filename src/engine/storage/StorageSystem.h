#pragma once

#include "engine/core/RuntimeSystem.h"

namespace engine {

class SqlitePreferences;

// Plugs the preferences store into the frame: the changes of each frame are
// handed to the storage thread at the end of that frame, pause hands them off
// too (and retries failed writes), and quit waits until they are on disk.
class StorageSystem final : public RuntimeSystem {
public:
    explicit StorageSystem(SqlitePreferences& store) : store_(store) {}

    void endOfFrame(Runtime&) override;
    void onPause(Runtime&, bool paused) override;
    void onQuit(Runtime&) override;

private:
    SqlitePreferences& store_;
};

}  // namespace engine
