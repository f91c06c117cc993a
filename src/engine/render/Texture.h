#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Picture.h"

namespace engine {

enum class TextureFilter { Nearest, Linear };
enum class TextureWrap { Repeat, Clamp };

// A picture that materials sample. The pixels live here; the renderer uploads them on
// first use and again whenever revision() changes.
class Texture {
public:
    explicit Texture(Picture image, std::string name = {}) : image_(std::move(image)), name_(std::move(name)) {}

    const Picture& image() const { return image_; }
    // Replace the pixels (a generated sign with a new number, a downloaded picture).
    void setImage(Picture image) {
        image_ = std::move(image);
        ++revision_;
    }
    const std::string& name() const { return name_; }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }

    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::Repeat;
    bool mipmaps = true;

    std::uint64_t revision() const { return revision_; }

private:
    Picture image_;
    std::string name_;
    std::uint64_t revision_ = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
