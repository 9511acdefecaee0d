/*
 * Assembles the engine's shaders from GLSL pieces held as strings and hands them to
 * Shader::Register. A mesh shader's fragment source is kFragmentHead, then its #define lines, then
 * kLighting if it is lit, then one body, so that each piece can use what stands before it. These
 * shaders share kMeshVertex, while the sky brings both of its own stages. EnsureRegistered does
 * the work once per process. Names() is a separate list, so a shader added or renamed in one has
 * to be changed in the other as well.
 */
#include "engine/render/BuiltinShaders.h"

#include <memory>
#include <string>

#include "engine/render/HullMarksShader.h"
#include "engine/render/Shader.h"

namespace eng {

namespace {

// With INSTANCED defined, the matrices come from vertex attributes and the two macros let main()
// stay the same. A mat4 takes four locations (4 to 7), which is why the mat3 starts at 8. Such a
// define has to go after the #version line, which GLSL wants first. _MainTex_ST scales by xy and
// then shifts by zw: with (2, 2, 0.5, 0) the UV (0.25, 0.5) becomes (1, 1).
const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec4 a_Color;
#ifdef INSTANCED
layout(location = 4) in mat4 a_Model;
layout(location = 8) in mat3 a_NormalMatrix;
#define u_Model a_Model
#define u_NormalMatrix a_NormalMatrix
#else
uniform mat4 u_Model;
uniform mat3 u_NormalMatrix;
#endif
uniform mat4 u_View;
uniform mat4 u_Proj;
uniform vec4 _MainTex_ST;
out vec3 v_WorldPos;
out vec3 v_LocalPos;
out vec3 v_Normal;
out vec2 v_UV;
out vec4 v_Color;
void main() {
  vec4 w = u_Model * vec4(a_Position, 1.0);
  v_WorldPos = w.xyz;
  v_LocalPos = a_Position;
  v_Normal = normalize(u_NormalMatrix * a_Normal);
  v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
  v_Color = a_Color;
  gl_Position = u_Proj * u_View * w;
}
)";

// Carries the #version line, so it has to lead every source built on it. The inputs must match the
// outputs of kMeshVertex in name and type.
const char* kFragmentHead = R"(#version 330 core
in vec3 v_WorldPos;
in vec3 v_LocalPos;
in vec3 v_Normal;
in vec2 v_UV;
in vec4 v_Color;
out vec4 o_Color;
uniform vec3 u_CameraPos;
uniform vec4 u_Time;
)";

// Light() needs u_CameraPos and v_WorldPos from kFragmentHead. The array sizes are the limits for
// the counts: 4 directional and 8 point lights. u_DirDir is the way the light travels, hence the
// minus. Point light fades as (1 - dist / range) squared, so half the range leaves 0.25. Gloss
// sets both the highlight's tightness and its strength: 0.5 gives exponent 50, and 0 gives no
// highlight. The d > 0 test keeps highlights off faces turned away from the light.
const char* kLighting = R"(
uniform vec3 u_Ambient;
uniform int u_DirCount;
uniform vec3 u_DirDir[4];
uniform vec3 u_DirColor[4];
uniform int u_PointCount;
uniform vec3 u_PointPos[8];
uniform vec3 u_PointColor[8];
uniform float u_PointRange[8];
vec3 Light(vec3 albedo, vec3 N, float gloss) {
  vec3 V = normalize(u_CameraPos - v_WorldPos);
  vec3 sum = u_Ambient * albedo;
  float shininess = mix(4.0, 96.0, gloss);
  for (int i = 0; i < u_DirCount; ++i) {
    vec3 L = -normalize(u_DirDir[i]);
    float d = max(dot(N, L), 0.0);
    float s = d > 0.0 ? pow(max(dot(N, normalize(L + V)), 0.0), shininess) * gloss : 0.0;
    sum += u_DirColor[i] * (albedo * d + vec3(s * 0.5));
  }
  for (int i = 0; i < u_PointCount; ++i) {
    vec3 toL = u_PointPos[i] - v_WorldPos;
    float dist = length(toL);
    float att = clamp(1.0 - dist / max(u_PointRange[i], 1e-4), 0.0, 1.0);
    att *= att;
    vec3 L = toL / max(dist, 1e-4);
    float d = max(dot(N, L), 0.0);
    float s = d > 0.0 ? pow(max(dot(N, normalize(L + V)), 0.0), shininess) * gloss : 0.0;
    sum += u_PointColor[i] * att * (albedo * d + vec3(s * 0.5));
  }
  return sum;
}
)";

