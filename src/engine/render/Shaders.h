#pragma once

#include <string_view>

// GLSL bodies (without the version line, see GlShader.h). Everything here stays in the
// subset that OpenGL ES 3.0 accepts: explicit attribute locations, in/out, texture(),
// precision statements, no geometry stages.
namespace engine::shaders {

extern const std::string_view kLitVertex;
extern const std::string_view kLitFragment;
extern const std::string_view kSkyVertex;
extern const std::string_view kSkyFragment;
extern const std::string_view kShadowVertex;
extern const std::string_view kShadowFragment;
extern const std::string_view kParticleVertex;
extern const std::string_view kParticleFragment;
extern const std::string_view kQuadVertex;
extern const std::string_view kQuadFragment;

}  // namespace engine::shaders
