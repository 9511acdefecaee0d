/*
 * Gives components timed calls and coroutines by handing each request to Scheduler with the
 * component itself as owner. The calls by method name are checked against the type's registered
 * methods first, so an unknown name is logged and nothing is scheduled.
 */
#include "engine/time/MonoBehaviour.h"

#include "engine/log/Log.h"
#include "engine/time/Scheduler.h"

namespace eng {

ENG_REGISTER(MonoBehaviour, Component) {}

void MonoBehaviour::Invoke(const std::string& method, float delay) {
  if (!GetType().FindMethod(method)) {
    Log::Error(Format("Invoke: %s has no method '%s' registered", GetType().name.c_str(), method.c_str()));
    return;
  }
  Scheduler::AddInvoke(this, method, delay, -1, nullptr);
}

void MonoBehaviour::InvokeRepeating(const std::string& method, float delay, float rate) {
  if (!GetType().FindMethod(method)) {
    Log::Error(Format("InvokeRepeating: %s has no method '%s' registered", GetType().name.c_str(), method.c_str()));
    return;
  }
  // A rate of 0 or less becomes -1, the value Invoke passes for a single call.
  Scheduler::AddInvoke(this, method, delay, rate > 0 ? rate : -1, nullptr);
}

void MonoBehaviour::InvokeCall(const std::string& name, float delay, std::function<void()> fn) {
  // No method look-up here, because the function to run comes with the request.
  Scheduler::AddInvoke(this, name, delay, -1, std::move(fn));
}

// A null name stands for all of this component's invokes.
void MonoBehaviour::CancelInvoke() { Scheduler::CancelInvoke(this, nullptr); }
void MonoBehaviour::CancelInvoke(const std::string& method) { Scheduler::CancelInvoke(this, &method); }
bool MonoBehaviour::IsInvoking(const std::string& method) const { return Scheduler::IsInvoking(this, &method); }
bool MonoBehaviour::IsInvoking() const { return Scheduler::IsInvoking(this, nullptr); }

Coroutine MonoBehaviour::StartCoroutine(Routine routine) { return Scheduler::Start(this, std::move(routine)); }
void MonoBehaviour::StopCoroutine(Coroutine c) { Scheduler::Stop(this, c.id); }
void MonoBehaviour::StopAllCoroutines() { Scheduler::StopAll(this); }

}  // namespace eng
