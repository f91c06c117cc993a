/*
 * Drives scenes and their components from waking to destruction, one tick() at a time. Activity
 * changes pass through makeLive() and makeDormant(), which keep live_, the hook lists and
 * pendingStart_ in step with the flags on each component, and the frame passes walk those lists by
 * index. The lists hold raw pointers while objects own their components, so removal is only
 * requested during a frame and carried out by flushDestroyed(), after the updates. Scene loads
 * follow the same pattern: a replacement is built dormant and switchTo() installs it late in the
 * frame.
 */
#include "engine/core/Runtime.h"

namespace engine {

Runtime::Runtime(std::uint64_t seed)
    : random_(seed),
      scene_(std::make_unique<Scene>(*this, "")),
      persistent_(std::make_unique<Scene>(*this, "DontDestroyOnLoad")) {
    // Set directly rather than through wakeScene(), since both scenes are still empty: from here
    // on, componentAttached() wakes what is added to them.
    scene_->live_ = true;
    persistent_->live_ = true;
    tweens_.setSeed(seed);  // shakes repeat with the run's seed like everything else
}

Runtime::~Runtime() {
    lifetime_.reset();
    // Systems may already be gone; components' teardown must not rely on them here.
    systems_.clear();
    // Done by hand while every member still exists: live_ and the hook lists are declared after
    // the scenes, so they would be gone before the scenes' own destructors ran, and those would
    // not go through destroyNow().
    tearDown(*scene_);
    tearDown(*persistent_);
}

// Only the onSceneLoaded pass walks a copy of systems_. The other passes iterate it directly, so a
// system must not be added or removed from inside them.
void Runtime::removeSystem(RuntimeSystem& system) { std::erase(systems_, &system); }

// ---- lifecycle bookkeeping ----

void Runtime::componentAttached(Component& c) {
    GameObject& o = c.gameObject();
    if (!o.scene().live() || !o.activeInHierarchy()) return;  // wakes with its scene or object
    // Set before the call, so that an activation change made from within awake() does not wake the
    // component a second time.
    c.awoken_ = true;
    c.awake();
    // Tested again because awake() may have disabled or destroyed the component or deactivated its
    // object. It then stays awoken but dormant, and gets onEnable() on a later change.
    if (c.enabled_ && !c.destroyed_ && o.activeInHierarchy()) {
        c.onEnable();
        makeLive(c);
    }
}

void Runtime::objectActivationChanged(GameObject& object, bool nowActive) {
    // Components of the object first, then children whose own flag is set.
    const std::size_t count = object.components_.size();
    // The count is fixed at the start because components added by a hook are handled by
    // componentAttached(); the second bound covers a list that has shrunk.
    for (std::size_t i = 0; i < count && i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.destroyed_) continue;
        if (nowActive) {
            if (!c.awoken_) {
                c.awoken_ = true;
                c.awake();
            }
            if (c.enabled_ && !c.live_ && object.activeInHierarchy()) {
                c.onEnable();
                makeLive(c);
            }
        } else {
            scheduler_.stopRoutines(&c);  // routines end with their object's activity
            if (c.live_) {
                // Dormant before the hook runs, so a nested change made from onDisable() finds
                // live_ already false and does not disable it twice.
                makeDormant(c);
                c.onDisable();
            }
        }
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) {
        GameObject& child = *object.children_[i];
        // A child whose own flag is off was inactive before and stays so, and its subtree with it.
        if (child.active_) objectActivationChanged(child, nowActive);
    }
}

void Runtime::componentEnabledChanged(Component& c) {
    GameObject& o = c.gameObject();
    // Nothing is lost by returning here: enabled_ keeps the new value, and the activation walk
    // reads it when the object or its scene wakes.
    if (!o.scene().live() || !o.activeInHierarchy() || c.destroyed_) return;
    if (c.enabled_ && !c.live_) {
        if (!c.awoken_) {
            c.awoken_ = true;
            c.awake();
        }
        c.onEnable();
        makeLive(c);
    } else if (!c.enabled_ && c.live_) {
        makeDormant(c);
        c.onDisable();
    }
}