// Needs Light() before it, and Marks() too when MARKS is defined. Marks is called ahead of Light,
// on the same albedo and glow that the final colour is built from. Under REVEAL, beyond is
// negative inside the sphere and fragments outside are dropped. The edge glow fades inwards: with
// _EdgeWidth 1, a fragment 0.25 inside keeps about 0.84 of _EdgeColor. The normal is turned on
// back faces so that two-sided drawing lights them properly.
const char* kStandardBody = R"(
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _EmissionColor;
uniform float _Glossiness;
#ifdef REVEAL
uniform vec4 _Center;
uniform float _Distance;
uniform vec4 _EdgeColor;
uniform float _EdgeWidth;
#endif
void main() {
#ifdef REVEAL
  float beyond = distance(v_WorldPos, _Center.xyz) - _Distance;
  if (beyond > 0.0) discard;
#endif
  vec4 albedo = texture(_MainTex, v_UV) * _Color * v_Color;
  vec3 N = normalize(v_Normal);
  if (!gl_FrontFacing) N = -N;
  vec3 glow = _EmissionColor.rgb;
#ifdef MARKS
  Marks(albedo.rgb, glow);
#endif
  vec3 c = Light(albedo.rgb, N, _Glossiness) + glow;
#ifdef REVEAL
  c += _EdgeColor.rgb * (1.0 - smoothstep(0.0, max(_EdgeWidth, 1e-4), -beyond));
#endif
  o_Color = vec4(c, albedo.a);
}
)";

// _Alpha scales the alpha channel alone; rgb is not premultiplied.
const char* kUnlitBody = R"(
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform float _Alpha;
void main() {
  vec4 c = texture(_MainTex, v_UV) * _Color * v_Color;
  o_Color = vec4(c.rgb, c.a * _Alpha);
}
)";

// The factor 2 makes a _TintColor of 0.5 neutral and lets higher values brighten. Alpha is clamped
// because doubling can pass 1 (vertex alpha 1 with tint alpha 0.8 gives 1.6); rgb may go above 1.
const char* kParticleBody = R"(
uniform vec4 _TintColor;
uniform sampler2D _MainTex;
uniform float _Alpha;
void main() {
  vec4 c = 2.0 * v_Color * _TintColor * texture(_MainTex, v_UV);
  o_Color = vec4(c.rgb, clamp(c.a * _Alpha, 0.0, 1.0));
}
)";

// In Ripple, hit.w is both strength and clock: as it falls from 1 to 0 the ring's radius grows
// from 0 to _RippleSpread, so 0.75 with a spread of 0.6 puts it at 0.15. A slot with w at 0 adds
// nothing. Distances are measured in the mesh's own space, so ripples move with the shell and
// scale with it. _Color.a is the glow where the surface faces the camera, not an opacity; the
// output alpha is fixed at 1.
const char* kForcefieldBody = R"(
uniform vec4 _Color;
uniform vec4 _RippleColor;
uniform float _RimPower;
uniform float _RippleWidth;
uniform float _RippleSpread;
uniform vec4 _Pos_0;
uniform vec4 _Pos_1;
uniform vec4 _Pos_2;
uniform vec4 _Pos_3;
uniform vec4 _Pos_4;
uniform vec4 _Pos_5;
float Ripple(vec4 hit) {
  float s = clamp(hit.w, 0.0, 1.0);
  if (s <= 0.0) return 0.0;
  float d = distance(v_LocalPos, hit.xyz);
  float r = (1.0 - s) * _RippleSpread;
  float ring = 1.0 - smoothstep(0.0, _RippleWidth, abs(d - r));
  float spot = 1.0 - smoothstep(0.0, r + _RippleWidth, d);
  return s * (ring + 0.5 * spot);
}
void main() {
  vec3 N = normalize(v_Normal);
  vec3 V = normalize(u_CameraPos - v_WorldPos);
  float rim = pow(1.0 - abs(dot(N, V)), _RimPower);
  float glow = Ripple(_Pos_0) + Ripple(_Pos_1) + Ripple(_Pos_2) + Ripple(_Pos_3) + Ripple(_Pos_4) + Ripple(_Pos_5);
  vec3 c = _Color.rgb * (_Color.a + rim) + _RippleColor.rgb * _RippleColor.a * glow;
  o_Color = vec4(c, 1.0);
}
)";

