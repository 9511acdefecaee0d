/*
 * Builds the hit-mark shader by splicing its own GLSL into source parts handed in by the caller.
 * The mark uniforms get their defaults from a separate method, so another shader that includes the
 * same GLSL can share them.
 */
#include "engine/render/HullMarksShader.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Shader.h"

namespace eng {

// Overlapping marks combine by max, not by sum, so repeated hits in one place don't build up. Heat
// uses the falloff squared and so fades faster towards the rim than dirt or burn. With _Points.w =
// 0.75 the radius is 0.25, and _Data.w = 0.5 keeps full strength out to 0.125.
const char* HullMarksShader::Glsl() {
  return R"(
uniform mat4 u_Model;
uniform vec4 _Points[200];
uniform vec4 _Data[200];
uniform int _PointsCount;
uniform vec4 _HeatColor;
uniform vec4 _BurnColor;
void Marks(inout vec3 albedo, inout vec3 glow) {
  int n = clamp(_PointsCount, 0, 200);
  if (n < 200) {
    vec4 next = _Data[n];
    if (next.x + next.y + next.z > 0.0) n = 200;
  }
  float dirt = 0.0, heat = 0.0, burn = 0.0;
  for (int i = 0; i < n; ++i) {
    vec4 d = _Data[i];
    if (d.x + d.y + d.z <= 0.0) continue;
    vec4 p = _Points[i];
    float radius = max(1.0 - p.w, 1e-3);
    float dist = distance(v_WorldPos, (u_Model * vec4(p.xyz, 1.0)).xyz);
    if (dist >= radius) continue;
    float f = 1.0 - smoothstep(clamp(d.w, 0.0, 0.99) * radius, radius, dist);
    dirt = max(dirt, d.x * f);
    burn = max(burn, d.z * f);
    heat = max(heat, d.y * f * f);
  }
  albedo *= 1.0 - 0.85 * clamp(dirt, 0.0, 1.0);
  glow += _BurnColor.rgb * clamp(burn, 0.0, 1.0) + _HeatColor.rgb * clamp(heat, 0.0, 1.0);
}
)";
}

void HullMarksShader::Register(const char* vertexSource, const char* fragmentHead, const char* lighting,
                               const char* standardBody) {
  auto s = std::make_shared<Shader>();
  s->name = "FX/Hull Marks";
  s->vertexSource = vertexSource;
  // The order matters: the marks GLSL reads v_WorldPos without declaring it, so an earlier part
  // must, and Marks() has to stand before the body that calls it.
  s->fragmentSource = std::string(fragmentHead) + "#define MARKS\n" + lighting + Glsl() + standardBody;
  s->renderQueue = RenderQueue::Geometry;
  s->lit = true;
  s->defaults.SetTexture("_MainTex", nullptr);
  s->defaults.SetColor("_Color", Color::white());
  s->defaults.SetColor("_EmissionColor", Color::black());
  s->defaults.SetFloat("_Glossiness", 0.5f);
  DefaultMarks(s->defaults);
  Shader::Register(s);
}

void HullMarksShader::DefaultMarks(PropertyBag& defaults) {
  // Both arrays are filled to full length. kSlots is repeated as a literal 200 throughout Glsl(),
  // so change them together.
  defaults.SetVectorArray("_Points", std::vector<Vector4>(kSlots));
  defaults.SetVectorArray("_Data", std::vector<Vector4>(kSlots));
  defaults.SetFloat("_PointsCount", 0);
  defaults.SetColor("_HeatColor", {1.4f, 0.55f, 0.15f, 1});
  defaults.SetColor("_BurnColor", {0.45f, 0.08f, 0.02f, 1});
}

}  // namespace eng
