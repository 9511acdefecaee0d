// 32 named layers and layer masks. Layer names come from content (the project settings) and are
// looked up by name; an unknown name is -1, as game code expects.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

namespace eng {

class LayerMask {
 public:
  static int NameToLayer(const std::string& name);
  static std::string LayerToName(int layer);
  static int GetMask(std::initializer_list<std::string> names);
  static int GetMask(const std::string& name) { return GetMask({name}); }
  static void SetLayerName(int layer, const std::string& name);
  static void ResetNames();  // the engine's built-in names only
  // Changes whenever a name does, so that a number looked up by name can be kept until then.
  static uint64_t namesVersion();
  static constexpr int AllLayers = -1;
};

}  // namespace eng