// The slant is the part of the normal across the view direction: nothing where the surface faces
// the camera, most at its outline. Turning it into view space lines its xy up with the screen. The
// ripple factor swings between 0.2 and 1, so it never reverses the bend. The clamp keeps the bent
// look-up inside the grabbed picture.
const char* kRefractionBody = R"(
uniform mat4 u_View;
uniform sampler2D u_GrabTexture;
uniform vec4 u_GrabRect;
uniform float _RefractionFactor;
uniform vec4 _Color;
void main() {
  vec3 N = normalize(v_Normal);
  vec3 V = normalize(u_CameraPos - v_WorldPos);
  if (dot(N, V) < 0.0) N = -N;
  vec2 uv = (gl_FragCoord.xy - u_GrabRect.xy) / max(u_GrabRect.zw, vec2(1.0));
  vec3 slant = N - V * dot(N, V);
  float ripple = 0.6 + 0.4 * sin(v_UV.y * 60.0 + u_Time.y * 6.0);
  vec2 bend = (mat3(u_View) * slant).xy * _RefractionFactor * ripple;
  vec3 behind = texture(u_GrabTexture, clamp(uv + bend, vec2(0.001), vec2(0.999))).rgb;
  o_Color = vec4(mix(behind, behind * _Color.rgb, _Color.a), 1.0);
}
)";

// Reads no texture, light or material property, so the result does not depend on what a material
// holds.
const char* kMissingBody = R"(
void main() { o_Color = vec4(1.0, 0.0, 1.0, 1.0); }
)";

// Needs no vertex buffer: vertex IDs 0, 1 and 2 give the corners (-1,-1), (3,-1) and (-1,3), one
// triangle that covers the screen. Depth comes out as 1, the far plane. The direction is the far
// point minus the near one, so the camera's position cancels out.
const char* kSkyVertex = R"(#version 330 core
uniform mat4 u_InvViewProj;
out vec3 v_Dir;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 far = u_InvViewProj * vec4(p, 1.0, 1.0);
  vec4 near = u_InvViewProj * vec4(p, -1.0, 1.0);
  v_Dir = far.xyz / far.w - near.xyz / near.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Stars() cuts space into cells and lights those whose hash reaches the threshold: _StarDensity 1
// gives 0.97, about 3% of cells. At density 0 the threshold is 1, which the hash stays below, so
// the function returns before dividing by zero. A star's centre lies between 0.3 and 0.7 of its
// cell and its radius is 0.18, so it never crosses a cell border and neighbours need no look-up.
const char* kSkyFragment = R"(#version 330 core
in vec3 v_Dir;
out vec4 o_Color;
uniform float _Exposure;
uniform vec4 _Tint;
uniform vec4 _NebulaColor;
uniform vec4 _NebulaColor2;
uniform float _StarDensity;
float Hash(vec3 p) {
  p = fract(p * 0.3183099 + vec3(0.71, 0.113, 0.419));
  p *= 17.0;
  return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
float Noise(vec3 x) {
  vec3 i = floor(x);
  vec3 f = fract(x);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(mix(Hash(i), Hash(i + vec3(1, 0, 0)), f.x), mix(Hash(i + vec3(0, 1, 0)), Hash(i + vec3(1, 1, 0)), f.x), f.y),
             mix(mix(Hash(i + vec3(0, 0, 1)), Hash(i + vec3(1, 0, 1)), f.x), mix(Hash(i + vec3(0, 1, 1)), Hash(i + vec3(1, 1, 1)), f.x), f.y),
             f.z);
}
float Fbm(vec3 p) {
  float a = 0.5, s = 0.0;
  for (int i = 0; i < 5; ++i) {
    s += a * Noise(p);
    p *= 2.03;
    a *= 0.5;
  }
  return s;
}
float Stars(vec3 d, float scale, float threshold) {
  vec3 p = d * scale;
  vec3 c = floor(p);
  float h = Hash(c);
  if (h < threshold) return 0.0;
  vec3 centre = c + 0.3 + 0.4 * vec3(Hash(c + 1.7), Hash(c + 3.1), Hash(c + 5.3));
  float b = (h - threshold) / (1.0 - threshold);
  return (0.3 + 0.7 * b) * (1.0 - smoothstep(0.0, 0.18, length(p - centre)));
}
void main() {
  vec3 d = normalize(v_Dir);
  float t = 1.0 - 0.03 * _StarDensity;
  float s = Stars(d, 160.0, t) + 0.6 * Stars(d, 320.0, t);
  float n = Fbm(d * 2.5);
  float n2 = Fbm(d * 4.0 + vec3(7.0));
  vec3 neb = _NebulaColor.rgb * smoothstep(0.45, 0.85, n) + _NebulaColor2.rgb * smoothstep(0.5, 0.9, n2) * 0.7;
  vec3 c = (neb * 0.6 + vec3(s)) * _Tint.rgb * 2.0 * _Exposure;
  o_Color = vec4(c, 1.0);
}
)";

