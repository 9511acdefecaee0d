// How the game names a fault in authored content: the file, the object by its names from the root
// down, the component and the field, so the editor knows where to look.
#pragma once
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace content_fault {

// "Solar/HostileStation (1)/body": the object's names from its root down; "(none)" for no object.
inline std::string PathOf(const eng::GameObject* ob) {
  if (!ob) return "(none)";
  std::string path = ob->name;
  for (const eng::Transform* t = ob->transform()->parent(); t; t = t->parent()) path = t->gameObject()->name + "/" + path;
  return path;
}

// `file: object "path", component C, field "f": what`.
inline std::string Fault(const std::string& file, const eng::GameObject* ob, const char* component,
                         const std::string& field, const std::string& what) {
  return file + ": object \"" + PathOf(ob) + "\", component " + component + ", field \"" + field + "\": " + what;
}

}  // namespace content_fault
