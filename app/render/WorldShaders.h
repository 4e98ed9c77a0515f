#pragma once
// GLSL of the world pass: lit surfaces (instanced), their shadow depth, the sky, trails.

namespace app::shaders {

// A mesh's vertex (0, 1) and its instance's attributes (2..11), as every lit program reads
// them (see SceneRenderer::Instance).
inline const char* kInstanceInputs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aNormal0;
layout(location = 7) in vec4 aNormal1;
layout(location = 8) in vec4 aNormal2;
layout(location = 9) in vec4 aColor;
layout(location = 10) in vec4 aSurface;
layout(location = 11) in vec4 aInk;
)";

// Per instance: model matrix (2..5), normal matrix columns (6..8; w of 6: mirrored, which the
// draw's winding takes care of), colour (9), surface kind in x of 10 (0 plain, 1 ground: its
// program is the ground's), in y how lit up a struck body is and in z a ground's paving, a
// skin's ink and pattern (11). The sun's box is orthographic, so a point's place in the shadow
// map needs no divide. What the light makes of a surface's facing (to the sun, up, from the
// eye), its height over the ground and its fog are found per vertex and interpolated: the
// parts are small and round enough for it, and a pixel pays only for the bands they fall in.
// Compiled with the fragment's SURFACE, and OUTLINE 1 for the ink hull round characters: the
// shape pushed out along its normals by uOutline metres per metre from the eye (so about the
// same pixels wide near and far), drawn from the inside, its whole colour found per vertex.
inline const char* kLitVertex = R"(
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform vec3 uSunDirection;
uniform vec3 uEye;
uniform float uOutline;
uniform float uGroundHeight;
uniform vec2 uFogRange;
uniform vec3 uGradedFog;
uniform vec3 uLift;
uniform mat3 uGrade;
out vec3 vShadow;
out vec4 vLight;
out vec4 vFog;
out vec3 vCloth;
flat out vec4 vColor;
flat out vec4 vInk;
flat out float vFlash;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vec3 n = mat3(aNormal0.xyz, aNormal1.xyz, aNormal2.xyz) * aNormal;
    n = dot(n, n) > 1e-12 ? normalize(n) : vec3(0.0, 1.0, 0.0);
    float d = distance(uEye, world.xyz);
#if OUTLINE
    world.xyz += n * (uOutline * d);
#endif
    // x: how far it faces the sun, y: how far up, z: how far it turns from the eye, w: its
    // height over the ground.
    vLight = vec4(dot(n, -uSunDirection), n.y, 1.0 - max(dot(n, (uEye - world.xyz) / d), 0.0),
                  world.y - uGroundHeight);
    float fog = clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    fog *= fog;
    // graded(mix(c, fog colour, fog)) = graded c * (1 - fog) + the fog's graded share.
    vFog = vec4(uGradedFog * fog + uLift, 1.0 - fog);
#if OUTLINE
    vFog.rgb += uGrade * vec3(0.10, 0.08, 0.12) * vFog.a;  // the ink, whole
#endif
    vColor = aColor;
    vShadow = (uShadowMatrix * world).xyz;
    vec3 size = vec3(length(aModel0.xyz), length(aModel1.xyz), length(aModel2.xyz));
    // Pattern cells in the part's own axes (so the pattern moves with it), about nine
    // centimetres each whatever the part's size: round the part, along it, and the height
    // along it (-0.5 at its foot).
    vec3 cells = aPosition * size * 11.0;
    vCloth = vec3(cells.x + cells.z, cells.y, aPosition.y);
    vInk = aInk;
    vFlash = aSurface.y;
    gl_Position = uViewProjection * world;
}
)";

// The light all lit surfaces share: the sky's and the ground's ambient by how far a surface
// faces up, and the sun in two soft bands (lit and half-lit) rather than a smooth gradient:
// the painted look, and it reads at any size.
inline const char* kLight = R"(
const vec3 kSunlight = vec3(1.0, 0.93, 0.8) * 0.85;
vec3 ambientAt(float up) {
    return mix(vec3(0.30, 0.27, 0.25), vec3(0.50, 0.58, 0.72), up * 0.5 + 0.5);
}
float sunRamp(float facing) {
    return 0.45 * smoothstep(0.0, 0.1, facing) + 0.55 * smoothstep(0.3, 0.42, facing);
}
)";

