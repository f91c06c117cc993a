#include "engine/render/Shaders.h"

namespace engine::shaders {

const std::string_view kLitVertex = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColour;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uUvTransform;  // xy scale, zw offset
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
// Every value handed on is interpolated for each pixel, so only what the fragment
// shader reads is: no texture coordinates without a texture, no shadow position for a
// mesh out of the shadow map's reach (TEXTURED and SHADOWED, defined ahead of this text
// as for the fragment shader), and the shadow position without its w (the sun's shadow
// map is an orthographic projection, w is always 1).
out vec3 vWorldPosition;
out vec3 vNormal;
#if TEXTURED
out vec2 vUv;
#endif
out vec4 vColour;
#if SHADOWED
out vec3 vShadowPosition;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = normalize(uNormalMatrix * aNormal);
#if TEXTURED
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
#endif
    vColour = aColour;
#if SHADOWED
    vShadowPosition = (uShadowMatrix * vec4(world.xyz + vNormal * uShadowNormalOffset, 1.0)).xyz;
#endif
    gl_Position = uViewProjection * world;
}
)";

const std::string_view kLitFragment = R"(
precision highp float;
precision highp int;
in vec3 vWorldPosition;
in vec3 vNormal;
#if TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
in vec4 vColour;
#if SHADOWED
in vec3 vShadowPosition;
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowStrength;
#endif
layout(location = 0) out vec4 oColour;
uniform vec4 uColour;
uniform vec3 uEmission;
uniform int uLit;
uniform int uFog;
uniform vec3 uCameraPosition;
uniform vec3 uSunToward;
uniform vec3 uSunColour;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec2 uFogRange;  // start, 1 / (end - start)
uniform vec3 uFogColour;
// Defined ahead of this text: LAMP_COUNT, the number of lamps reaching the mesh (a
// constant, so the loop is unrolled and meshes out of every lamp's reach have none);
// TEXTURED, 0 for materials without a texture; SHADOWED, 1 for a mesh that takes the
// sun's shadows and reaches into the shadow map (elsewhere every lookup would come
// back lit).
#if LAMP_COUNT > 0
uniform vec4 uLightPosition[LAMP_COUNT];  // xyz, w = 1 / range^2
uniform vec4 uLightColour[LAMP_COUNT];    // rgb premultiplied by intensity, w = 2 for a spot
uniform vec4 uLightSpot[LAMP_COUNT];      // xyz direction, w = cos of the half angle
#endif

#if SHADOWED
float sunShadow() {
    vec3 p = vShadowPosition;
    if (p.z >= 1.0 || p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0) return 1.0;
    // One comparison, filtered over the four nearest texels by the sampler: a soft edge
    // a texel wide for a quarter of the lookups of a wider footprint.
    return texture(uShadowMap, p);
}
#endif

void main() {
#if TEXTURED
    vec4 base = texture(uTexture, vUv) * uColour * vColour;
#else
    vec4 base = uColour * vColour;  // no texture: the sampling is left out, not done on white
#endif
    vec3 colour = base.rgb;
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        float sun = max(dot(n, uSunToward), 0.0);
#if SHADOWED
        if (sun > 0.0) sun *= mix(1.0, sunShadow(), uShadowStrength);
#endif
        light += uSunColour * sun;
#if LAMP_COUNT > 0
        for (int i = 0; i < LAMP_COUNT; ++i) {
            vec3 toLight = uLightPosition[i].xyz - vWorldPosition;
            float d2 = dot(toLight, toLight);
            vec3 l = toLight * inversesqrt(max(d2, 1e-6));
            float fall = clamp(1.0 - d2 * uLightPosition[i].w, 0.0, 1.0);
            fall *= fall;
            if (uLightColour[i].w > 1.5) {
                float c = dot(-l, uLightSpot[i].xyz);
                float outer = uLightSpot[i].w;
                fall *= smoothstep(outer, outer + (1.0 - outer) * 0.25, c);
            }
            light += uLightColour[i].rgb * max(dot(n, l), 0.0) * fall;
        }
#endif
        colour = base.rgb * light;
    }
    colour += uEmission;
    if (uFog == 1) {
        float f = clamp((distance(vWorldPosition, uCameraPosition) - uFogRange.x) * uFogRange.y, 0.0, 1.0);
        colour = mix(colour, uFogColour, f);
    }
    oColour = vec4(colour, base.a);
}
)";

const std::string_view kSkyVertex = R"(
precision highp float;
out vec2 vNdc;
void main() {
    // One triangle that covers the screen.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const std::string_view kSkyFragment = R"(
precision highp float;
in vec2 vNdc;
layout(location = 0) out vec4 oColour;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyGround;
uniform vec3 uSunToward;
uniform vec3 uSunColour;
uniform float uSunGlow;
void main() {
    vec4 farPoint = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec4 nearPoint = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    vec3 colour;
    if (dir.y >= 0.0)
        colour = mix(uSkyHorizon, uSkyTop, sqrt(dir.y));
    else
        colour = mix(uSkyHorizon, uSkyGround, clamp(-dir.y * 6.0, 0.0, 1.0));
    float sun = max(dot(dir, uSunToward), 0.0);
    colour += uSunColour * uSunGlow * (pow(sun, 256.0) * 2.0 + pow(sun, 12.0) * 0.25);
    oColour = vec4(colour, 1.0);
}
)";

const std::string_view kShadowVertex = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightModelViewProjection;
void main() { gl_Position = uLightModelViewProjection * vec4(aPosition, 1.0); }
)";

const std::string_view kShadowFragment = R"(
precision highp float;
void main() {}
)";

const std::string_view kParticleVertex = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColour;
out vec3 vWorldPosition;
void main() {
    vUv = aUv;
    vColour = aColour;
    vWorldPosition = aPosition;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const std::string_view kParticleFragment = R"(
precision highp float;
in vec2 vUv;
in vec4 vColour;
in vec3 vWorldPosition;
layout(location = 0) out vec4 oColour;
uniform sampler2D uTexture;
uniform int uRound;
uniform int uFog;
uniform vec3 uCameraPosition;
uniform vec2 uFogRange;
uniform vec3 uFogColour;
void main() {
    vec4 c = texture(uTexture, vUv) * vColour;
    if (uRound == 1) c.a *= 1.0 - smoothstep(0.55, 1.0, length(vUv * 2.0 - 1.0));
    if (uFog == 1) {
        float f = clamp((distance(vWorldPosition, uCameraPosition) - uFogRange.x) * uFogRange.y, 0.0, 1.0);
        c.rgb = mix(c.rgb, uFogColour, f);
    }
    oColour = c;
}
)";

const std::string_view kQuadVertex = R"(
precision highp float;
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColour;
void main() {
    vUv = aUv;
    vColour = aColour;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

const std::string_view kQuadFragment = R"(
precision highp float;
in vec2 vUv;
in vec4 vColour;
layout(location = 0) out vec4 oColour;
uniform sampler2D uTexture;
void main() { oColour = texture(uTexture, vUv) * vColour; }
)";

}  // namespace engine::shaders
