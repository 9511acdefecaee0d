/*
 * Keeps the table of 32 layer names, translates between names and numbers, and builds bit masks
 * from names. SetLayerName and ResetNames both raise the version, which tells callers to look up
 * any number they kept.
 */
#include "engine/scene/Layers.h"

#include <array>

namespace eng {

namespace {
std::array<std::string, 32>& names() {
  static std::array<std::string, 32> n = [] {
    std::array<std::string, 32> a;
    a[0] = "Default";
    a[1] = "TransparentFX";
    a[2] = "Ignore Raycast";
    a[4] = "Water";
    a[5] = "UI";
    return a;
  }();
  return n;
}
uint64_t version = 0;
}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
  // Unnamed layers hold empty strings, so without this test an empty name would match the first of
  // them, layer 3 in the built-in set.
  if (name.empty()) return -1;
  auto& n = names();
  for (int i = 0; i < 32; ++i)
    if (n[i] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) { return layer >= 0 && layer < 32 ? names()[layer] : std::string(); }

int LayerMask::GetMask(std::initializer_list<std::string> list) {
  int mask = 0;
  for (auto& s : list) {
    int l = NameToLayer(s);
    // Unknown names add no bit. With the built-in names, {"Water", "UI"} gives 16 | 32 = 48.
    if (l >= 0) mask |= 1 << l;
  }
  return mask;
}

void LayerMask::SetLayerName(int layer, const std::string& name) {
  if (layer >= 0 && layer < 32) names()[layer] = name;
  ++version;
}

void LayerMask::ResetNames() {
  auto& n = names();
  for (auto& s : n) s.clear();
  n[0] = "Default";
  n[1] = "TransparentFX";
  n[2] = "Ignore Raycast";
  n[4] = "Water";
  n[5] = "UI";
  ++version;
}

uint64_t LayerMask::namesVersion() { return version; }

}  // namespace eng