// Records the component's slot in each list it joins, so that makeDormant() can clear those slots
// without a search.
void Runtime::makeLive(Component& c) {
    if (c.live_) return;
    c.live_ = true;
    c.liveIndex_ = live_.size();
    live_.push_back(&c);
    ++liveCount_;
    for (std::size_t h = 0; h < Component::kFrameHooks; ++h) {
        if (c.unusedHooks_ & Component::hookBit(static_cast<Component::FrameHook>(h))) continue;
        c.hookIndex_[h] = hookLists_[h].size();
        hookLists_[h].push_back(&c);
    }
    // A component disabled and enabled again before its start is queued twice; runStarts() skips
    // the second entry because started_ is set by then.
    if (!c.started_) pendingStart_.push_back(&c);
}

// Slots are set to null, not erased, because a pass may be walking the lists and other components
// remember their positions. With five entries, clearing slot 2 leaves the last one at index 4
// until compactLive() closes the gap and renumbers it 3.
void Runtime::makeDormant(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    live_[c.liveIndex_] = nullptr;
    --liveCount_;
    for (std::size_t h = 0; h < Component::kFrameHooks; ++h) {
        if (c.hookIndex_[h] == Component::kNotListed) continue;
        hookLists_[h][c.hookIndex_[h]] = nullptr;
        c.hookIndex_[h] = Component::kNotListed;
        hookHoles_ = true;
    }
}

void Runtime::wakeScene(Scene& scene) {
    // Must come first: componentAttached() ignores scenes that are not live, so anything a waking
    // hook creates here would otherwise stay dormant.
    scene.live_ = true;
    // A root may leave the list while it wakes (marked to survive scene changes), so
    // the roots are taken down first; roots created meanwhile wake as they are made.
    std::vector<GameObject*> roots;
    roots.reserve(scene.roots_.size());
    for (auto& root : scene.roots_) roots.push_back(root.get());
    // Waking twice is harmless: components wake and enable once.
    for (GameObject* root : roots)
        if (root->active_) objectActivationChanged(*root, true);
}

// ---- destruction ----

void Runtime::destroy(GameObject& object, float delay) {
    if (delay > 0.0f) {
        // The call is registered under the object, and destroyNow() cancels everything registered
        // under it, so the captured reference is not used after the object has gone.
        scheduler_.invoke(&object, "Destroy", delay, [this, &object] { destroy(object); });
        return;
    }
    if (object.destroyRequested_) return;
    // The object itself keeps running until the flush: its components are not marked, so they
    // still receive this frame's remaining hooks.
    object.destroyRequested_ = true;
    object.scene().structureChanged();  // on its way out: no longer counted as there
    destroyObjects_.push_back(&object);
}

void Runtime::destroy(Component& component) {
    if (component.destroyed_) return;
    // From here on the frame passes skip the component, while onDisable() and onDestroy() wait for
    // the flush.
    component.destroyed_ = true;
    destroyComponents_.push_back(&component);
}

// Works in two passes over the subtree, so that each onDisable() runs before the first onDestroy()
// and the hooks still find the whole tree in place. The reference is dead on return.
void Runtime::destroyNow(GameObject& object) {
    std::function<void(GameObject&)> disableAll = [&](GameObject& o) {
        for (auto& c : o.components_)
            if (c->live_) {
                makeDormant(*c);
                c->onDisable();
            }
        for (auto& child : o.children_) disableAll(*child);
    };
    std::function<void(GameObject&)> destroyAll = [&](GameObject& o) {
        for (auto& c : o.components_) {
            c->destroyed_ = true;
            // A component that never woke has nothing to undo and gets no onDestroy(). Cancelling
            // afterwards also removes calls the hook itself scheduled.
            if (c->awoken_) c->onDestroy();
            scheduler_.cancelAll(c.get());
        }
        for (auto& child : o.children_) destroyAll(*child);
        tweens_.killTarget(o);
        scheduler_.cancelAll(&o);
        // These lists hold raw pointers and must forget the components before they are freed;
        // live_ and the hook lists were already cleared by makeDormant().
        std::erase_if(pendingStart_, [&](Component* p) { return &p->gameObject() == &o; });
        std::erase_if(destroyComponents_, [&](Component* p) { return &p->gameObject() == &o; });
    };
    disableAll(object);
    destroyAll(object);
    // Release ownership last, after every hook has run.
    if (object.parent_)
        object.parent_->detachChild(object);
    else
        object.scene_->detachRoot(object);
}

