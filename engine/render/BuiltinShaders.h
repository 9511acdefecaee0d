// The shaders the engine brings (GLSL 330 core), registered with Shader on first look-up:
//   "Standard"               lit (directional and point lights, ambient), _Color, _MainTex, _EmissionColor, _Glossiness
//   "Unlit/Texture", "Unlit/Color"   _Color × _MainTex × vertex colour, opaque
//   "Unlit/Transparent"      the same alpha-blended, times _Alpha
//   "Unlit/Line"             line ribbons: alpha-blended, both sides, _Color × _MainTex × vertex colour
//   "Particles/Additive"     2 × _TintColor × _MainTex × vertex colour, added; times _Alpha
//   "Particles/Alpha Blended" the same, alpha-blended
//   "FX/Forcefield"          shield shell: fresnel rim and up to six ripples "_Pos_0".."_Pos_5"
//                            (xyz a point in the mesh's own space, w the ripple's strength 1 → 0)
//   "FX/Build Reveal"        Standard cut off beyond "_Distance" of the world point "_Center", glowing edge;
//                            draws hit marks as "FX/Hull Marks" does
//   "FX/Hull Marks"          Standard with up to 200 hit marks ("_Points", "_Data", "_PointsCount"; HullMarksShader.h)
//   "FX/Refraction"          the picture behind bent by the surface's slant × "_RefractionFactor",
//                            rippling along the mesh's v; tinted by "_Color" (a = how much)
//   "Skybox/Starfield"       procedural stars and nebula, "_Exposure", "_Tint"
//   "Hidden/Missing"         magenta, for anything that could not be found
#pragma once
#include <string>
#include <vector>

namespace eng {

class BuiltinShaders {
 public:
  static void EnsureRegistered();
  static const std::vector<std::string>& Names();
  // What a content shader's fragment source is built on.
  static std::string MeshVertex();
  static std::string FragmentHead();
};

}  // namespace eng
