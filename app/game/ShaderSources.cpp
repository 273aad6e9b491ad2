#include "app/game/ShaderSources.h"

namespace pd::shaders {

// Shapes of the world: one directional light and ambient, lit per vertex
// (the shapes are flat-faced or smooth, so per pixel would look the same and
// cost a software renderer far more), emissive lamps, and linear fog by view
// depth, which interpolates exactly across the huge ground planes.
const char* worldVertex() {
    return R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform vec4 uColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform float uAmbient;
uniform float uEmissive;
uniform float uTwoSided;
uniform vec2 uFogLine;
out vec3 vColor;
out float vFog;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 n = normalize(uNormalMatrix * aNormal);
    float facing = dot(n, -uLightDirection);
    float diffuse = mix(max(facing, 0.0), abs(facing), uTwoSided);
    vec3 lit = uColor.rgb * (vec3(uAmbient) + diffuse * uLightColor);
    vColor = mix(lit, uColor.rgb, uEmissive);
    // Linear in view depth, so interpolating it is exact; only the clamp
    // has to wait for the pixel.
    vFog = dot(world.xyz - uCameraPosition, uCameraForward) * uFogLine.x + uFogLine.y;
    gl_Position = uViewProjection * world;
}
)";
}

const char* worldFragment() {
    return R"(
precision mediump float;
in vec3 vColor;
in float vFog;
uniform float uAlpha;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(mix(vColor, uFogColor, clamp(vFog, 0.0, 1.0)), uAlpha);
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
