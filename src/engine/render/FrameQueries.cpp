/*
 * Measures GL work through a ring of query slots. Starting a frame moves to the oldest slot,
 * harvests what it holds and frees it for reuse, so beginFrame must come before the frame's pixel
 * and view measurements.
 */
#include "engine/render/FrameQueries.h"

#include <epoxy/gl.h>

namespace engine {

FrameQueries::FrameQueries() {
    for (Slot& slot : slots_) glGenQueries(1, &slot.timer);
}

FrameQueries::~FrameQueries() {
    for (Slot& slot : slots_) {
        glDeleteQueries(1, &slot.timer);
        for (unsigned q : slot.pixels) glDeleteQueries(1, &q);
        for (unsigned q : slot.spare) glDeleteQueries(1, &q);
    }
}

bool FrameQueries::beginFrame() {
    current_ = (current_ + 1) % kFramesInFlight;
    return collect(slots_[static_cast<std::size_t>(current_)]);
}

// The slot's queries were issued kFramesInFlight frames ago; a result not back by now
// is dropped rather than waited for.
bool FrameQueries::collect(Slot& slot) {
    bool timed = false;
    if (!slot.pixels.empty()) {
        std::int64_t total = 0;
        bool complete = true;
        for (unsigned q : slot.pixels) {
            GLint ready = 0;
            glGetQueryObjectiv(q, GL_QUERY_RESULT_AVAILABLE, &ready);
            if (!ready) {
                complete = false;
                // One missing count makes the sum too low, so the whole frame's total is dropped
                // and the previous figure stays.
                continue;
            }
            GLuint64 samples = 0;
            glGetQueryObjectui64v(q, GL_QUERY_RESULT, &samples);
            total += static_cast<std::int64_t>(samples);
        }
        if (complete) shadedPixels_ = total;
        // Query objects are recycled whether or not their results arrived, so the pool grows only
        // to the most spans a slot has needed in one frame.
        slot.spare.insert(slot.spare.end(), slot.pixels.begin(), slot.pixels.end());
        slot.pixels.clear();
    }
    // The timer is asked only if it was started in this slot's last turn; a frame without a view
    // leaves viewMs_ unchanged.
    if (slot.timed) {
        GLint ready = 0;
        glGetQueryObjectiv(slot.timer, GL_QUERY_RESULT_AVAILABLE, &ready);
        if (ready) {
            GLuint64 ns = 0;
            glGetQueryObjectui64v(slot.timer, GL_QUERY_RESULT, &ns);
            // Nanoseconds to milliseconds: 4,000,000 becomes 4.
            viewMs_ = static_cast<float>(static_cast<double>(ns) * 1e-6);
            timed = true;
        }
        slot.timed = false;
    }
    return timed;
}

unsigned FrameQueries::takeQuery(Slot& slot) {
    unsigned q = 0;
    if (slot.spare.empty()) {
        glGenQueries(1, &q);
    } else {
        q = slot.spare.back();
        slot.spare.pop_back();
    }
    slot.pixels.push_back(q);
    return q;
}

// Each span takes its own query because beginning one again restarts its count; collect adds them
// up.
void FrameQueries::beginPixels() { glBeginQuery(GL_SAMPLES_PASSED, takeQuery(slots_[static_cast<std::size_t>(current_)])); }
void FrameQueries::endPixels() { glEndQuery(GL_SAMPLES_PASSED); }

void FrameQueries::beginView() {
    Slot& slot = slots_[static_cast<std::size_t>(current_)];
    glBeginQuery(GL_TIME_ELAPSED, slot.timer);
    slot.timed = true;
}
void FrameQueries::endView() { glEndQuery(GL_TIME_ELAPSED); }

}  // namespace engine
