#pragma once

#include <cstdint>

namespace engine {

// What a video file may be before it is played: anything larger is refused unread.
struct VideoLimits {
    std::uintmax_t maxFileBytes = 32u << 20;
    int maxSide = 4096;       // either dimension of the stored frames
    double maxSeconds = 600;  // a longer clip is not a promotion clip
};

}  // namespace engine
