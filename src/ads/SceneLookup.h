#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

// The first component of type T among the objects that survive scene changes, then
// those of the current scene; null when there is none.
template <typename T>
T* findInScenes(engine::Runtime& runtime) {
    T* found = nullptr;
    auto search = [&found](engine::GameObject& o) {
        if (!found) found = o.getComponent<T>();
    };
    runtime.persistentScene().forEachObject(search);
    if (!found) runtime.scene().forEachObject(search);
    return found;
}
