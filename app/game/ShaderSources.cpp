#include "app/game/ShaderSources.h"

namespace pd::shaders {

// Shapes of the world: lit per pixel by one sun and by ambient light from
// sky and ground, with procedural surface patterns (windows and brick on
// facades, asphalt with lane lines, grass, snow sparkle, planks, paving) by
// position, so they never stretch; emissive lamps; linear fog by view depth;
// and a gentle shoulder on the brightest colours instead of a hard clip.
const char* worldVertex() {
    return R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform vec2 uFogLine;
uniform vec2 uScale;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vLocal;
out float vFog;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    // Metres across the shape's own X and Z, for the road markings.
    vLocal = aPosition.xz * uScale;
    // Linear in view depth, so interpolating it is exact; only the clamp
    // has to wait for the pixel.
    vFog = dot(world.xyz - uCameraPosition, uCameraForward) * uFogLine.x + uFogLine.y;
    gl_Position = uViewProjection * world;
}
)";
}

const char* worldFragment() {
    return R"(
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vLocal;
in float vFog;
uniform vec4 uColor;
uniform float uAlpha;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform float uEmissive;
uniform float uTwoSided;
uniform vec3 uFogColor;
uniform int uSurface;
uniform vec2 uScale;
uniform float uWinter;
out vec4 fragColor;

float hash(vec2 p) {
    p = fract(p * vec2(0.1031, 0.1030));
    p += dot(p, p.yx + 33.33);
    return fract((p.x + p.y) * p.x);
}

vec3 facade(vec3 base, vec3 n) {
    if (n.y > 0.5) return uWinter > 0.5 ? vec3(0.93, 0.95, 1.0) : base * 0.8;  // roofs: snow or tar
    float u = dot(vWorld.xz, vec2(-n.z, n.x));
    vec2 cell = vec2(u / 3.2, vWorld.y / 3.0);
    vec2 f = fract(cell);
    float ground = step(vWorld.y, 3.0);
    // Brick courses and a darker plinth on the ground floor.
    float mortar = step(fract(vWorld.y * 4.0), 0.1) * ground;
    vec3 wall = base * (1.0 - 0.12 * mortar) * (1.0 - 0.12 * step(vWorld.y, 0.6));
    float window = step(0.28, f.x) * step(f.x, 0.72) * step(0.3, f.y) * step(f.y, 0.78) * (1.0 - ground);
    float lit = step(0.55, hash(floor(cell) + floor(vWorld.xz * 0.01)));
    vec3 glass = mix(vec3(0.24, 0.32, 0.42), vec3(1.0, 0.82, 0.5), lit * uWinter);
    vec3 sill = base * 0.7;
    float frame = step(0.24, f.x) * step(f.x, 0.76) * step(0.26, f.y) * step(f.y, 0.3) * (1.0 - ground);
    return mix(mix(wall, sill, frame), glass, window);
}

vec3 asphalt(vec3 base) {
    float grain = hash(floor(vWorld.xz * 6.0));
    vec3 c = base * (0.93 + 0.1 * grain);
    // Lane lines along the long side: dashed in the middle, solid at the edges.
    bool alongX = uScale.x > uScale.y;
    float along = alongX ? vLocal.x : vLocal.y;
    float across = alongX ? vLocal.y : vLocal.x;
    float halfWidth = (alongX ? uScale.y : uScale.x) * 0.5;
    float centre = step(abs(across), 0.09) * step(fract(along / 6.0), 0.5);
    float edge = step(abs(abs(across) - (halfWidth - 0.45)), 0.07);
    return mix(c, vec3(0.9, 0.9, 0.86), max(centre, edge) * 0.9);
}

vec3 pattern(vec3 base, vec3 n) {
    if (uSurface == 1) return facade(base, n);
    if (uSurface == 2) return asphalt(base);
    if (uSurface == 3) {
        float tuft = hash(floor(vWorld.xz * 3.0)) * 0.6 + hash(floor(vWorld.xz * 0.7)) * 0.4;
        return base * (0.86 + 0.26 * tuft);
    }
    if (uSurface == 4) {
        float drift = hash(floor(vWorld.xz * 0.5));
        float sparkle = step(0.992, hash(floor(vWorld.xz * 14.0)));
        return base * (0.95 + 0.05 * drift) * vec3(0.97, 0.98, 1.0) + sparkle * 0.3;
    }
    if (uSurface == 5) {
        float plank = floor(dot(vWorld.xz, vec2(2.6, 0.0)) + vWorld.y * 2.6);
        float seam = step(fract(vWorld.x * 2.6), 0.06);
        return base * (0.9 + 0.14 * hash(vec2(plank, 1.0))) * (1.0 - 0.25 * seam);
    }
    if (uSurface == 6) {
        vec2 f = fract(vWorld.xz / 0.8);
        float joint = max(step(f.x, 0.04), step(f.y, 0.04));
        return base * (1.0 - 0.12 * joint) * (0.96 + 0.06 * hash(floor(vWorld.xz / 0.8)));
    }
    return base;
}

void main() {
    vec3 n = normalize(vNormal);
    if (uTwoSided > 0.5 && !gl_FrontFacing) n = -n;
    vec3 base = pattern(uColor.rgb, n);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vec3 lit = base * (ambient + diffuse * uLightColor);
    lit = mix(lit, base, uEmissive);
    vec3 over = max(lit - 0.8, 0.0);
    lit = lit - over + 0.2 * (1.0 - exp(-over * 5.0));
    fragColor = vec4(mix(lit, uFogColor, clamp(vFog, 0.0, 1.0)), uAlpha);
}
)";
}

// The town's sky: from the horizon colour (the fog's) up to the zenith,
// by each row's elevation above the horizon; uView is the view's pitch and
// the tangent of half its vertical field.
const char* skyVertex() {
    return R"(
out float vRow;
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    vRow = corner.y;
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
uniform vec2 uView;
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
