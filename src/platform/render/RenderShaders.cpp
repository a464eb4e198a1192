/*
 * Holds the GLSL text that Renderer compiles into its programs. FullscreenVertex is shared by the
 * sky, bloom and composite programs; meshes, effects and the overlay bring their own vertex stage.
 * The passes are tied together by the alpha of the scene target, which stores glow rather than
 * opacity: sky, opaque meshes and additive effects write it, the bloom extract multiplies by it,
 * and the composite drops it. Attribute locations and uniform names are a contract with
 * Renderer.cpp and must change in both places.
 */
#include "platform/render/RenderShaders.h"

namespace platform::shaders {

// Locations 2 to 5 take the model columns and 6 to 8 the normal matrix columns, as RenderScene
// sets them for each batch. The normal is left unnormalised, since interpolation would change its
// length anyway; the fragment stage does it.
const char* const MeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iM0;
layout(location = 3) in vec4 iM1;
layout(location = 4) in vec4 iM2;
layout(location = 5) in vec4 iM3;
layout(location = 6) in vec3 iN0;
layout(location = 7) in vec3 iN1;
layout(location = 8) in vec3 iN2;
layout(location = 9) in vec4 iColor;
layout(location = 10) in vec4 iEmission; // rgb: emitted light, w: 1 = unlit
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec4 vEmission;
void main() {
    vec4 w = mat4(iM0, iM1, iM2, iM3) * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = mat3(iN0, iN1, iN2) * aNormal;
    vColor = iColor;
    vEmission = iEmission;
    gl_Position = uViewProj * w;
}
)";

// The normal flip depends on gl_FrontFacing, so a batch drawn with the wrong glFrontFace would be
// lit from the wrong side. Fog is linear: with start 40 and end 160, a point 100 units away gets
// (100 - 40) / 120 = 0.5. The same factor fades the glow, so fogged emitters bloom less.
const char* const MeshFragment = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec4 vEmission;
uniform vec3 uLightDir;   // direction the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec3 uFog;        // start, end, on
out vec4 outColor;
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 base = vColor.rgb;
    vec3 col;
    vec3 v = normalize(uCameraPos - vWorld);
    if (vEmission.w > 0.5) {
        col = base;
    } else {
        vec3 l = -uLightDir;
        float ndl = dot(n, l);
        float diffuse = max(ndl, 0.0);
        float wrap = clamp(ndl * 0.5 + 0.5, 0.0, 1.0);
        vec3 h = normalize(l + v);
        float spec = pow(max(dot(n, h), 0.0), 40.0) * 0.4 * step(0.0, ndl);
        float hemi = n.y * 0.5 + 0.5;
        vec3 ambient = uAmbient * mix(0.55, 1.25, hemi);
        float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0);
        col = base * (ambient + uLightColor * (diffuse * 0.85 + wrap * wrap * 0.2))
            + uLightColor * spec + uAmbient * rim * 0.35;
    }
    col += vEmission.rgb;
    float d = length(vWorld - uCameraPos);
    float f = uFog.z * clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    col = mix(col, uFogColor, f);
    // Alpha carries the glow amount into the bloom pass (blending keeps it for transparent meshes).
    float glow = clamp(dot(vEmission.rgb, vec3(0.3, 0.5, 0.2)) * 0.5, 0.0, 1.0) * (1.0 - f);
    outColor = vec4(col, vColor.a < 1.0 ? vColor.a : glow);
}
)";

// Needs no vertex buffer: vertex ids 0, 1 and 2 give p = (0,0), (2,0), (0,2), hence clip corners
// (-1,-1), (3,-1), (-1,3). That one triangle covers the whole viewport, with vUv running from 0 to
// 1 across the visible part.
const char* const FullscreenVertex = R"(#version 300 es
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

// Turns each pixel into a view direction and shades by it alone. A grid cell holds a star when its
// hash reaches 1 - density * 0.07, so 0.93 at density 1; at density 0 the limit is 1, which fract
// never reaches. The last mix pulls the horizon 70% towards uFogColor and fades quickly with
// height. Alpha stores half the star brightness as glow.
const char* const SkyFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform mat4 uInvViewProj;
uniform vec3 uTint;
uniform float uRotation;   // radians about +y
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uNebula;
uniform vec3 uFogColor;
uniform vec3 uParams;      // star density, nebula strength, exposure
out vec4 outColor;
float hash(vec3 p) {
    p = fract(p * 0.3183099 + vec3(0.1, 0.2, 0.3));
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
float noise(vec3 x) {
    vec3 i = floor(x);
    vec3 f = fract(x);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(hash(i), hash(i + vec3(1, 0, 0)), f.x),
                   mix(hash(i + vec3(0, 1, 0)), hash(i + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(hash(i + vec3(0, 0, 1)), hash(i + vec3(1, 0, 1)), f.x),
                   mix(hash(i + vec3(0, 1, 1)), hash(i + vec3(1, 1, 1)), f.x), f.y), f.z);
}
void main() {
    vec4 p = uInvViewProj * vec4(vUv * 2.0 - 1.0, 1.0, 1.0);
    vec3 dir = normalize(p.xyz / p.w);
    float c = cos(uRotation), s = sin(uRotation);
    vec3 d = vec3(c * dir.x - s * dir.z, dir.y, s * dir.x + c * dir.z);
    float up = clamp(d.y, -1.0, 1.0);
    vec3 col = mix(uHorizon, uZenith, pow(max(up, 0.0), 0.6));
    col = mix(col, uHorizon * 0.45, clamp(-up * 2.0, 0.0, 1.0));
    float n = noise(d * 2.5) * 0.55 + noise(d * 5.3) * 0.3 + noise(d * 11.0) * 0.15;
    float band = exp(-abs(d.y + 0.15 * sin(d.x * 3.0)) * 3.0);
    col += uNebula * smoothstep(0.45, 0.95, n) * band * uParams.y * 1.4;
    // Stars: a few cells of a fine grid on the sky hold one, drawn as a small soft dot around
    // a jittered point of the cell (a whole lit cell would show as a square).
    vec3 g = d * 220.0;
    vec3 cell = floor(g);
    float h = hash(cell);
    vec3 centre = vec3(0.5) + (vec3(hash(cell + 3.1), hash(cell + 5.7), hash(cell + 9.3)) - 0.5) * 0.4;
    float r = length(fract(g) - centre);
    float star = step(1.0 - uParams.x * 0.07, h) * (0.7 + 0.9 * hash(cell + 7.0))
               * smoothstep(0.45, 0.08, r);
    col += vec3(star) * (0.6 + 0.4 * max(up, 0.0));
    col *= uTint * uParams.z;
    col = mix(col, uFogColor, pow(1.0 - abs(up), 10.0) * 0.7);
    outColor = vec4(col, star * 0.5);
}
)";

