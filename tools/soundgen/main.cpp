// soundgen: synthesises every sound clip the game plays into a folder of WAV files.
//   soundgen OUTPUT_FOLDER     write all clips (OUTPUT_FOLDER/<name>.wav)
//   soundgen --list            print the clip names, one a line
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "Clips.h"
#include "WavWriter.h"

int main(int argc, char** argv) {
    using namespace soundgen;
    // The count is tested first, so argv[1] is read only when it exists. Asking for help prints to
    // stdout and returns 0; a wrong count prints to stderr and returns 2.
    if (argc != 2 || std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h") {
        std::fprintf(argc == 2 ? stdout : stderr,
                     "usage: soundgen OUTPUT_FOLDER   writes every game sound as OUTPUT_FOLDER/<name>.wav\n"
                     "       soundgen --list          prints the clip names\n");
        return argc == 2 ? 0 : 2;
    }
    if (std::string(argv[1]) == "--list") {
        for (const auto& clip : allClips()) std::printf("%s\n", clip.name);
        return 0;
    }

    std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Creating a folder that already exists is no error, so reruns overwrite the clips in place.
    // The second test catches a path taken by something other than a folder.
    if (ec || !std::filesystem::is_directory(folder)) {
        std::fprintf(stderr, "soundgen: cannot create the output folder %s: %s\n", folder.c_str(),
                     ec ? ec.message().c_str() : "a file is in the way");
        return 1;
    }
    for (const auto& clip : allClips()) {
        Buffer samples = clip.make();
        // Must come before writing, because writeWav clips whatever lies beyond 1.
        normalise(samples, clip.peak);
        auto error = writeWav(folder / (std::string(clip.name) + ".wav"), samples);
        // The first failure ends the run; clips already written stay in the folder.
        if (!error.empty()) {
            std::fprintf(stderr, "soundgen: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