// The ground: flat and facing up, so its light is the same all over but for its shadow, and
// is found per vertex, graded already (the grade is linear: the fog's colour is graded on its
// own, and the paving is graded in its picture, see GradedTexels). A pixel pays for its shadow,
// its paving, the darkening along the plane's edges where the walls stand, and its fog. PAVED
// 1 lays the picture on it, else it is its plain colour; SHADOWS 0 leaves the shadow map out.
// Two triangles: a finer grid would cost the software rasteriser more at each of its seams
// than the per-vertex fog and edges it would allow save.
inline const char* kGroundVertex = R"(
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform vec3 uSunDirection;
uniform vec3 uEye;
uniform mat3 uGrade;
uniform vec4 uPavingScale;
out vec3 vShadow;
out vec2 vUv;
out vec2 vFromCentre;
out vec3 vFromEye;
flat out vec2 vHalfSize;
flat out vec3 vShade;
flat out vec3 vSun;
flat out float vAlpha;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vec2 size = vec2(length(aModel0.xyz), length(aModel2.xyz));
    vHalfSize = 0.5 * size;
    vFromCentre = aPosition.xz * size;
    vFromEye = world.xyz - uEye;
    // uv from the fraction across the plane and from metres off its centre.
    vUv = (aPosition.xz + 0.5) * uPavingScale.xy + vFromCentre * uPavingScale.zw;
    float facing = max(-uSunDirection.y, 0.0);
    vShadow = (uShadowMatrix * world).xyz - vec3(0.0, 0.0, 0.0015 + 0.004 * (1.0 - facing));
    vShade = uGrade * (aColor.rgb * ambientAt(1.0));
    vSun = uGrade * (aColor.rgb * kSunlight * sunRamp(facing));
#if PAVED
    vShade *= 2.0;  // the picture holds its colour over the plain ground's, halved
    vSun *= 2.0;
#endif
    vAlpha = aColor.a;
    gl_Position = uViewProjection * world;
}
)";

inline const char* kGroundFragment = R"(
in vec3 vShadow;
in vec2 vUv;
in vec2 vFromCentre;
in vec3 vFromEye;
flat in vec2 vHalfSize;
flat in vec3 vShade;
flat in vec3 vSun;
flat in float vAlpha;
uniform vec3 uGradedFog;
uniform vec3 uLift;
uniform vec2 uFogRange;
uniform sampler2DShadow uShadowMap;
uniform sampler2D uPaving;
out vec4 fragColor;
void main() {
#if SHADOWS
    vec3 lit = vShade + vSun * texture(uShadowMap, vShadow);
#else
    vec3 lit = vShade + vSun;
#endif
#if PAVED
    lit *= texture(uPaving, vUv).rgb;
#endif
    vec2 toEdge = vHalfSize - abs(vFromCentre);
    lit *= 0.62 + 0.38 * smoothstep(0.0, 1.8, min(toEdge.x, toEdge.y));
    float fog = clamp((length(vFromEye) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001),
                      0.0, 1.0);
    fragColor = vec4(mix(lit, uGradedFog, fog * fog) + uLift, vAlpha);
}
)";

