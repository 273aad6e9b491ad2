#include "app/game/ShaderSources.h"

namespace pd::shaders {

// Shapes of the world, in three builds of one source: plain shapes with a
// uniform colour; PATTERNED ones that paint procedural surfaces (windows and
// brick on facades, asphalt with lane lines, grass, snow sparkle, planks,
// paving) by world position, so they never stretch; and BATCHED models whose
// parts come pre-placed with a colour per vertex, drawn in one call. Light is
// the sun plus ambient from sky and ground, per vertex: the shapes are flat
// faced or smooth, so per pixel would look the same and cost a software
// renderer far more; a soft shoulder keeps sun and sky from clipping to
// white. Fog is linear in view depth, so it interpolates exactly.
const char* worldVertex() {
    return R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
#ifdef BATCHED
layout(location = 2) in vec4 aColor;
#else
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec4 uColor;
uniform float uEmissive;
uniform float uTwoSided;
#endif
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec2 uFogLine;
out vec3 vColor;
out float vFog;
#ifdef PATTERNED
uniform vec2 uScale;
out vec3 vWorld;
out vec2 vLocal;
out float vUp;
#endif
void main() {
#ifdef BATCHED
    vec4 world = vec4(aPosition, 1.0);
    vec3 n = normalize(aNormal);
    vec3 color = aColor.rgb;
    float emissive = aColor.a;
    float twoSided = 0.0;
#else
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 n = normalize(uNormalMatrix * aNormal);
    vec3 color = uColor.rgb;
    float emissive = uEmissive;
    float twoSided = uTwoSided;
#endif
    float facing = dot(n, -uLightDirection);
    float diffuse = mix(max(facing, 0.0), abs(facing), twoSided);
    float up = mix(n.y, abs(n.y), twoSided);
    vec3 light = mix(uGroundAmbient, uSkyAmbient, up * 0.5 + 0.5) + diffuse * uLightColor;
    light = light / (1.0 + max(light - 0.85, 0.0));
    light = mix(light, vec3(1.0), emissive);
#ifdef PATTERNED
    vColor = light;
    vWorld = world.xyz;
    // Metres across the shape's own X and Z, for the road markings.
    vLocal = aPosition.xz * uScale;
    vUp = up;
#else
    vColor = color * light;
#endif
    vFog = dot(world.xyz - uCameraPosition, uCameraForward) * uFogLine.x + uFogLine.y;
    gl_Position = uViewProjection * world;
}
)";
}

