#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

enum class MethodType { PARAMETERIZED = 0, NONPARAMETERIZED = 1, SCENEOBJECTPARAM = 2 };

// How to close one open page when the back key is pressed.
struct CallMethod {
    std::string parameter;  // for PARAMETERIZED
    ::MethodType MethodType = ::MethodType::NONPARAMETERIZED;
    std::function<void()> fun;
    std::function<void(const std::string&)> function;
    std::function<void(engine::GameObject&)> functionSceneObject;
    const void* owner = nullptr;  // the page that pushed it, so it can tell its own entry
};

// The stack of open pages the back key closes, last opened first. Pages push an entry
// when they open and remove the last one themselves when they close; the back key
// only runs the handler of the last entry.
class StackManager : public engine::Component {
public:
    static inline StackManager* Instance = nullptr;
    std::vector<CallMethod> pages;

    void awake() override;
    void onDestroy() override;

    void push(CallMethod page) { pages.push_back(std::move(page)); }
    // Removes the last entry; nothing when the stack is empty.
    void removeLast();
};
