#include "app/HeadlessLoop.h"

#include "engine/core/Runtime.h"

bool HeadlessLoop::runUntil(const std::function<bool()>& finished, long long maxFrames) {
    const auto begin = std::chrono::steady_clock::now();
    bool done = finished();
    for (long long i = 0; !done && i < maxFrames && !runtime_.quitRequested(); ++i) {
        const double before = runtime_.clock().time();
        runtime_.tick(frameTime_);
        simulated_ += runtime_.clock().time() - before;
        ++frames_;
        done = finished();
    }
    wallMs_ += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    return done;
}
