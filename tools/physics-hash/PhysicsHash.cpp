// Loaded into the game with LD_PRELOAD. It stands in for Bullet's step: the real step
// runs, then every collision object's pose, and every body's speeds and sleep state,
// are folded into one running FNV-1a hash, in the world's own object order. The hash
// is printed every 5,000 steps and at exit ("physics-hash steps=N hash=H" on standard
// error), so two builds can be compared step range by step range.
#include <btBulletDynamicsCommon.h>
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::uint64_t hash = 1469598103934665603ull;
std::uint64_t steps = 0;

void fold(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 1099511628211ull;
    }
}

void fold(const btVector3& v) { fold(v.m_floats, 3 * sizeof(btScalar)); }

void report() {
    std::fprintf(stderr, "physics-hash steps=%llu hash=%016llx\n", static_cast<unsigned long long>(steps),
                 static_cast<unsigned long long>(hash));
}

using Step = int (*)(btDiscreteDynamicsWorld*, btScalar, int, btScalar);

Step realStep() {
    void* symbol = dlsym(RTLD_NEXT, "_ZN23btDiscreteDynamicsWorld14stepSimulationEfif");
    if (!symbol) {
        std::fprintf(stderr, "physics-hash: Bullet's step was not found: %s\n", dlerror());
        std::abort();
    }
    Step step;
    std::memcpy(&step, &symbol, sizeof step);
    std::atexit(report);
    return step;
}

}  // namespace

int btDiscreteDynamicsWorld::stepSimulation(btScalar timeStep, int maxSubSteps, btScalar fixedTimeStep) {
    static const Step step = realStep();
    const int result = step(this, timeStep, maxSubSteps, fixedTimeStep);
    const btCollisionObjectArray& objects = getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        const btCollisionObject* o = objects[i];
        const btTransform& t = o->getWorldTransform();
        for (int row = 0; row < 3; ++row) fold(t.getBasis()[row]);
        fold(t.getOrigin());
        if (const btRigidBody* body = btRigidBody::upcast(o)) {
            fold(body->getLinearVelocity());
            fold(body->getAngularVelocity());
        }
        const int state = o->getActivationState();
        fold(&state, sizeof state);
    }
    const int manifolds = getDispatcher()->getNumManifolds();
    fold(&manifolds, sizeof manifolds);
    if (++steps % 5000 == 0) report();
    return result;
}
