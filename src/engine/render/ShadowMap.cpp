#include "engine/render/ShadowMap.h"

#include <epoxy/gl.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>

namespace engine {

ShadowMap::ShadowMap(int size) : size_(size) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        glDeleteFramebuffers(1, &fbo_);
        glDeleteTextures(1, &texture_);
        throw std::runtime_error("the shadow map framebuffer is incomplete");
    }
}

ShadowMap::~ShadowMap() {
    glDeleteFramebuffers(1, &fbo_);
    glDeleteTextures(1, &texture_);
}

void ShadowMap::copyFrom(const ShadowMap& other) {
    // A straight copy where the driver has one; else a blit of the depths.
    if (epoxy_gl_version() >= 43 || epoxy_has_gl_extension("GL_ARB_copy_image")) {
        glCopyImageSubData(other.texture_, GL_TEXTURE_2D, 0, 0, 0, 0, texture_, GL_TEXTURE_2D, 0, 0, 0, 0, size_, size_,
                           1);
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, other.fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
    glBlitFramebuffer(0, 0, size_, size_, 0, 0, size_, size_, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
}

glm::mat4 ShadowMap::fit(const glm::vec3& centre, float radius, const glm::vec3& sunDirection) const {
    const glm::vec3 dir = glm::normalize(sunDirection);
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // The light's turn alone, then where the centre is in its space, snapped to whole
    // texels (depth too): the map's grid stays put under the world, so shadow edges do
    // not crawl as the camera moves, and a camera that moves less than a texel leaves
    // the light's view exactly as it was (the map can be kept).
    const glm::mat4 turn = glm::lookAt(glm::vec3(0.0f), dir, up);
    const float texel = 2.0f * radius / static_cast<float>(size_);
    const glm::vec3 at = glm::floor(glm::vec3(turn * glm::vec4(centre, 1.0f)) / texel) * texel;
    // The depth range reaches well behind the centre, so tall casters outside the view
    // still throw their shadows in.
    const float depthReach = radius * 4.0f;
    const glm::mat4 view = glm::translate(glm::mat4(1.0f), -(at + glm::vec3(0.0f, 0.0f, depthReach))) * turn;
    const glm::mat4 proj = glm::ortho(-radius, radius, -radius, radius, 0.0f, depthReach + radius * 2.0f);
    return proj * view;
}

}  // namespace engine
