// Writes the sample promo clip: promoclip OUT.mp4 [WIDTH HEIGHT FPS FRAMES]
#include <cstdio>
#include <cstdlib>

#include "ClipEncoder.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 6) {
        std::fprintf(stderr, "usage: promoclip OUT.mp4 [WIDTH HEIGHT FPS FRAMES]\n");
        return 2;
    }
    // With only a path given, the defaults stand: 160x90 at 15 fps for 30 frames, or 2 seconds
    // without sound.
    ClipSpec spec;
    if (argc == 6) {
        // atoi turns text that is no number into 0, which encodeClip refuses.
        spec.width = std::atoi(argv[2]);
        spec.height = std::atoi(argv[3]);
        spec.fps = std::atoi(argv[4]);
        spec.frames = std::atoi(argv[5]);
    }
    std::string error;
    if (!encodeClip(argv[1], spec, error)) {
        std::fprintf(stderr, "promoclip: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