void Runtime::destroyNow(Component& component) {
    if (component.live_) {
        makeDormant(component);
        component.onDisable();
    }
    if (component.awoken_) component.onDestroy();
    scheduler_.cancelAll(&component);
    std::erase(pendingStart_, &component);
    GameObject& owner = component.gameObject();
    owner.scene().structureChanged();
    // Frees the component, so it has to be the last use of it.
    std::erase_if(owner.components_, [&](auto& c) { return c.get() == &component; });
}

// Repeats until no request is left, because onDisable() and onDestroy() may ask for more
// destruction. The lists only signal that there is work; the flags decide what goes.
void Runtime::flushDestroyed() {
    // An object listed here may sit under another listed object that goes first, so
    // re-find every candidate by walking the live trees instead of trusting pointers.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        destroyObjects_.clear();
        std::vector<GameObject*> objects;
        std::vector<Component*> components;
        for (Scene* s : {scene_.get(), persistent_.get()}) {
            std::function<void(GameObject&)> visit = [&](GameObject& o) {
                if (o.destroyRequested_) {
                    objects.push_back(&o);
                    return;  // its whole subtree goes with it
                }
                for (auto& c : o.components_)
                    if (c->destroyed_) components.push_back(c.get());
                for (auto& child : o.children_) visit(*child);
            };
            for (auto& r : s->roots_) visit(*r);
        }
        // Emptied before the hooks run, so that whatever they request shows up as a new round.
        destroyComponents_.clear();
        for (Component* c : components) destroyNow(*c);
        for (GameObject* o : objects) destroyNow(*o);
    }
    compactLive();
}

// Must not run while a pass is walking the lists, as it shifts entries. liveCount_ counts the
// non-null entries of live_, so a different size means there are holes; order is kept.
void Runtime::compactLive() {
    if (live_.size() != liveCount_) {
        std::erase(live_, nullptr);
        for (std::size_t i = 0; i < live_.size(); ++i) live_[i]->liveIndex_ = i;
    }
    if (!hookHoles_) return;
    hookHoles_ = false;
    for (std::size_t h = 0; h < Component::kFrameHooks; ++h) {
        auto& list = hookLists_[h];
        std::erase(list, nullptr);
        for (std::size_t i = 0; i < list.size(); ++i) list[i]->hookIndex_[h] = i;
    }
}

// Takes the last root each time and reads the list afresh, so roots created by the hooks of dying
// objects are destroyed too.
void Runtime::tearDown(Scene& scene) {
    while (!scene.roots_.empty()) destroyNow(*scene.roots_.back());
    compactLive();
}

// ---- scenes ----

std::unique_ptr<Runtime::PendingLoad> Runtime::prepare(const std::string& name) {
    if (!registry_.find(name)) return nullptr;
    auto load = std::make_unique<PendingLoad>();
    load->name = name;
    // The scene is not live yet, so components the builder adds stay dormant until switchTo()
    // wakes them.
    load->scene = std::make_unique<Scene>(*this, name);
    load->build = std::make_unique<SceneBuild>(*load->scene);
    return load;
}

bool Runtime::loadScene(const std::string& name) {
    auto load = prepare(name);
    if (!load) return false;
    (*registry_.find(name))(*load->build);
    load->built = true;
    for (auto& step : load->build->steps_) step();
    load->nextStep = load->build->steps_.size();
    // The build has already run in full; only the switch waits, since the caller may belong to the
    // scene being replaced. A second call in the same frame drops the first one's scene.
    if (inFrame_) {
        syncLoad_ = std::move(load);
    } else {
        switchTo(*load);
    }
    return true;
}

std::shared_ptr<AsyncSceneLoad> Runtime::loadSceneAsync(const std::string& name) {
    auto load = prepare(name);
    if (!load) return nullptr;
    load->handle = std::make_shared<AsyncSceneLoad>();
    load->handle->name_ = name;
    // Copied out before the load is moved into the list, after which it can no longer be read
    // here.
    auto handle = load->handle;
    asyncLoads_.push_back(std::move(load));
    return handle;
}