// Fills in what all the shaders share. The caller sets lit, grabsScene and the remaining defaults
// on the result, then registers it.
std::shared_ptr<Shader> Make(const char* name, const std::string& vs, const std::string& fs, int queue, BlendMode blend,
                             CullMode cull, bool zWrite) {
  auto s = std::make_shared<Shader>();
  s->name = name;
  s->vertexSource = vs;
  s->fragmentSource = fs;
  s->renderQueue = queue;
  s->blend = blend;
  s->cull = cull;
  s->zWrite = zWrite;
  s->defaults.SetTexture("_MainTex", nullptr);
  return s;
}

}  // namespace

const std::vector<std::string>& BuiltinShaders::Names() {
  // Reading the list registers nothing.
  static const std::vector<std::string> names = {
      "Standard",           "FX/Build Reveal",         "Unlit/Texture", "Unlit/Color",      "Unlit/Transparent",
      "Unlit/Line",         "Particles/Additive",      "Particles/Alpha Blended", "FX/Forcefield",
      "FX/Hull Marks",      "FX/Refraction",      "Skybox/Starfield",   "Hidden/Missing"};
  return names;
}

// Both strings begin with #version, so additions go after them.
std::string BuiltinShaders::MeshVertex() { return kMeshVertex; }
std::string BuiltinShaders::FragmentHead() { return kFragmentHead; }

