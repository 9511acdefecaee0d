// Hit marks on a ship's hull: a ring of 200 slots, each a hit point in the ship's local space with
// its radius, and its dirt, heat, burn and clip. Every hit writes one slot and pushes both arrays to
// the hull's materials ("_Points", "_Data", "_PointsCount"); heat and burn cool off in passes every
// _DecayTickRate seconds while any slot is still warm, dirt and clip stay until Clear (a repair).
//
// The arrays are fixed and allocated once; "_PointsCount" is the next slot, so it reads 0 again
// after every 200th hit although all 200 slots hold marks. A body without a renderer, or a material
// that cannot draw marks (it lacks "_Points", "_Data" or "_PointsCount"), is named once when the
// component wakes and left out: the marks are still recorded, only not drawn there.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/time/MonoBehaviour.h"

class ShipShaderDirt : public eng::MonoBehaviour {
  ENG_COMPONENT(ShipShaderDirt)
 public:
  static constexpr int kSlots = 200;

  std::array<eng::Vector4, kSlots> _points{};  // (local hit point, 1 - hit radius)
  std::array<eng::Vector4, kSlots> _data{};    // (dirt, heat, burn, clip)
  int _counter = 0;                            // the next slot
  eng::Ref<eng::Renderer> _renderer;
  std::vector<std::shared_ptr<eng::Material>> _cachedMaterials;
  bool _dataDirty = false;  // a decay is in progress
  float _DecayTickRate = 0.25f;
  float _DecayPerTick = 1;

  void Awake() override;

  void ShipBeBulletHit(eng::Vector3 point, float hitRadius, float dirt, float burn, float heat, float clip);
  void AddPoint(eng::Vector3 point, float hitRadius, float dirt, float burn, float heat, float clip);
  void MaterialUpdateArrays(int points);
  void Clear();
  // The cooling routine: a pass, then another every `delay` seconds while anything is still warm.
  eng::Routine SetBeBulletHitDirtData(float delay);

 private:
  void PushData();
  // The slots a hit has warmed since they were last found cold: a cooling pass looks at these alone.
  std::array<uint64_t, (kSlots + 63) / 64> warm_{};
};
