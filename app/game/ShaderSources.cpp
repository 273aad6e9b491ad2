#include "app/game/ShaderSources.h"

namespace pd::shaders {

// Shapes of the world, in three builds of one source: plain shapes with a
// uniform colour; PATTERNED ones that paint procedural surfaces (windows and
// brick on facades, asphalt lane lines, grass, snow sparkle, planks,
// paving; one build per SURFACE) by world position, so they never stretch; and BATCHED models whose
// parts come pre-placed with a colour per vertex, drawn in one call. Light is
// the sun plus ambient from sky and ground, per vertex: the shapes are flat
// faced or smooth, so per pixel would look the same and cost a software
// renderer far more; a soft shoulder keeps sun and sky from clipping to
// white. Fog is linear in view depth, so it interpolates exactly.
const char* worldVertex() {
    return R"(
#ifndef SURFACE
#define SURFACE 0
#endif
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
// Each surface's build passes on only what its pattern reads: every
// varying costs a software renderer on every pixel.
// Everything a pattern reads is linear in position, so it is worked out
// here and interpolated exactly.
#if SURFACE == 1
out vec4 vCell;  // window cell across and up, height, how much the face looks up
#elif SURFACE == 2
uniform vec2 uScale;
out vec2 vLane;  // dash phase along the road, metres from its middle across
out float vEdge; // metres from the edge line
#elif SURFACE >= 3
out vec2 vWorld;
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
#ifdef FLAKES
    // A flake right at the lens would fill the screen: those go out of sight.
    vec3 fromEye = world.xyz - uCameraPosition;
    if (dot(fromEye, fromEye) < 6.0) world.y -= 1000.0;
#endif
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
#else
    vColor = color * light;
#endif
#if SURFACE == 1
    // Blocks stand square to the axes: x + z runs along either face.
    vCell = vec4((world.x + world.z) / 3.2, world.y / 3.0, world.y, up);
#elif SURFACE == 2
    // Lines along the shape's long side: its own X or Z in metres.
    vec2 local = aPosition.xz * uScale;
    bool alongX = uScale.x > uScale.y;
    float across = alongX ? local.y : local.x;
    vLane = vec2((alongX ? local.x : local.y) / 6.0, across);
    vEdge = (alongX ? uScale.y : uScale.x) * 0.5 - 0.45;
#elif SURFACE >= 3
    vWorld = world.xz;
#endif
    vFog = dot(world.xyz - uCameraPosition, uCameraForward) * uFogLine.x + uFogLine.y;
    gl_Position = uViewProjection * world;
}
)";
}

const char* worldFragment() {
    return R"(
#ifndef SURFACE
#define SURFACE 0
#endif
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
uniform vec4 uColor;
uniform float uWinter;
#if SURFACE == 1
in vec4 vCell;
#elif SURFACE == 2
in vec2 vLane;
in float vEdge;
#elif SURFACE >= 3
in vec2 vWorld;
#endif

// A cheap scatter of cells into 0..1: enough to tell lit windows and
// sparkles apart, not a good random.
float scatter(vec2 cell) {
    vec2 p = fract(cell * vec2(0.1031, 0.1030));
    p += dot(p, p.yx + 33.33);
    return fract((p.x + p.y) * p.x);
}

// Each build paints one surface (SURFACE), so a pixel pays only for its own.
#if SURFACE == 1
vec3 pattern(vec3 base) {
    // Without branches: a software renderer would run both sides anyway.
    float ground = step(vCell.z, 3.0);
    vec2 f = fract(vCell.xy);
    vec2 inside = step(vec2(0.28, 0.3), f) * step(f, vec2(0.72, 0.78));
    float lit = step(0.55, fract(dot(floor(vCell.xy), vec2(0.618, 0.382)))) * uWinter;
    vec3 glass = mix(vec3(0.24, 0.32, 0.42), vec3(1.3, 1.05, 0.6), lit);
    vec3 wall = base * (1.0 - 0.12 * ground * step(fract(vCell.z * 4.0), 0.1));  // brick courses below
    vec3 face = mix(wall, glass, inside.x * inside.y * (1.0 - ground));
    vec3 roof = mix(base * 0.8, vec3(0.93, 0.95, 1.0), uWinter);  // tar, or snow
    return mix(face, roof, step(0.5, vCell.w));
}
#elif SURFACE == 2
vec3 pattern(vec3 base) {
    // Dashed in the middle, solid at the edges.
    float across = abs(vLane.y);
    float line = max(step(across, 0.09) * step(fract(vLane.x), 0.5), step(abs(across - vEdge), 0.07));
    return mix(base, vec3(0.9, 0.9, 0.86), line * 0.9);
}
#elif SURFACE == 3
vec3 pattern(vec3 base) { return base * (0.88 + 0.22 * scatter(floor(vWorld * 3.0))); }
#elif SURFACE == 4
vec3 pattern(vec3 base) { return base + step(0.992, scatter(floor(vWorld * 14.0))) * 0.3; }  // sparkle
#elif SURFACE == 5
vec3 pattern(vec3 base) {
    float plank = vWorld.x * 2.6;
    return base * (0.92 + 0.1 * scatter(vec2(floor(plank), 1.0))) * (1.0 - 0.25 * step(fract(plank), 0.06));
}
#elif SURFACE == 6
vec3 pattern(vec3 base) {
    vec2 f = fract(vWorld / 0.8);
    return base * (1.0 - 0.12 * max(step(f.x, 0.04), step(f.y, 0.04)));
}
#else
vec3 pattern(vec3 base) { return base; }
#endif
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

// The town's sky: from the horizon colour (the fog's) up to the zenith by
// each row's elevation above the horizon, worked out at the corners of
// sixteen bands and blended across them, so a pixel costs no more than a
// clear. uView holds the view's pitch, the tangent of half its vertical
// field, and the lowest row the sky shows above the ground.
const char* skyVertex() {
    return R"(
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uView;
out vec3 vColor;
void main() {
    float band = float(gl_VertexID / 2) / 16.0;
    float row = mix(uView.z, 1.0, band);
    float elevation = uView.x + atan(row * uView.y);
    vColor = mix(uHorizon, uZenith, sqrt(clamp(elevation * 1.6, 0.0, 1.0)));
    gl_Position = vec4(float((gl_VertexID & 1) * 2 - 1), row, 0.0, 1.0);
}
)";
}

const char* skyFragment() {
    return R"(
precision mediump float;
in vec3 vColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor, 1.0);
}
)";
}

// Flat interface drawing: a picture times a colour, a colour whose alpha
// the interface atlas's coverage shapes (texts, rounded edges), or the
// colour alone for plain fills (no texture read: most of the interface's pixels).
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

const char* coverageFragment() {
    return R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r);
}
)";
}

}  // namespace pd::shaders
