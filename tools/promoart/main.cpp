// The sample site's generated files: promoart FOLDER writes the promo clip
// (harbour-shunter.mp4) and the mini-game pictures there; promoart OUT.mp4 WIDTH
// HEIGHT FPS FRAMES writes a clip of that shape alone.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "ClipEncoder.h"
#include "PromoPictures.h"

int main(int argc, char** argv) {
    std::string error;
    if (argc == 2) {
        const std::filesystem::path folder = argv[1];
        std::filesystem::create_directories(folder);
        if (!encodeClip(folder / "harbour-shunter.mp4", {320, 180, 15, 45}, error) || !drawPromoPictures(folder, error)) {
            std::fprintf(stderr, "promoart: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    if (argc != 6) {
        std::fprintf(stderr, "usage: promoart FOLDER | promoart OUT.mp4 WIDTH HEIGHT FPS FRAMES\n");
        return 2;
    }
    const ClipSpec spec{std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5])};
    if (!encodeClip(argv[1], spec, error)) {
        std::fprintf(stderr, "promoart: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
