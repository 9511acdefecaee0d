// Procedural meshes in engine units: a unit cube centred on the origin, a sphere of diameter 1, a
// cylinder and a capsule of height 2 and diameter 1 along y, a cone of height 1 (apex up), a 1×1 quad in
// the xy plane facing -z (towards a camera that looks along +z) and a 10×10 plane in xz facing up.
// Each call makes a new mesh; Mesh::Find shares one per name.
#pragma once
#include <memory>
#include <string>

#include "engine/math/Vector.h"

namespace eng {

class Mesh;

class Primitives {
 public:
  static std::shared_ptr<Mesh> Box(const Vector3& halfExtents);
  static std::shared_ptr<Mesh> Sphere(float radius, int segments = 24, int rings = 16);
  static std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 24);
  static std::shared_ptr<Mesh> Cone(float radius, float height, int segments = 24);
  static std::shared_ptr<Mesh> Capsule(float radius, float height, int segments = 24, int rings = 16);
  static std::shared_ptr<Mesh> Quad(float width, float height);
  static std::shared_ptr<Mesh> Plane(float width, float depth, int subdivisions = 10);
  // The engine's default sizes by name ("Cube", "Sphere", ...); null for any other name.
  static std::shared_ptr<Mesh> ByName(const std::string& name);
};

}  // namespace eng
