#include "app/game/ShaderSources.h"

namespace pd::shaders {

// Shapes of the world: one directional light, ambient, emissive lamps, linear fog.
const char* worldVertex() {
    return R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec3 uCameraPosition;
out vec3 vNormal;
out float vDistance;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vNormal = uNormalMatrix * aNormal;
    vDistance = length(world.xyz - uCameraPosition);
    gl_Position = uViewProjection * world;
}
)";
}

const char* worldFragment() {
    return R"(
precision mediump float;
in vec3 vNormal;
in float vDistance;
uniform vec4 uColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform float uAmbient;
uniform float uEmissive;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform float uFogOn;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 lit = uColor.rgb * (vec3(uAmbient) + diffuse * uLightColor);
    vec3 shaded = mix(lit, uColor.rgb, uEmissive);
    float fog = uFogOn * clamp((vDistance - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    fragColor = vec4(mix(shaded, uFogColor, fog), uColor.a);
}
)";
}

// Flat interface drawing: a texture (white for plain fills) times a colour.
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

}  // namespace pd::shaders
