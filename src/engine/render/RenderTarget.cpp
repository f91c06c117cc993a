/*
 * Builds an offscreen framebuffer out of a colour and a combined depth-stencil renderbuffer, and
 * copies the pixels of a framebuffer back into a Picture. The constructor either ends with a
 * complete target or throws after deleting what it made. It and readFramebuffer both leave
 * framebuffer 0 on the binding they used, so callers bind their own again before going on.
 */
#include "engine/render/RenderTarget.h"

#include <epoxy/gl.h>

#include <stdexcept>
#include <string>

namespace engine {

RenderTarget::RenderTarget(int width, int height) : width_(width), height_(height) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("a render target needs a positive size");
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    // Checked before anything is generated, so this throw has nothing to free.
    if (width > maxSize || height > maxSize)
        throw std::invalid_argument("a render target of " + std::to_string(width) + "x" + std::to_string(height) +
                                    " is larger than this GL allows (" + std::to_string(maxSize) + ")");
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // A constructor that throws gets no destructor call, so the three objects are deleted by hand.
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        glDeleteRenderbuffers(1, &colour_);
        glDeleteRenderbuffers(1, &depth_);
        glDeleteFramebuffers(1, &fbo_);
        throw std::runtime_error("the offscreen render target is incomplete (status " + std::to_string(status) + ")");
    }
}

RenderTarget::~RenderTarget() {
    glDeleteRenderbuffers(1, &colour_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteFramebuffers(1, &fbo_);
}

Picture readFramebuffer(unsigned framebuffer, int width, int height) {
    Picture img(width, height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    // Only the window has a back buffer; an offscreen framebuffer reads from its colour
    // attachment.
    if (framebuffer == 0) glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, img.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    img.flipVertically();  // GL reads bottom row first
    return img;
}

}  // namespace engine
