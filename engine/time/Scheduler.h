// Runs the delayed calls and the routines of every MonoBehaviour. The app calls RunFixedStep after
// each physics step's FixedUpdate, and RunFrame after Update (delayed calls first, then routines).
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace eng {

class Component;

class Scheduler {
 public:
  static void AddInvoke(Component* owner, const std::string& name, float delay, float rate,
                        std::function<void()> fn);
  static void CancelInvoke(const Component* owner, const std::string* name);
  static bool IsInvoking(const Component* owner, const std::string* name);

  static Coroutine Start(Component* owner, Routine routine);
  static void Stop(const Component* owner, uint64_t id);
  static void StopAll(const Component* owner);

  static void RunFixedStep();
  static void RunFrame();
  static void Clear();
  static size_t routineCount();
  static size_t invokeCount();
  // Counts fixed steps so NextFixedStep knows when one has passed.
  static int fixedStepCount();
};

}  // namespace eng
