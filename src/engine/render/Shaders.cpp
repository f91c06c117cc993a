#include "engine/render/Shaders.h"

namespace engine::shaders {

// The art is flat shaded: every face has its own vertices and one normal, so what
// depends on the normal alone (ambient and sun light, which side a double-sided face
// shows) is the same over a face and is worked out per vertex. Per pixel stays only
// what varies over a face: the texture, the shadow, lamps and fog.
//
// Defined ahead of both texts: LAMP_COUNT, the number of lamps reaching the mesh (a
// constant, so the loop is unrolled and meshes out of every lamp's reach have none);
// TEXTURED, 0 for materials without a texture; SHADOWED, 1 for a mesh that takes the
// sun's shadows and reaches into the shadow map (elsewhere every lookup would come
// back lit); FOLDED, 1 when there is neither a texture nor a lamp, so the colour
// itself (material, vertex colour, light and glow) comes ready from the vertex.
//
// Every value handed on is interpolated for each pixel, so only what the fragment
// shader reads is, and the shadow position without its w (the sun's shadow map is an
// orthographic projection, w is always 1).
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
uniform vec4 uColour;
uniform vec3 uEmission;
uniform int uLit;
uniform vec3 uCameraPosition;
uniform vec3 uSunToward;
uniform vec3 uSunColour;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
out vec3 vWorldPosition;
#if FOLDED
out vec4 vColour;  // lit colour but for the sun's shadowed share, alpha
#else
out vec4 vBase;    // material times vertex colour
out vec3 vLight;   // ambient and sun, but for the sun's shadowed share
#endif
#if TEXTURED
out vec2 vUv;
#endif
#if SHADOWED
out vec3 vSun;     // the sun's share of the light (of the colour when folded): shadows scale it
out vec3 vShadowPosition;
#endif
#if LAMP_COUNT > 0
out vec3 vNormal;  // turned to the side the camera sees
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vec3 faceNormal = normalize(uNormalMatrix * aNormal);
    // The face's plane holds all its vertices, so the side of it the camera is on is
    // the side it shows: a double-sided face seen from behind is lit as its back.
    vec3 n = dot(faceNormal, uCameraPosition - world.xyz) < 0.0 ? -faceNormal : faceNormal;
    vec3 ambient = vec3(1.0);
    vec3 sun = vec3(0.0);
    if (uLit == 1) {
        ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        sun = uSunColour * max(dot(n, uSunToward), 0.0);
    }
#if SHADOWED
    vec3 steady = ambient;
#else
    vec3 steady = ambient + sun;
#endif
    vec4 base = uColour * aColour;
#if FOLDED
    vColour = vec4(base.rgb * steady + uEmission, base.a);
#if SHADOWED
    vSun = base.rgb * sun;
#endif
#else
    vBase = base;
    vLight = steady;
#if SHADOWED
    vSun = sun;
#endif
#endif
#if TEXTURED
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
#endif
#if SHADOWED
    vShadowPosition = (uShadowMatrix * vec4(world.xyz + faceNormal * uShadowNormalOffset, 1.0)).xyz;
#endif
#if LAMP_COUNT > 0
    vNormal = n;
#endif
    gl_Position = uViewProjection * world;
}
)";

const std::string_view kLitFragment = R"(
precision highp float;
precision highp int;
in vec3 vWorldPosition;
#if FOLDED
in vec4 vColour;
#else
in vec4 vBase;
in vec3 vLight;
uniform vec3 uEmission;
#endif
#if TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#if SHADOWED
in vec3 vSun;
in vec3 vShadowPosition;
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowStrength;
#endif
#if LAMP_COUNT > 0
in vec3 vNormal;
uniform int uLit;
uniform vec4 uLightPosition[LAMP_COUNT];  // xyz, w = 1 / range^2
uniform vec4 uLightColour[LAMP_COUNT];    // rgb premultiplied by intensity, w = 2 for a spot
uniform vec4 uLightSpot[LAMP_COUNT];      // xyz direction, w = cos of the half angle
#endif
layout(location = 0) out vec4 oColour;
uniform int uFog;
uniform vec3 uCameraPosition;
uniform vec2 uFogRange;  // start, 1 / (end - start)
uniform vec3 uFogColour;

#if SHADOWED
// How much of the sun reaches this pixel: 1 in the light, 1 - strength in shadow.
float sunShadow() {
    vec3 p = vShadowPosition;
    if (p.z >= 1.0 || p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0) return 1.0;
    // One comparison, filtered over the four nearest texels by the sampler: a soft edge
    // a texel wide for a quarter of the lookups of a wider footprint.
    return mix(1.0, texture(uShadowMap, p), uShadowStrength);
}
#endif

void main() {
#if FOLDED
    vec3 colour = vColour.rgb;
    float alpha = vColour.a;
#if SHADOWED
    // Faces turned from the sun have no share to shadow, and skip the lookup.
    if (vSun.r + vSun.g + vSun.b > 0.0) colour += vSun * sunShadow();
#endif
#else
#if TEXTURED
    vec4 base = texture(uTexture, vUv) * vBase;
#else
    vec4 base = vBase;
#endif
    vec3 light = vLight;
#if SHADOWED
    if (vSun.r + vSun.g + vSun.b > 0.0) light += vSun * sunShadow();
#endif
#if LAMP_COUNT > 0
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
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
    }
#endif
    vec3 colour = base.rgb * light + uEmission;
    float alpha = base.a;
#endif
    if (uFog == 1) {
        float f = clamp((distance(vWorldPosition, uCameraPosition) - uFogRange.x) * uFogRange.y, 0.0, 1.0);
        colour = mix(colour, uFogColour, f);
    }
    oColour = vec4(colour, alpha);
}
)";

// The sky covers every pixel the meshes left, so its fragment work is kept small:
// the points on the near and far planes behind a pixel are linear across the screen
// (the triangle's w is 1), so the vertices find them and the pixels only divide; the
// sun's glow raises to its powers by squaring.
const std::string_view kSkyVertex = R"(
precision highp float;
uniform mat4 uInverseViewProjection;
out vec4 vFarPoint;
out vec4 vNearPoint;
void main() {
    // One triangle that covers the screen.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vFarPoint = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vNearPoint = uInverseViewProjection * vec4(p, -1.0, 1.0);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const std::string_view kSkyFragment = R"(
precision highp float;
in vec4 vFarPoint;
in vec4 vNearPoint;
layout(location = 0) out vec4 oColour;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyGround;
uniform vec3 uSunToward;
uniform vec3 uSunColour;
uniform float uSunGlow;
void main() {
    vec3 dir = normalize(vFarPoint.xyz / vFarPoint.w - vNearPoint.xyz / vNearPoint.w);
    vec3 colour;
    if (dir.y >= 0.0)
        colour = mix(uSkyHorizon, uSkyTop, sqrt(dir.y));
    else
        colour = mix(uSkyHorizon, uSkyGround, clamp(-dir.y * 6.0, 0.0, 1.0));
    float s = max(dot(dir, uSunToward), 0.0);
    float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8, s32 = s16 * s16;
    float s64 = s32 * s32, s128 = s64 * s64, s256 = s128 * s128;
    colour += uSunColour * uSunGlow * (s256 * 2.0 + s8 * s4 * 0.25);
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