const char* worldFragment() {
    return R"(
#ifdef PATTERNED
precision highp float;
#else
precision mediump float;
#endif
in vec3 vColor;
in float vFog;
uniform float uAlpha;
uniform vec3 uFogColor;
out vec4 fragColor;
#ifdef PATTERNED
in vec3 vWorld;
in vec2 vLocal;
in float vUp;
uniform vec4 uColor;
uniform int uSurface;
uniform vec2 uScale;
uniform float uWinter;

float hash(vec2 p) {
    p = fract(p * vec2(0.1031, 0.1030));
    p += dot(p, p.yx + 33.33);
    return fract((p.x + p.y) * p.x);
}

vec3 facade(vec3 base) {
    if (vUp > 0.5) return uWinter > 0.5 ? vec3(0.93, 0.95, 1.0) : base * 0.8;  // roofs: snow or tar
    // Blocks stand square to the axes: x + z runs along either face.
    vec2 cell = vec2((vWorld.x + vWorld.z) / 3.2, vWorld.y / 3.0);
    vec2 f = fract(cell);
    float ground = step(vWorld.y, 3.0);
    float mortar = step(fract(vWorld.y * 4.0), 0.1) * ground;
    vec3 wall = base * (1.0 - 0.12 * mortar) * (1.0 - 0.12 * step(vWorld.y, 0.6));
    float window = step(0.28, f.x) * step(f.x, 0.72) * step(0.3, f.y) * step(f.y, 0.78) * (1.0 - ground);
    float lit = step(0.55, hash(floor(cell) + floor(vWorld.xz * 0.01)));
    vec3 glass = mix(vec3(0.24, 0.32, 0.42), vec3(1.3, 1.05, 0.6), lit * uWinter);
    float sill = step(0.24, f.x) * step(f.x, 0.76) * step(0.26, f.y) * step(f.y, 0.3) * (1.0 - ground);
    return mix(mix(wall, base * 0.7, sill), glass, window);
}

vec3 asphalt(vec3 base) {
    vec3 c = base * (0.93 + 0.1 * hash(floor(vWorld.xz * 6.0)));
    // Lane lines along the long side: dashed in the middle, solid at the edges.
    bool alongX = uScale.x > uScale.y;
    float along = alongX ? vLocal.x : vLocal.y;
    float across = alongX ? vLocal.y : vLocal.x;
    float halfWidth = (alongX ? uScale.y : uScale.x) * 0.5;
    float centre = step(abs(across), 0.09) * step(fract(along / 6.0), 0.5);
    float edge = step(abs(abs(across) - (halfWidth - 0.45)), 0.07);
    return mix(c, vec3(0.9, 0.9, 0.86), max(centre, edge) * 0.9);
}

vec3 pattern(vec3 base) {
    if (uSurface == 1) return facade(base);
    if (uSurface == 2) return asphalt(base);
    if (uSurface == 3) return base * (0.86 + 0.16 * hash(floor(vWorld.xz * 3.0)) + 0.1 * hash(floor(vWorld.xz * 0.7)));
    if (uSurface == 4) {
        float sparkle = step(0.992, hash(floor(vWorld.xz * 14.0)));
        return base * (0.95 + 0.05 * hash(floor(vWorld.xz * 0.5))) + sparkle * 0.3;
    }
    if (uSurface == 5) {
        float seam = step(fract(vWorld.x * 2.6), 0.06);
        return base * (0.9 + 0.14 * hash(vec2(floor(vWorld.x * 2.6 + vWorld.y * 2.6), 1.0))) * (1.0 - 0.25 * seam);
    }
    if (uSurface == 6) {
        vec2 f = fract(vWorld.xz / 0.8);
        float joint = max(step(f.x, 0.04), step(f.y, 0.04));
        return base * (1.0 - 0.12 * joint) * (0.96 + 0.06 * hash(floor(vWorld.xz / 0.8)));
    }
    return base;
}
#endif
void main() {
#ifdef PATTERNED
    vec3 c = pattern(uColor.rgb) * vColor;
#else
    vec3 c = vColor;
#endif
    fragColor = vec4(mix(c, uFogColor, clamp(vFog, 0.0, 1.0)), uAlpha);
}
)";
}

// The town's sky: from the horizon colour (the fog's) up to the zenith,
// by each row's elevation above the horizon; uView is the view's pitch and
// the tangent of half its vertical field, and the row where the ground hides
// the rest.
const char* skyVertex() {
    return R"(
uniform vec3 uView;
out float vRow;
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    // This viewport covers rows uView.z..1 of the whole view.
    vRow = uView.z + (corner.y + 1.0) * 0.5 * (1.0 - uView.z);
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";
}

const char* skyFragment() {
    return R"(
precision mediump float;
in float vRow;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uView;
out vec4 fragColor;
void main() {
    float elevation = uView.x + atan(vRow * uView.y);
    float t = clamp(elevation * 1.6, 0.0, 1.0);
    fragColor = vec4(mix(uHorizon, uZenith, sqrt(t)), 1.0);
}
)";
}

// Flat interface drawing: a texture times a colour, or the colour alone for
// plain fills (no texture read: most of the interface's pixels).
const char* flatVertex() {
    return R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";
}

const char* flatFragment() {
    return R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";
}

const char* plainFragment() {
    return R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";
}

}  // namespace pd::shaders