// Fog lowers alpha instead of mixing in the fog colour, so a distant quad fades out in both blend
// modes; an additive quad mixed with fog colour would brighten the scene instead.
const char* const EffectVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform vec3 uFog;
out vec2 vUv;
out vec4 vColor;
void main() {
    float d = length(aPos - uCameraPos);
    float f = uFog.z * clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    vUv = aUv;
    vColor = vec4(aColor.rgb, aColor.a * (1.0 - f));
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// uAdditive must agree with the blend function RenderScene sets. In additive mode a = 0.5 adds
// half the colour and 0.4 of glow; in the other mode the blend unit multiplies by alpha and leaves
// the stored glow alone.
const char* const EffectFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uSprite;
uniform float uAdditive;
out vec4 outColor;
void main() {
    float m = texture(uSprite, vUv).r;
    float a = vColor.a * m;
    // Additive: premultiplied colour, alpha adds glow; alpha blend: straight alpha.
    outColor = uAdditive > 0.5 ? vec4(vColor.rgb * a, a * 0.8) : vec4(vColor.rgb, a);
}
)";

// Averages four taps one scene texel off the centre diagonally. Each contributes its colour times
// its glow, plus whatever exceeds 0.85: a white pixel without glow still gives 0.15 per channel.
const char* const BloomExtractFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uTexel;
out vec4 outColor;
void main() {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < 4; ++i) {
        vec2 o = vec2(float(i & 1), float(i >> 1)) - 0.5;
        vec4 s = texture(uScene, vUv + o * uTexel * 2.0);
        sum += s.rgb * s.a + max(s.rgb - 0.85, 0.0);
    }
    outColor = vec4(sum * 0.25, 1.0);
}
)";

// Blurs along one axis, given by uStep, so a full blur takes two draws. The weights add up to
// 0.227 + 2 * 0.316 + 2 * 0.070 = 0.999, which keeps the brightness. The fractional offsets fall
// between texels, so linear filtering makes each fetch cover two.
const char* const BlurFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uStep;
out vec4 outColor;
void main() {
    vec3 c = texture(uSource, vUv).rgb * 0.227;
    c += (texture(uSource, vUv + uStep * 1.385).rgb + texture(uSource, vUv - uStep * 1.385).rgb) * 0.316;
    c += (texture(uSource, vUv + uStep * 3.231).rgb + texture(uSource, vUv - uStep * 3.231).rgb) * 0.070;
    outColor = vec4(c, 1.0);
}
)";

// q is scaled so that the longer screen side spans -1 to 1, which keeps the vignette round: at
// 16:9 a corner lies at r = 1.15. The tint is capped at 0.95, so some of the picture remains at
// full weight.
const char* const CompositeFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform float uBloomStrength;
uniform vec4 uVignette;    // rgb colour, a weight
uniform float uAspect;
out vec4 outColor;
void main() {
    vec3 c = texture(uScene, vUv).rgb + texture(uBloom, vUv).rgb * uBloomStrength;
    vec2 q = (vUv - 0.5) * vec2(uAspect > 1.0 ? 1.0 : uAspect, uAspect > 1.0 ? 1.0 / uAspect : 1.0) * 2.0;
    float r = length(q);
    c *= 1.0 - 0.18 * smoothstep(0.6, 1.5, r); // gentle lens darkening
    float v = uVignette.a * smoothstep(0.25, 1.25, r);
    c = mix(c, uVignette.rgb * (0.4 + 0.6 * c), clamp(v * 1.2, 0.0, 0.95));
    outColor = vec4(c, 1.0);
}
)";

// Maps pixels to clip space with the origin at the bottom left and y upwards: at a width of 1280,
// x = 640 lands on 0.
const char* const OverlayVertex = R"(#version 300 es
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Multiplying by the texture lets one program draw plain shapes too: Renderer binds a white texel
// for them.
const char* const OverlayFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 outColor;
void main() { outColor = texture(uTexture, vUv) * vColor; }
)";

} // namespace platform::shaders
