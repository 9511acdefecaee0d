/*
 * Records hits in a ring of slots and feeds them to the hull materials that Awake accepted. A hit
 * goes through AddPoint into _points and _data, and MaterialUpdateArrays then sends both arrays. A
 * hit that finds no decay in progress also starts the cooling routine, which lowers heat and burn
 * in _data and pushes that array alone; warm_ tells it which slots to visit.
 */
#include "ships/ShipShaderDirt.h"

#include <algorithm>
#include <limits>

#include "engine/log/Log.h"
#include "engine/time/Time.h"

ENG_REGISTER(ShipShaderDirt, eng::MonoBehaviour) {
  t.field("_DecayTickRate", &ShipShaderDirt::_DecayTickRate).field("_DecayPerTick", &ShipShaderDirt::_DecayPerTick);
}

void ShipShaderDirt::Awake() {
  _renderer = GetComponent<eng::Renderer>();
  eng::Renderer* r = _renderer.get();
  if (!r) {
    eng::Log::Error(eng::Format("ShipShaderDirt on \"%s\": no renderer; its hit marks are not drawn", name().c_str()));
    return;
  }
  // Each ship marks its own hull: its own copies of the materials, not the template's. A material
  // that cannot draw marks is named once here and left out.
  for (const std::shared_ptr<eng::Material>& m : r->materials()) {
    if (!m) continue;
    const char* missing = nullptr;
    for (const char* property : {"_Points", "_Data", "_PointsCount"})
      if (!missing && (m->standIn() || !m->HasProperty(property))) missing = property;
    if (missing) {
      eng::Log::Error(
          eng::Format("ShipShaderDirt on \"%s\": material \"%s\" has no property \"%s\"; no hit marks on it",
                      name().c_str(), m->name.c_str(), missing));
      continue;
    }
    _cachedMaterials.push_back(m);
  }
}

void ShipShaderDirt::ShipBeBulletHit(eng::Vector3 point, float hitRadius, float dirt, float burn, float heat,
                                     float clip) {
  AddPoint(point, hitRadius, dirt, burn, heat, clip);
  // AddPoint writes at _counter, so the counter may move on only after it; from slot 199 it goes
  // back to 0.
  _counter = (_counter + 1) % kSlots;
  MaterialUpdateArrays(_counter);
}

void ShipShaderDirt::AddPoint(eng::Vector3 point, float hitRadius, float dirt, float burn, float heat, float clip) {
  const size_t i = (size_t)std::clamp(_counter, 0, kSlots - 1);
  _points[i] = eng::Vector4(point, 1 - hitRadius);
  // The stored order differs from the arguments: heat goes to y and burn to z, the two values the
  // cooling pass lowers.
  _data[i] = eng::Vector4(dirt, heat, burn, clip);
  // Slot 130, for example, is bit 2 of word 2.
  warm_[i / 64] |= uint64_t{1} << (i % 64);
  // The routine already under way picks up the new bit on its next pass, so no second one is
  // started here.
  if (_dataDirty) return;
  _dataDirty = true;
  StartCoroutine(SetBeBulletHitDirtData(_DecayTickRate));
}

void ShipShaderDirt::MaterialUpdateArrays(int points) {
  for (const auto& m : _cachedMaterials) {
    if (!m) continue;
    m->SetVectorArray("_Points", _points.data(), _points.size());
    m->SetVectorArray("_Data", _data.data(), _data.size());
    m->SetInt("_PointsCount", points);
  }
}

void ShipShaderDirt::PushData() {
  for (const auto& m : _cachedMaterials)
    if (m) m->SetVectorArray("_Data", _data.data(), _data.size());
}

// _counter stays where it is, so the next hit carries on round the ring; a cooling pass after this
// finds nothing warm.
void ShipShaderDirt::Clear() {
  _points.fill(eng::Vector4());
  _data.fill(eng::Vector4());
  warm_.fill(0);
  for (const auto& m : _cachedMaterials) {
    if (!m) continue;
    m->SetVectorArray("_Points", _points.data(), _points.size());
    m->SetVectorArray("_Data", _data.data(), _data.size());
  }
}

eng::Routine ShipShaderDirt::SetBeBulletHitDirtData(float delay) {
  constexpr float kTiny = std::numeric_limits<float>::denorm_min();
  for (;;) {
    if (!_dataDirty) {
      co_await eng::NextFrame{};
      co_return;
    }
    bool changed = false;
    const float cool = eng::Time::deltaTime * _DecayPerTick;
    // Each slot cools on its own, so the order they are visited in changes nothing.
    for (size_t w = 0; w < warm_.size(); ++w) {
      // bits is a copy that loses its lowest set bit each turn, so clearing the same bit in warm_
      // does not disturb the loop.
      for (uint64_t bits = warm_[w]; bits; bits &= bits - 1) {
        eng::Vector4& d = _data[w * 64 + (size_t)__builtin_ctzll(bits)];
        if (d.y < kTiny && d.z < kTiny) {
          // A slot is dropped one pass after it reached 0, so its zeros have been pushed to the
          // materials by then.
          warm_[w] &= ~(bits & -bits);
          continue;
        }
        d.y = std::max(0.0f, d.y - cool);
        d.z = std::max(0.0f, d.z - cool);
        changed = true;
      }
    }
    if (changed) {
      PushData();
      co_await eng::WaitSeconds{delay};
      continue;
    }
    _dataDirty = false;
    co_await eng::NextFrame{};
    co_await eng::WaitSeconds{delay};
  }
}