void Runtime::advanceLoads() {
    // The builder runs on the first frame, then one of its steps per frame.
    for (auto& load : asyncLoads_) {
        auto& steps = load->build->steps_;
        if (!load->built) {
            (*registry_.find(load->name))(*load->build);
            load->built = true;
        } else if (load->nextStep < steps.size()) {
            steps[load->nextStep++]();
        }
        // The builder counts as one unit beside its steps. With three steps progress goes 0.25,
        // 0.5, 0.75, 1; with none it is 1 after the first frame.
        load->handle->progress_ = static_cast<float>(load->nextStep + 1) / static_cast<float>(steps.size() + 1);
    }
}

void Runtime::switchTo(PendingLoad& load) {
    for (auto* s : systems_) s->onSceneUnloading(*this, *scene_);
    // The old scene is still the current one while its hooks run, so find() in them searches the
    // old objects. The persistent scene is left alone.
    tearDown(*scene_);
    scene_ = std::move(load.scene);
    if (load.handle) {
        load.handle->progress_ = 1.0f;
        // Set before waking, so the new scene's awake() code already sees the load as done.
        load.handle->done_ = true;
    }
    wakeScene(*scene_);
    // A copy: a listener may add or remove systems while it is told.
    const std::vector<RuntimeSystem*> listeners = systems_;
    for (auto* s : listeners) s->onSceneLoaded(*this, *scene_);
}

void Runtime::dontDestroyOnLoad(GameObject& object) {
    // Children are ignored, as only a root can change scenes. The move neither wakes nor disables
    // anything.
    if (object.parent_ || object.scene_ == persistent_.get()) return;
    auto owned = object.scene_->detachRoot(object);
    if (owned) persistent_->adoptRoot(std::move(owned));
}

GameObject* Runtime::find(const std::string& name, bool includeInactive) const {
    if (auto* o = scene_->find(name, includeInactive)) return o;
    return persistent_->find(name, includeInactive);
}

GameObject* Runtime::findWithTag(const std::string& tag) const {
    if (auto* o = scene_->findWithTag(tag)) return o;
    return persistent_->findWithTag(tag);
}

std::vector<GameObject*> Runtime::findAllWithTag(const std::string& tag) const {
    auto out = scene_->findAllWithTag(tag);
    auto more = persistent_->findAllWithTag(tag);
    out.insert(out.end(), more.begin(), more.end());
    return out;
}

// ---- messages and the main-thread hand-off ----

bool Runtime::sendMessage(const std::string& objectName, const std::string& message, const std::string& argument) {
    // Reaches a single object, the first active one of that name; inactive ones do not answer.
    GameObject* object = find(objectName);
    if (!object) return false;
    // Copy the handlers: a handler may add components or destroy this one.
    std::vector<std::function<void(const std::string&)>> handlers;
    for (auto& c : object->components_)
        if (!c->destroyed_)
            for (auto& [name, handler] : c->messageHandlers_)
                if (name == message) handlers.push_back(handler);
    for (auto& h : handlers) h(argument);
    return !handlers.empty();
}

void Runtime::post(std::function<void()> work) {
    std::lock_guard lock(postedMutex_);
    posted_.push_back(std::move(work));
}

// ---- the frame ----

template <typename Fn>
void Runtime::forEachLive(Fn&& fn) {
    // Components that become live during the pass wait for the next frame.
    const std::size_t count = live_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = live_[i];
        // Components still waiting for start() are passed over, so they hear nothing of a pause or
        // quit either.
        if (c && c->started_ && !c->destroyed_) fn(*c);
    }
}

template <typename Fn>
void Runtime::forEachWithHook(Component::FrameHook hook, Fn&& fn) {
    // As forEachLive, over the components that use this hook. One whose base hook
    // runs (it has nothing there) leaves the list.
    const auto h = static_cast<std::size_t>(hook);
    auto& list = hookLists_[h];
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!c || !c->started_ || c->destroyed_) continue;
        fn(*c);
        // The slot is compared because the call may have made the component dormant, which already
        // cleared it.
        if ((c->unusedHooks_ & Component::hookBit(hook)) && list[i] == c) {
            list[i] = nullptr;
            c->hookIndex_[h] = Component::kNotListed;
            hookHoles_ = true;
        }
    }
}

