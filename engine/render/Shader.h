// A shader as materials name it ("Standard", "Unlit/Texture", "Particles/Additive", ...): GLSL 330
// sources, the fixed state it draws with (blend, depth, culling, queue) and the defaults a material
// without a value reads. Built-ins are registered on first use (BuiltinShaders); Find looks one up by
// name. The GL program is compiled by the renderer the first time the shader draws.
//
// Content shaders: a name no built-in takes is looked up as <content>/resources/shaders/<name>.json:
//   {"queue": 3000, "blend": "Opaque" | "Alpha" | "Additive", "cull": "Back" | "Front" | "Off",
//    "zWrite": true, "zTest": true, "lit": false, "grabsScene": false,
//    "floats": {...}, "colors": {...}, "fragment": "<GLSL: uniforms and main()>"}
// The fragment source follows the built-ins' head (v_WorldPos, v_LocalPos, v_Normal, v_UV, v_Color,
// o_Color, u_CameraPos, u_Time) and runs on their mesh vertex stage; floats and colors are defaults.
//
// Property ids: PropertyToID gives a small number per name, for game code that keeps ids instead of
// names; ids and names are interchangeable everywhere.
//
// Uniforms named like material properties ("_Color", "_MainTex", "_MainTex_ST" for a texture's scale
// and offset) are filled from the material; engine values use a "u_" prefix (see GlRenderer).
#pragma once
#include <memory>
#include <string>

#include "engine/render/GpuResource.h"
#include "engine/render/PropertyBag.h"
#include "engine/scene/TypeInfo.h"

namespace eng {

enum class BlendMode { Opaque, Alpha, Additive };
enum class CullMode { Back, Front, Off };

// Render queues: lower draws first; from Transparent on, objects are sorted back to front.
struct RenderQueue {
  static constexpr int Background = 1000;
  static constexpr int Geometry = 2000;
  static constexpr int AlphaTest = 2450;
  static constexpr int Transparent = 3000;
  static constexpr int Overlay = 4000;
};

class Shader : public Asset {
 public:
  static const char* AssetTypeName() { return "Shader"; }
  std::string name;
  std::string vertexSource;
  std::string fragmentSource;
  int renderQueue = RenderQueue::Geometry;
  BlendMode blend = BlendMode::Opaque;
  CullMode cull = CullMode::Back;
  bool zWrite = true;
  bool zTest = true;
  bool lit = false;        // takes the scene's lights
  // Samples u_GrabTexture, the camera's picture as drawn before the first such item of the pass
  // (u_GrabRect: its viewport's x, y, width and height in pixels).
  bool grabsScene = false;
  PropertyBag defaults;

  bool transparent() const { return renderQueue >= RenderQueue::AlphaTest + 50; }
  mutable std::unique_ptr<GpuResource> gpu;  // the linked program

  // A registered shader, a content shader (below), or null (reported once per name).
  static std::shared_ptr<Shader> Find(const std::string& name);
  static void Register(std::shared_ptr<Shader> shader);
  static int PropertyToID(const std::string& name);
  static const std::string& IDToName(int id);
};

}  // namespace eng
