// Every live instance of an engine component type, in creation order, for the renderer's look-ups
// (cameras, lights, renderers) without walking the whole scene each frame. A component adds itself in
// its constructor and removes itself in its destructor; users filter for active, woken, non-template
// objects (see Instances::Live).
//
// The list is never freed: components may die during static destruction, after any ordinary static.
#pragma once
#include <algorithm>
#include <vector>

#include "engine/scene/GameObject.h"

namespace eng {

template <class T>
class Instances {
 public:
  static std::vector<T*>& all() {
    static auto* list = new std::vector<T*>();
    return *list;
  }
  static void Add(T* p) { all().push_back(p); }
  static void Remove(T* p) {
    auto& v = all();
    auto it = std::find(v.begin(), v.end(), p);
    if (it != v.end()) v.erase(it);
  }
  // In the live scene (woken, so never a template or a tree not yet adopted), active and enabled.
  static bool Live(const T* c) {
    return c->awoken() && !c->destroyed() && c->gameObject() && !c->gameObject()->isTemplate() &&
           c->isActiveAndEnabled();
  }
  static std::vector<T*> live() {
    std::vector<T*> out;
    for (T* c : all())
      if (Live(c)) out.push_back(c);
    return out;
  }
};

}  // namespace eng
