#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of callbacks a widget raises (a click, a value change). Listeners may add
// or remove listeners while being called; the change applies from the next raise.
template <typename... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    int addListener(Listener listener) {
        listeners_.emplace_back(++lastId_, std::move(listener));
        return lastId_;
    }
    void removeListener(int id) {
        std::erase_if(listeners_, [id](auto& l) { return l.first == id; });
    }
    void removeAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    void invoke(Args... args) const {
        const auto copy = listeners_;
        for (auto& [id, fn] : copy) fn(args...);
    }

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int lastId_ = 0;
};

}  // namespace engine
