/*
 * Awake tests the object's name against the shared static list, and Start later marks the object
 * persistent and records that name.
 */
#include "core/DoNotDestroyOnLoad_perName.h"

#include <algorithm>

#include "engine/scene/World.h"

std::vector<std::string> DoNotDestroyOnLoad_perName::list;

ENG_REGISTER(DoNotDestroyOnLoad_perName, eng::MonoBehaviour) {}

namespace {
bool Registered(const std::string& name) {
  const auto& l = DoNotDestroyOnLoad_perName::list;
  return std::find(l.begin(), l.end(), name) != l.end();
}
}  // namespace

void DoNotDestroyOnLoad_perName::Awake() {
  if (Registered(gameObject()->name)) eng::World::DestroyImmediate(gameObject());
}

void DoNotDestroyOnLoad_perName::Start() {
  eng::World::DontDestroyOnLoad(gameObject());
  // Same-named objects that woke together both reach here; this check keeps the name listed once.
  if (!Registered(gameObject()->name)) list.push_back(gameObject()->name);
}
