/*
 * Asks the runtime, on waking, to keep the object across scenes.
 */
#include "frontend/DontDestroy.h"

#include "engine/core/Runtime.h"

void DontDestroy::awake() { runtime().dontDestroyOnLoad(gameObject()); }
