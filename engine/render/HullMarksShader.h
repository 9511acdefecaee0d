// Hit marks on a lit surface: up to 200 marks, each a point with a radius and four strengths,
// drawn by "FX/Hull Marks" (Standard plus marks) and by "FX/Build Reveal".
//
//   "_Points"      vec4[200]: xyz a point in the drawn mesh's own space, w = 1 − the mark's radius,
//                  the radius in world units (so the mark keeps its size on a scaled mesh)
//   "_Data"        vec4[200]: x dirt (darkens), y heat (glows hot), z burn (glows dark red),
//                  w the part of the radius drawn at full strength (0 a soft spot, 0.9 a hard disc)
//   "_PointsCount" int: the slot the next mark goes to. Slots below it are drawn; once the slot it
//                  names holds a mark too (the ring has wrapped), all 200 are.
// A slot whose dirt, heat and burn are all 0 draws nothing, so an unmarked surface costs one test.
#pragma once

#include "engine/render/PropertyBag.h"

namespace eng {

class HullMarksShader {
 public:
  static constexpr int kSlots = 200;
  // The GLSL of the marks: uniforms and `void Marks(inout vec3 albedo, inout vec3 glow)`.
  static const char* Glsl();
  // Registers "FX/Hull Marks" from the parts of the Standard shader, with MARKS defined.
  static void Register(const char* vertexSource, const char* fragmentHead, const char* lighting,
                       const char* standardBody);
  // The marks' defaults (no marks), for every shader that draws them.
  static void DefaultMarks(PropertyBag& defaults);
};

}  // namespace eng
