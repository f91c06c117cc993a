#pragma once

#include <glm/glm.hpp>

namespace engine {

// Depth picture of the scene as the sun sees it, fitted each frame around the part
// of the world in front of the camera.
class ShadowMap {
public:
    explicit ShadowMap(int size);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    int size() const { return size_; }
    unsigned texture() const { return texture_; }
    unsigned framebuffer() const { return fbo_; }

    // Makes this map's depths those of `other` (the same size).
    void copyFrom(const ShadowMap& other);

    // Light view-projection covering a sphere of `radius` around `centre`, seen along
    // `sunDirection` (the way the light travels). Snapped to whole texels so shadow
    // edges do not crawl as the camera moves.
    glm::mat4 fit(const glm::vec3& centre, float radius, const glm::vec3& sunDirection) const;

private:
    int size_;
    unsigned texture_ = 0;
    unsigned fbo_ = 0;
};

}  // namespace engine
