#pragma once

#include "engine/core/Component.h"

// Marks its object, when the object is created, as surviving every later scene
// change. Only a root object can survive on its own; on a child it does nothing.
class DontDestroy : public engine::Component {
public:
    void awake() override;
};
