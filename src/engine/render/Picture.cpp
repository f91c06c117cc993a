/*
 * Keeps a picture as one packed byte array, four bytes a pixel and rows in order from the top, and
 * edits it in place. Reading, drawing, flipping and PNG output rely on the same offset, (y * width
 * + x) * 4, so a change of layout must reach them all. Reads outside the picture throw, while
 * drawing there is ignored.
 */
#include "engine/render/Picture.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace engine {

Picture::Picture(int width, int height, Rgba8 fill) : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = fill.r;
        pixels_[i + 1] = fill.g;
        pixels_[i + 2] = fill.b;
        pixels_[i + 3] = fill.a;
    }
}

Rgba8 Picture::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) throw std::out_of_range("Picture::at outside the picture");
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Picture::set(int x, int y, Rgba8 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Picture::blend(int x, int y, Rgba8 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    const int a = c.a;
    // Adding 127 before the division rounds to nearest: 255 at alpha 128 over 0 gives (32640 +
    // 127) / 255 = 128.
    for (int i = 0; i < 3; ++i) p[i] = static_cast<std::uint8_t>((c[i] * a + p[i] * (255 - a) + 127) / 255);
    p[3] = static_cast<std::uint8_t>(std::min(255, a + p[3] * (255 - a) / 255));
}

void Picture::fillRect(int x, int y, int w, int h, Rgba8 c) {
    // Clipping first keeps the loops to visible pixels, and a negative width or height leaves them
    // nothing to do.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) set(xx, yy, c);
}

void Picture::flipVertically() {
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> tmp(row);
    // With an odd height the middle row stays put: 5 rows swap 0 with 4 and 1 with 3.
    for (int y = 0; y < height_ / 2; ++y) {
        std::uint8_t* a = &pixels_[y * row];
        std::uint8_t* b = &pixels_[(height_ - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

bool Picture::writePng(const std::string& path, std::string* error) const {
    if (empty()) {
        if (error) *error = "nothing to write: the picture is empty";
        return false;
    }
    // Cleared so that an error left by some earlier call is not reported as the reason for this
    // one.
    errno = 0;
    if (!stbi_write_png(path.c_str(), width_, height_, 4, pixels_.data(), width_ * 4)) {
        if (error) *error = "cannot write \"" + path + "\"" + (errno ? std::string(": ") + std::strerror(errno) : "");
        return false;
    }
    return true;
}

}  // namespace engine