void BuiltinShaders::EnsureRegistered() {
  static bool done = false;
  if (done) return;
  // Set before the work, so a nested call returns at once. The flag is a plain bool: the first
  // call must not run on two threads together.
  done = true;
  const std::string head = kFragmentHead;

  auto standard = Make("Standard", kMeshVertex, head + kLighting + kStandardBody, RenderQueue::Geometry,
                       BlendMode::Opaque, CullMode::Back, true);
  // Goes with kLighting in the source, which reads the ambient, directional and point light
  // uniforms.
  standard->lit = true;
  standard->defaults.SetColor("_Color", Color::white());
  standard->defaults.SetColor("_EmissionColor", Color::black());
  standard->defaults.SetFloat("_Glossiness", 0.5f);
  Shader::Register(standard);

  // A revealed hull keeps its hit marks.
  std::string revealFs = head + "#define REVEAL\n#define MARKS\n" + kLighting + HullMarksShader::Glsl() + kStandardBody;
  // The defines stand ahead of the code that tests them, and the marks code ahead of the body that
  // calls it. Culling is off because a hull cut open shows its inside.
  auto reveal = Make("FX/Build Reveal", kMeshVertex, revealFs, RenderQueue::Geometry, BlendMode::Opaque,
                     CullMode::Off, true);
  reveal->lit = true;
  reveal->defaults.SetColor("_Color", Color::white());
  reveal->defaults.SetColor("_EmissionColor", Color::black());
  reveal->defaults.SetFloat("_Glossiness", 0.5f);
  reveal->defaults.SetVector("_Center", {0, 0, 0, 0});
  // So large that nothing is cut and the glowing edge lies out of sight until a material sets its
  // own distance.
  reveal->defaults.SetFloat("_Distance", 1e9f);
  reveal->defaults.SetColor("_EdgeColor", {0.3f, 0.8f, 1.0f, 1});
  reveal->defaults.SetFloat("_EdgeWidth", 1.0f);
  HullMarksShader::DefaultMarks(reveal->defaults);
  Shader::Register(reveal);
  // Registers the one name in Names() that has no Make call here; the source pieces are passed
  // unjoined.
  HullMarksShader::Register(kMeshVertex, kFragmentHead, kLighting, kStandardBody);

  // Both names get the same source, so "Unlit/Color" samples _MainTex too.
  for (const char* n : {"Unlit/Texture", "Unlit/Color"}) {
    auto u = Make(n, kMeshVertex, head + kUnlitBody, RenderQueue::Geometry, BlendMode::Opaque, CullMode::Back, true);
    u->defaults.SetColor("_Color", Color::white());
    u->defaults.SetFloat("_Alpha", 1.0f);
    Shader::Register(u);
  }
  // Depth is not written, so this surface cannot hide things behind it that are drawn later.
  auto transparent = Make("Unlit/Transparent", kMeshVertex, head + kUnlitBody, RenderQueue::Transparent,
                          BlendMode::Alpha, CullMode::Back, false);
  transparent->defaults.SetColor("_Color", Color::white());
  transparent->defaults.SetFloat("_Alpha", 1.0f);
  Shader::Register(transparent);

  auto line = Make("Unlit/Line", kMeshVertex, head + kUnlitBody, RenderQueue::Transparent, BlendMode::Alpha,
                   CullMode::Off, false);
  line->defaults.SetColor("_Color", Color::white());
  line->defaults.SetFloat("_Alpha", 1.0f);
  Shader::Register(line);

  // The pair differs in blend mode only.
  for (auto [n, blend] : {std::pair{"Particles/Additive", BlendMode::Additive},
                          std::pair{"Particles/Alpha Blended", BlendMode::Alpha}}) {
    auto p = Make(n, kMeshVertex, head + kParticleBody, RenderQueue::Transparent, blend, CullMode::Off, false);
    // Neutral, since the shader doubles it: 2 × 0.5 = 1, for alpha as well.
    p->defaults.SetColor("_TintColor", {0.5f, 0.5f, 0.5f, 0.5f});
    p->defaults.SetFloat("_Alpha", 1.0f);
    Shader::Register(p);
  }

  // Back faces are culled so that the far side of the shell does not add its glow to the near
  // side.
  auto field = Make("FX/Forcefield", kMeshVertex, head + kForcefieldBody, RenderQueue::Transparent,
                    BlendMode::Additive, CullMode::Back, false);
  field->defaults.SetColor("_Color", {0.15f, 0.45f, 1.0f, 0.08f});
  field->defaults.SetColor("_RippleColor", {0.5f, 0.85f, 1.0f, 1.0f});
  field->defaults.SetFloat("_RimPower", 3.0f);
  field->defaults.SetFloat("_RippleWidth", 0.12f);
  field->defaults.SetFloat("_RippleSpread", 0.6f);
  // The count must match the _Pos_ uniforms that kForcefieldBody declares and sums.
  for (int i = 0; i < 6; ++i) field->defaults.SetVector("_Pos_" + std::to_string(i), {0, 0, 0, 0});
  Shader::Register(field);

  // Opaque although it is in the transparent queue: the shader's output already contains the
  // picture behind, and blending would mix that in twice.
  auto refraction = Make("FX/Refraction", kMeshVertex, head + kRefractionBody, RenderQueue::Transparent,
                         BlendMode::Opaque, CullMode::Off, false);
  // Goes with u_GrabTexture and u_GrabRect, which the body reads.
  refraction->grabsScene = true;
  // With no bend here and a tint alpha of 0 below, the picture behind shows unchanged by default.
  refraction->defaults.SetFloat("_RefractionFactor", 0);
  refraction->defaults.SetColor("_Color", Color(1, 1, 1, 0));
  Shader::Register(refraction);

  auto sky = Make("Skybox/Starfield", kSkyVertex, kSkyFragment, RenderQueue::Background, BlendMode::Opaque,
                  CullMode::Off, false);
  sky->defaults.SetFloat("_Exposure", 1.0f);
  // Neutral, as the sky shader doubles the tint.
  sky->defaults.SetColor("_Tint", {0.5f, 0.5f, 0.5f, 1});
  sky->defaults.SetColor("_NebulaColor", {0.35f, 0.15f, 0.55f, 1});
  sky->defaults.SetColor("_NebulaColor2", {0.1f, 0.3f, 0.6f, 1});
  sky->defaults.SetFloat("_StarDensity", 1.0f);
  Shader::Register(sky);

  Shader::Register(Make("Hidden/Missing", kMeshVertex, head + kMissingBody, RenderQueue::Geometry, BlendMode::Opaque,
                        CullMode::Off, true));
}

}  // namespace eng
