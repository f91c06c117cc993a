#pragma once

#include <functional>
#include <utility>
#include <vector>

// A multicast notice with any number of listeners, each known by an owner pointer so
// that it can leave again. Listeners may join or leave while the notice is raised:
// the ones present when it was raised hear it, unless they left before their turn.
template <typename... Args>
class StaticEvent {
public:
    using Listener = std::function<void(Args...)>;

    void subscribe(const void* owner, Listener listener) { listeners_.push_back({owner, std::move(listener), true}); }
    void unsubscribe(const void* owner) {
        for (auto& entry : listeners_)
            if (entry.owner == owner) entry.live = false;
        if (raising_ == 0) prune();
    }
    void raise(Args... args) {
        ++raising_;
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!listeners_[i].live) continue;
            Listener call = listeners_[i].listener;  // the list may grow while it runs
            call(args...);
        }
        if (--raising_ == 0) prune();
    }
    std::size_t listenerCount() const {
        std::size_t n = 0;
        for (const auto& entry : listeners_) n += entry.live ? 1 : 0;
        return n;
    }
    void clear() {
        for (auto& entry : listeners_) entry.live = false;
        if (raising_ == 0) prune();
    }

private:
    struct Entry {
        const void* owner;
        Listener listener;
        bool live;
    };
    void prune() { std::erase_if(listeners_, [](const Entry& e) { return !e.live; }); }

    std::vector<Entry> listeners_;
    int raising_ = 0;
};