// What stands on the ground: sun with a shadow map, sky/ground ambient, a rim of sky light, and
// fog towards the horizon colour, then the place's grade. One source, compiled once per kind
// of surface (see SceneRenderer::LitVariant) so no pixel pays for another kind's work: a
// software rasteriser runs both sides of a branch. SURFACE 0: plain; 1: a skin's ink pattern.
// SHADOWS 0 leaves the shadow map out. CUT 1 opens a screen door round the camera's subject
// (uCut: its centre and radius in pixels). OUTLINE 1 is the ink hull. Every shape drawn with
// it is closed and culled, so only front faces reach it.
inline const char* kLitFragment = R"(
in vec3 vShadow;
in vec4 vLight;
in vec4 vFog;
in vec3 vCloth;
flat in vec4 vColor;
flat in vec4 vInk;
flat in float vFlash;
uniform vec3 uCut;
uniform vec3 uFogColor;
uniform mat3 uGrade;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;
float shadowAt() {
#if SHADOWS
    float slope = 1.0 - abs(vLight.x);
    // Linear filtering of a depth-compare texture already blends four neighbours; outside
    // the map its border's far depth leaves the point lit.
    return texture(uShadowMap, vShadow - vec3(0.0, 0.0, 0.0015 + 0.004 * slope));
#else
    return 1.0;
#endif
}
#if SURFACE == 1
// How much of a skin's ink covers this point: a few compares per pattern, no lookups.
float inkCover() {
    vec2 q = vCloth.xy;
    vec2 f = fract(q);
    float kind = vInk.w;
    if (kind < 1.5) return step(0.5, f.y);                                    // stripes
    if (kind < 2.5) return abs(step(0.5, f.x) - step(0.5, f.y));              // checks
    if (kind < 3.5) return step(abs(f.x - 0.5) + abs(f.y - 0.5), 0.36);       // diamonds
    if (kind < 4.5) {                                                         // weave
        vec2 t = step(0.5, fract(q * 2.0));
        bool across = fract((floor(q.x) + floor(q.y)) * 0.5) > 0.25;
        return 0.7 * (across ? t.x : t.y);
    }
    if (kind < 5.5) return max(step(vCloth.z, -0.3), step(abs(vCloth.z + 0.18), 0.03));  // hems
    return step(0.55, fract(q.y + 0.3 * sin(q.x * 3.1416)));                 // waves
}
#endif
void main() {
#if OUTLINE
    fragColor = vec4(vFog.rgb, 1.0);
#else
#if CUT
    // Standing between the eye and the subject: three pixels in four are dropped inside a
    // disc round him (a screen door needs no sorting), so he shows through what hides him.
    // Its own program, so the rest keep their early depth test (a discard can cost it).
    if (distance(gl_FragCoord.xy, uCut.xy) < uCut.z) {
        ivec2 cell = ivec2(gl_FragCoord.xy) & 1;
        if (cell.x + cell.y > 0) discard;
    }
#endif
    vec3 base = vColor.rgb;
#if SURFACE == 1
    base = mix(base, vInk.rgb, inkCover());
#endif
    float ramp = sunRamp(max(vLight.x, 0.0));
    vec3 lit = base * (ambientAt(vLight.y) + kSunlight * (ramp * shadowAt()));
    // A rim of sky light where the surface turns from the eye, most on the side in shade, and
    // a little less light where it stands on the ground.
    lit += smoothstep(0.55, 0.8, vLight.z) * (0.4 - 0.25 * ramp) * (uFogColor + 0.2);
    lit *= 0.72 + 0.28 * smoothstep(0.0, 0.5, vLight.w);
    lit = mix(lit, vec3(1.0, 0.96, 0.88), 0.85 * vFlash);  // a struck body lights up
    fragColor = vec4(uGrade * lit * vFog.a + vFog.rgb, vColor.a);
#endif
}
)";

inline const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";

inline const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// A full-screen triangle; each pixel's view ray picks the sky's colour: horizon haze up to
// the zenith, a warm glow round the sun. The rays are found at the corners and interpolated
// (they are linear across the screen), so a pixel pays only for its colour.
inline const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProjection;
out vec3 vRay;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vec4 a = uInverseViewProjection * vec4(p, -1.0, 1.0);
    vec4 b = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vRay = b.xyz / b.w - a.xyz / a.w;
    gl_Position = vec4(p, 0.9999, 1.0);
}
)";

inline const char* kSkyFragment = R"(#version 330 core
in vec3 vRay;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uSunDirection;
uniform mat3 uGrade;
uniform vec3 uLift;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vRay);
    float up = clamp(dir.y, 0.0, 1.0);
    vec3 sky = mix(uHorizon, uZenith, sqrt(up));
    float glow = max(dot(dir, -uSunDirection), 0.0);
    glow *= glow;
    glow *= glow;
    glow *= glow;
    sky += vec3(1.0, 0.85, 0.6) * (glow * glow * 0.5);
    fragColor = vec4(uGrade * (dir.y < 0.0 ? uHorizon * 0.95 : sky) + uLift, 1.0);
}
)";

inline const char* kTrailVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in float aAlpha;
uniform mat4 uViewProjection;
out float vAlpha;
void main() {
    vAlpha = aAlpha;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline const char* kTrailFragment = R"(#version 330 core
in float vAlpha;
out vec4 fragColor;
void main() { fragColor = vec4(0.92, 0.96, 1.0, vAlpha); }
)";

// Particles: camera-facing quads, one instance each (centre and size, colour), soft round
// and added to what is behind them, so sparks glow.
inline const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec4 aCentreSize;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec2 corner = vec2(gl_VertexID & 1, (gl_VertexID >> 1) & 1) * 2.0 - 1.0;
    vCorner = corner;
    vColor = aColor;
    vec3 world = aCentreSize.xyz + (uRight * corner.x + uUp * corner.y) * aCentreSize.w;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

inline const char* kParticleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float r = dot(vCorner, vCorner);
    if (r > 1.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * (1.0 - r));
}
)";

}  // namespace app::shaders
