#include "app/game/ShaderSources.h"

namespace pd::shaders {

// Shapes of the world, in builds of one source: plain shapes with a
// uniform colour; PATTERNED ones that paint procedural surfaces (windows and
// brick on facades, asphalt grain and lane lines, grass, snow drifts and
// sparkle, planks, paving slabs, floor tiles; one build per SURFACE) by
// world position, so they never stretch; BATCHED models whose parts come
// pre-placed with a colour per vertex, drawn in one call; and FLAKES of snow,
// which glow and take no light. What takes the sun's shadows reads its map
// per pixel; NO_SHADOW builds serve what lies beyond it or takes none.
// Sun and sky ambient come from each corner's normal and are interpolated;
// a gentle shoulder then keeps snow in full sun from clipping to white. Fog
// is linear in view depth, so it interpolates exactly.
const char* worldVertex() {
    return R"(
#ifndef SURFACE
#define SURFACE 0
#endif
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
#ifdef BATCHED
layout(location = 2) in vec4 aColor;  // colour, and how much it glows
#else
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec4 uColor;
#endif
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform vec2 uFogLine;
out float vFog;
#ifndef FLAKES
#ifndef NO_SHADOW
uniform mat4 uShadowMatrix;
uniform float uShadowOffset;
out vec3 vShadow;
#endif
#ifndef BATCHED
uniform float uEmissive;
uniform float uTwoSided;
#endif
uniform vec3 uSunToward;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
out vec3 vAmbient;  // without the shadow map: all the light
#ifndef NO_SHADOW
out vec3 vSun;
#endif
#endif
// Each surface's build passes on only what its pattern reads: every
// varying costs a software renderer on every pixel.
// Everything a pattern reads is linear in position, so it is worked out
// here and interpolated exactly.
#if SURFACE == 1
out vec4 vCell;  // window cell across and up, height, how much the face looks up
#elif SURFACE == 2
uniform vec2 uScale;
out vec4 vLane;  // dash phase along the road, metres from its middle across, metres along and across the world
out float vEdge; // metres from the edge line
#elif SURFACE >= 3
out vec2 vWorld;
#endif
void main() {
#ifdef BATCHED
    vec4 world = vec4(aPosition, 1.0);
    vec3 n = normalize(aNormal);
    vec3 color = aColor.rgb;
#else
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 n = normalize(uNormalMatrix * aNormal);
    vec3 color = uColor.rgb;
#endif
#ifdef FLAKES
    // A flake right at the lens would fill the screen: those go out of sight.
    vec3 fromEye = world.xyz - uCameraPosition;
    if (dot(fromEye, fromEye) < 6.0) world.y -= 1000.0;
#else
#ifdef BATCHED
    float emissive = aColor.a;
    float twoSided = 0.0;
#else
    float emissive = uEmissive;
    float twoSided = uTwoSided;
#endif
    // Sun and sky by the corner's normal, the sun's shadow per pixel: the
    // faces are flat or gently rounded, so the rest of the light changes too
    // little across a face to pay for it per pixel on a software renderer.
    float facing = dot(n, uSunToward);
    float sun = mix(max(facing, 0.0), abs(facing), twoSided);
    float up = mix(n.y, abs(n.y), twoSided);
    vAmbient = mix(mix(uGroundAmbient, uSkyAmbient, up * 0.5 + 0.5), vec3(1.0), emissive);
    vec3 sunlight = uLightColor * (sun * (1.0 - emissive));
#ifndef PATTERNED
    // A plain colour is known here: the pixel only adds the shadowed sun.
    vAmbient *= color;
    sunlight *= color;
#endif
#ifdef NO_SHADOW
    vAmbient += sunlight;
#else
    vSun = sunlight;
#endif
    // Looked up a little off the surface, along its normal, so a face never
    // shadows itself in stripes.
#ifndef NO_SHADOW
    vShadow = (uShadowMatrix * vec4(world.xyz + n * uShadowOffset, 1.0)).xyz;
#endif
#endif
#if SURFACE == 1
    // Blocks stand square to the axes: x + z runs along either face.
    vCell = vec4((world.x + world.z) / 3.2, world.y / 3.0, world.y, n.y);
#elif SURFACE == 2
    // Lines along the shape's long side: its own X or Z in metres.
    vec2 local = aPosition.xz * uScale;
    bool alongX = uScale.x > uScale.y;
    float across = alongX ? local.y : local.x;
    vLane = vec4((alongX ? local.x : local.y) / 6.0, across, world.xz);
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
in float vFog;
uniform float uAlpha;
uniform vec3 uFogColor;
out vec4 fragColor;
#ifdef PATTERNED
uniform vec4 uColor;
#endif
#ifndef FLAKES
#ifndef NO_SHADOW
in highp vec3 vShadow;
uniform highp sampler2DShadow uShadowMap;
#endif

#ifndef NO_SHADOW
// One filtered look: the hardware compares and blends the four nearest
// texels, a soft edge a texel wide. Fades to full sun towards the map's
// sides, where the blob shadows take over.
float sunShadow() {
    vec2 edge = abs(vShadow.xy - 0.5) * 2.0;
    return mix(texture(uShadowMap, vShadow), 1.0, smoothstep(0.8, 1.0, max(edge.x, edge.y)));
}
#endif

// Gentle shoulder: unchanged up to 0.8, then easing towards 1, so snow in
// full sun keeps its shape instead of clipping flat white.
vec3 toneMap(vec3 c) {
    vec3 over = max(c - 0.8, 0.0);
    return c - over + over / (1.0 + over * 5.0);
}

in vec3 vAmbient;
#ifdef NO_SHADOW
vec3 shade(vec3 albedo) { return toneMap(albedo * vAmbient); }
vec3 shade() { return toneMap(vAmbient); }
#else
in vec3 vSun;
vec3 shade(vec3 albedo) { return toneMap(albedo * (vAmbient + vSun * sunShadow())); }
vec3 shade() { return toneMap(vAmbient + vSun * sunShadow()); }
#endif
#endif
#ifdef PATTERNED
uniform float uWinter;
#if SURFACE == 1
in vec4 vCell;
#elif SURFACE == 2
in vec4 vLane;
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
    // Fine grain in 12 cm cells; dashed in the middle, solid at the edges.
    vec3 grain = base * (0.9 + 0.16 * scatter(floor(vLane.zw * 8.0)));
    float across = abs(vLane.y);
    float line = max(step(across, 0.09) * step(fract(vLane.x), 0.5), step(abs(across - vEdge), 0.07));
    return mix(grain, vec3(0.9, 0.9, 0.86), line * 0.9);
}
#elif SURFACE == 3
vec3 pattern(vec3 base) {
    // Grass: soft patches a few metres across, lighter and darker with no
    // cell edges to read as tiles, over a faint fine grain.
    vec2 p = vWorld * 0.6;
    float patches = sin(p.x + 1.5 * sin(p.y * 1.3)) * sin(p.y * 0.8 + sin(p.x * 0.9));
    return base * (0.94 + 0.09 * patches + 0.06 * scatter(floor(vWorld * 6.0)));
}
#elif SURFACE == 4
vec3 pattern(vec3 base) {
    // Soft drifts a metre and a half across, and a glint here and there.
    vec2 drift = floor(vWorld * 0.66);
    float soft = 0.96 + 0.05 * scatter(drift);
    return base * soft + step(0.992, scatter(floor(vWorld * 14.0))) * 0.3;
}
#elif SURFACE == 5
vec3 pattern(vec3 base) {
    float plank = vWorld.x * 2.6;
    // Boards of uneven length, their ends staggered from row to row.
    float row = floor(plank);
    float end = step(fract(vWorld.y * 0.45 + scatter(vec2(row, 3.0))), 0.03);
    return base * (0.9 + 0.14 * scatter(vec2(row, 1.0))) * (1.0 - 0.25 * max(step(fract(plank), 0.06), end));
}
#elif SURFACE == 6
vec3 pattern(vec3 base) {
    // Slabs 80 cm square, each a shade of its own, in grey joints.
    vec2 cell = vWorld / 0.8;
    vec2 f = fract(cell);
    float joint = max(step(f.x, 0.04), step(f.y, 0.04));
    return base * (0.94 + 0.1 * scatter(floor(cell))) * (1.0 - 0.16 * joint);
}
#elif SURFACE == 8
vec3 pattern(vec3 base) {
    // Floor tiles 40 cm square, alternating light and a little darker.
    vec2 cell = vWorld / 0.4;
    vec2 f = fract(cell);
    vec2 c = floor(cell);
    float checker = mod(c.x + c.y, 2.0);
    float grout = max(step(f.x, 0.05), step(f.y, 0.05));
    return base * (1.0 - 0.08 * checker) * (1.0 - 0.2 * grout);
}
#else
vec3 pattern(vec3 base) { return base; }
#endif
#endif
void main() {
#ifdef FLAKES
    vec3 c = vec3(1.0);
#elif defined(PATTERNED)
    vec3 c = shade(pattern(uColor.rgb));
#else
    vec3 c = shade();
#endif
    fragColor = vec4(mix(c, uFogColor, clamp(vFog, 0.0, 1.0)), uAlpha);
}
)";
}

// The sun's view of the casters, into its shadow map: depth alone, of the
// batch's parts already placed in the world.
const char* depthVertex() {
    return R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";
}

const char* depthFragment() {
    return R"(
void main() {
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
