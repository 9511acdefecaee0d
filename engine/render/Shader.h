// A shader as materials name it ("Standard", "Unlit/Texture", "Particles/Additive", ...): GLSL 330
// sources, the fixed state it draws with (blend, depth, culling, queue) and the defaults a material
// without a value reads. Built-ins are registered on first use (BuiltinShaders); Find looks one up by
// name. The GL program is compiled by the renderer the first time the shader draws.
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
  PropertyBag defaults;

  bool transparent() const { return renderQueue >= RenderQueue::AlphaTest + 50; }
  mutable std::unique_ptr<GpuResource> gpu;  // the linked program

  // A registered shader, or null (reported once per name).
  static std::shared_ptr<Shader> Find(const std::string& name);
  static void Register(std::shared_ptr<Shader> shader);
  static int PropertyToID(const std::string& name);
  static const std::string& IDToName(int id);
};

}  // namespace eng
