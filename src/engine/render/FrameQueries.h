#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

// What the GL side of a frame cost, read back a couple of frames late so the driver is
// never made to wait: pixels that passed the depth test (shaded) and the time the 3D
// view took. Needs the GL context current.
class FrameQueries {
public:
    FrameQueries();
    ~FrameQueries();
    FrameQueries(const FrameQueries&) = delete;
    FrameQueries& operator=(const FrameQueries&) = delete;

    // Starts a frame's queries, collecting those of an earlier frame that are done;
    // true when a new view time came back.
    bool beginFrame();
    // Shaded pixels are counted between these (never nested; any number a frame).
    void beginPixels();
    void endPixels();
    // The 3D view's time is measured between these (once a frame).
    void beginView();
    void endView();

    // The last frame whose results came back; -1 until one has.
    std::int64_t shadedPixels() const { return shadedPixels_; }
    float viewMs() const { return viewMs_; }

private:
    static constexpr int kFramesInFlight = 3;
    struct Slot {
        std::vector<unsigned> pixels;  // queries used this frame
        std::vector<unsigned> spare;
        unsigned timer = 0;
        bool timed = false;
    };
    bool collect(Slot& slot);
    unsigned takeQuery(Slot& slot);

    std::array<Slot, kFramesInFlight> slots_;
    int current_ = 0;
    std::int64_t shadedPixels_ = -1;
    float viewMs_ = -1.0f;
};

}  // namespace engine
