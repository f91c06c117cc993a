#pragma once

#include <stb_image.h>

#include <cstddef>
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace test_support {

// A picture the game wrote, read back for pixel checks; `data` is empty when there
// was no readable picture.
struct Pixels {
    int w = 0, h = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> data{nullptr, stbi_image_free};
    glm::ivec3 at(int x, int y) const {  // y from the top
        const unsigned char* p = data.get() + (static_cast<std::size_t>(y) * w + x) * 4;
        return {p[0], p[1], p[2]};
    }
    // The same by fractions of the width and height, for checks across screen shapes.
    glm::ivec3 atFraction(float fx, float fy) const {
        return at(static_cast<int>(fx * static_cast<float>(w - 1)), static_cast<int>(fy * static_cast<float>(h - 1)));
    }
};

inline Pixels readPicture(const std::filesystem::path& file) {
    Pixels px;
    int channels = 0;
    px.data.reset(stbi_load(file.c_str(), &px.w, &px.h, &channels, 4));
    return px;
}

// The command that has the built game write a screenshot of `file` with `arguments`
// (scene, frames, size, data folder). The GL and X libraries keep memory to the end
// of the process; in the sanitizer build that is not the test's business.
inline std::string screenshotCommand(const std::string& binary, const std::filesystem::path& file,
                                     const std::string& arguments) {
    return "ASAN_OPTIONS=detect_leaks=0 " + binary + " --screenshot " + file.string() + " " + arguments +
           " --log-level warn";
}

}  // namespace test_support
