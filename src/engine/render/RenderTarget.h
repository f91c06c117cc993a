#pragma once

#include "engine/render/Picture.h"

namespace engine {

// An offscreen picture to draw into (screenshots, tests): RGBA8 colour and a depth
// buffer. Needs the GL context current.
class RenderTarget {
public:
    RenderTarget(int width, int height);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    unsigned framebuffer() const { return fbo_; }

private:
    int width_;
    int height_;
    unsigned fbo_ = 0;
    unsigned colour_ = 0;
    unsigned depth_ = 0;
};

// Reads the colour of a framebuffer (0: the window) into an Picture, top row first.
Picture readFramebuffer(unsigned framebuffer, int width, int height);

}  // namespace engine