void Runtime::runStarts() {
    while (!pendingStart_.empty()) {
        std::vector<Component*> batch;
        // Swapped out so that start() may queue others safely; those run in the next round of this
        // same call.
        batch.swap(pendingStart_);
        for (std::size_t i = 0; i < batch.size(); ++i) {
            Component* c = batch[i];
            // One that went dormant is dropped here without losing its start: makeLive() queues it
            // again while started_ is false.
            if (!c->live_ || c->started_ || c->destroyed_) continue;
            c->started_ = true;
            c->start();
        }
    }
}

// Turns varying frame times into whole steps and carries the rest over: 2.5 steps' worth of time
// runs two and keeps half a step for the next frame.
void Runtime::fixedSteps() {
    fixedAccumulator_ += clock_.deltaTime();
    const float step = Clock::kFixedDeltaTime;
    // A tiny tolerance keeps 60 fps frames of 1/60 s from drifting into an extra step.
    while (fixedAccumulator_ + 1e-6f >= step) {
        fixedAccumulator_ -= step;
        clock_.setInFixedStep(true);
        forEachWithHook(Component::FrameHook::FixedUpdate, [](Component& c) { c.fixedUpdate(); });
        for (auto* s : systems_) s->physicsStep(*this, step);
        clock_.setInFixedStep(false);
    }
    // The tolerance can let a step run slightly early and leave a tiny negative remainder, which
    // is dropped.
    if (fixedAccumulator_ < 0.0f) fixedAccumulator_ = 0.0f;
}

void Runtime::tick(float realSeconds) {
    // Makes loadScene() postpone its switch until the frame's end.
    inFrame_ = true;
    std::vector<std::function<void()>> posted;
    {
        std::lock_guard lock(postedMutex_);
        // Taken under the lock but run outside it, so posted work may call post() without
        // deadlocking; what it adds waits for the next tick.
        posted.swap(posted_);
    }
    for (auto& work : posted) work();
    for (auto* s : systems_) s->beginFrame(*this);

    clock_.beginFrame(realSeconds);
    runStarts();
    forEachWithHook(Component::FrameHook::Update, [](Component& c) { c.update(); });
    fixedSteps();
    forEachWithHook(Component::FrameHook::LateUpdate, [](Component& c) { c.lateUpdate(); });
    tweens_.advance(clock_.deltaTime(), clock_.unscaledDeltaTime());
    scheduler_.advance();
    advanceLoads();
    // Comes before any scene switch, so objects already marked are destroyed while their own scene
    // is still current.
    flushDestroyed();

    if (syncLoad_) {
        // Moved out first, so a loadScene() from a waking object can store its own request for the
        // next frame. A synchronous load goes ahead of background ones, which wait for a later
        // frame.
        auto load = std::move(syncLoad_);
        switchTo(*load);
    } else {
        for (auto it = asyncLoads_.begin(); it != asyncLoads_.end(); ++it) {
            auto& load = **it;
            const bool built = load.handle->progress_ >= 1.0f;
            if (built && load.handle->allowSceneActivation) {
                auto owned = std::move(*it);
                // Removed before the switch because its hooks may start another background load
                // and invalidate the iterator; for the same reason the loop ends afterwards.
                asyncLoads_.erase(it);
                switchTo(*owned);
                break;
            }
        }
    }

    // After a switch, systems see the new scene here with its objects awake but not yet started;
    // start() comes in the next tick.
    for (auto* s : systems_) s->endOfFrame(*this);
    for (auto* s : systems_) s->render(*this);
    inFrame_ = false;
}

void Runtime::pause(bool paused) {
    if (paused_ == paused) return;
    // Only records the state and tells listeners: tick() does not consult it, so whoever calls
    // tick() decides whether frames go on.
    paused_ = paused;
    forEachLive([&](Component& c) { c.onApplicationPause(paused); });
    for (auto* s : systems_) s->onPause(*this, paused);
}

void Runtime::quit() {
    if (quitDone_) return;
    // Kept apart from quitRequested_, which requestQuit() sets without telling anyone; quit() must
    // still notify everyone once after that.
    quitDone_ = true;
    quitRequested_ = true;
    forEachLive([](Component& c) { c.onApplicationQuit(); });
    for (auto* s : systems_) s->onQuit(*this);
}

}  // namespace engine
