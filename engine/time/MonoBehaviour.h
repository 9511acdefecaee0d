// The base of the game's components: a Component that can schedule delayed calls of its
// registered methods by name (Invoke, InvokeRepeating, CancelInvoke) and run timed routines.
// Delayed calls keep running while the object is inactive and end with the component; routines
// end when the component is destroyed or its object deactivated.
#pragma once
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace eng {

class MonoBehaviour : public Component {
  ENG_COMPONENT(MonoBehaviour)
 public:
  // `method` must be registered with t.method(...) in the type's Reflect.
  void Invoke(const std::string& method, float delay);
  void InvokeRepeating(const std::string& method, float delay, float rate);
  // A delayed call of a function under a name, cancelled by that name like a method.
  void InvokeCall(const std::string& name, float delay, std::function<void()> fn);
  void CancelInvoke();
  void CancelInvoke(const std::string& method);
  bool IsInvoking(const std::string& method) const;
  bool IsInvoking() const;

  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(Coroutine c);
  void StopAllCoroutines();

  void OnDestroy() override {}
};

}  // namespace eng
