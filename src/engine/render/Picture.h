#pragma once

#include <cstdint>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace engine {

using Rgba8 = glm::u8vec4;

// An RGBA8 picture in memory, row 0 at the TOP (the order PNG files and texture
// generators use). Pixel reads outside the picture are a programming error.
class Picture {
public:
    Picture() = default;
    Picture(int width, int height, Rgba8 fill = Rgba8(0, 0, 0, 255));

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    const std::uint8_t* data() const { return pixels_.data(); }
    std::uint8_t* data() { return pixels_.data(); }
    std::size_t byteSize() const { return pixels_.size(); }

    Rgba8 at(int x, int y) const;
    void set(int x, int y, Rgba8 colour);
    // Alpha-blends `colour` over the pixel; coordinates outside are ignored.
    void blend(int x, int y, Rgba8 colour);
    void fillRect(int x, int y, int w, int h, Rgba8 colour);
    void flipVertically();

    // Writes a PNG; returns false (and leaves `error` set) when the file cannot be written.
    bool writePng(const std::string& path, std::string* error = nullptr) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
