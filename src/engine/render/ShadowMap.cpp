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

glm::mat4 ShadowMap::fit(const glm::vec3& centre, float radius, const glm::vec3& sunDirection) const {
    const glm::vec3 dir = glm::normalize(sunDirection);
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // Depth range reaches well behind the centre so tall casters outside the view
    // still throw their shadows in.
    const float depthReach = radius * 4.0f;
    glm::mat4 view = glm::lookAt(centre - dir * depthReach, centre, up);
    // Snap the light-space origin to the texel grid.
    const float texel = 2.0f * radius / static_cast<float>(size_);
    glm::vec4 origin = view * glm::vec4(0, 0, 0, 1);
    const glm::vec2 snapped = glm::floor(glm::vec2(origin) / texel) * texel;
    view = glm::translate(glm::mat4(1.0f), glm::vec3(snapped - glm::vec2(origin), 0.0f)) * view;
    const glm::mat4 proj = glm::ortho(-radius, radius, -radius, radius, 0.0f, depthReach + radius * 2.0f);
    return proj * view;
}

}  // namespace engine
