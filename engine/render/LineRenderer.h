// A polyline drawn as a ribbon that turns to face the camera, with a width and a colour blended from
// start to end along its length. Points are in world space, or in the object's space when
// useWorldSpace is off. Without a material it draws with the engine's "Unlit/Line" material.
//
// Texture u runs 0 → 1 along the whole line (Stretch) or 1 per scene unit (Tile);
// v runs across it. Material offset and scale apply on top, which is how scrolling beams are made.
#pragma once
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Renderer.h"

namespace eng {

enum class LineTextureMode { Stretch, Tile };

class LineRenderer : public Renderer {
  ENG_COMPONENT(LineRenderer)
 public:
  std::vector<Vector3> positions;
  float startWidth = 1.0f;   // scene units
  float endWidth = 1.0f;
  float widthMultiplier = 1.0f;
  Color startColor = Color::white();
  Color endColor = Color::white();
  bool useWorldSpace = true;
  bool loop = false;
  LineTextureMode textureMode = LineTextureMode::Stretch;

  int positionCount() const { return (int)positions.size(); }
  // Growing keeps the points there and adds points at the origin.
  void set_positionCount(int n) { positions.resize(n < 0 ? 0 : n); }
  void SetPosition(int index, const Vector3& p);
  Vector3 GetPosition(int index) const;
  void SetPositions(const std::vector<Vector3>& p) { positions = p; }
  void SetWidth(float start, float end) { startWidth = start; endWidth = end; }
  void SetColors(const Color& start, const Color& end) { startColor = start; endColor = end; }

  // The points in world space.
  std::vector<Vector3> WorldPositions() const;
  Bounds bounds() const override;
  void BuildGeometry(const Vector3& cameraPosition, const Vector3& cameraUp, DynamicGeometry& out) const override;

  // A camera-facing ribbon through world points (trails use it too).
  static void BuildRibbon(const std::vector<Vector3>& points, float startWidth, float endWidth, const Color& startColor,
                          const Color& endColor, LineTextureMode mode, const Vector3& cameraPosition,
                          const Vector3& cameraUp, DynamicGeometry& out);
};

}  // namespace eng
