// Base of everything the renderer draws: a list of materials, the object's layer (which cameras see it,
// through their culling masks), bounds in world space for culling and sorting, and a sorting order
// among transparent objects. MeshRenderer draws a mesh; LineRenderer and ParticleSystem build their
// triangles each time a camera draws them (BuildGeometry), facing that camera.
//
// sharedMaterial()/sharedMaterials are shared with every renderer that uses them; material() first
// replaces slot 0 by a copy owned by this renderer (once) and returns it, so game code that sets
// values on it changes this object alone.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Bounds.h"
#include "engine/scene/Component.h"

namespace eng {

class Material;
class Mesh;

struct DynamicVertex {
  Vector3 position;  // world space
  Vector2 uv;
  Color color;
};

struct DynamicGeometry {
  std::vector<DynamicVertex> vertices;
  std::vector<uint32_t> indices;
  void Clear() {
    vertices.clear();
    indices.clear();
  }
};

class Renderer : public Component {
  ENG_COMPONENT(Renderer)
 public:
  Renderer();
  ~Renderer() override;

  std::vector<std::shared_ptr<Material>> sharedMaterials;  // "materials"
  int sortingOrder = 0;  // among transparent objects at the same queue: higher draws later (on top)

  std::shared_ptr<Material> sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials[0]; }
  void set_sharedMaterial(std::shared_ptr<Material> m);
  // This renderer's own copy of slot 0 (made on first call; null when there is no material).
  std::shared_ptr<Material> material();
  void set_material(std::shared_ptr<Material> m) { set_sharedMaterial(std::move(m)); }
  // Own copies of every slot.
  std::vector<std::shared_ptr<Material>> materials();

  int layer() const;
  // Renderers that have woken (never templates, nor copies not yet in the scene), in creation order:
  // what the render list looks through each frame. A subclass that overrides Awake calls this one.
  static const std::vector<Renderer*>& woken();
  void Awake() override;
  // World-space bounds; empty (zero extents at the object's position) when there is nothing to draw.
  virtual Bounds bounds() const;
  // What a MeshRenderer draws; null for renderers that build their geometry per camera.
  virtual const Mesh* meshForDraw() const { return nullptr; }
  // Triangles in world space facing a camera at `cameraPosition` whose up is `cameraUp`.
  virtual void BuildGeometry(const Vector3& cameraPosition, const Vector3& cameraUp, DynamicGeometry& out) const;

 private:
  std::vector<const Material*> ownCopies_;
  uint64_t order_ = 0;  // creation order
  bool inWoken_ = false;
};

}  // namespace eng
