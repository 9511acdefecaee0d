/*
 * Records what a routine awaits in its promise's WaitState, which the Scheduler tests before
 * resuming it. Time waits are stored as absolute deadlines, while frame and fixed-step waits store
 * the current count and end once it has moved on. Each overload clears the previous wait first,
 * dropping any old predicate.
 */
#include "engine/time/Routine.h"

#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"

namespace eng {

using P = Routine::promise_type;

Routine::Awaiter P::await_transform(WaitSeconds w) {
  wait = {};
  wait.kind = WaitKind::Seconds;
  wait.until = Time::time + w.seconds;
  return {};
}
Routine::Awaiter P::await_transform(WaitSecondsRealtime w) {
  wait = {};
  wait.kind = WaitKind::Realtime;
  wait.until = Time::unscaledTime + w.seconds;
  return {};
}
Routine::Awaiter P::await_transform(NextFrame) {
  wait = {};
  wait.kind = WaitKind::Frame;
  wait.frame = Time::frameCount;
  return {};
}
Routine::Awaiter P::await_transform(NextFixedStep) {
  wait = {};
  wait.kind = WaitKind::FixedStep;
  wait.fixedStep = Scheduler::fixedStepCount();
  return {};
}
Routine::Awaiter P::await_transform(WaitUntil w) {
  wait = {};
  wait.kind = WaitKind::Until;
  wait.predicate = std::move(w.predicate);
  return {};
}
Routine::Awaiter P::await_transform(WaitWhile w) {
  wait = {};
  wait.kind = WaitKind::While;
  wait.predicate = std::move(w.predicate);
  return {};
}

}  // namespace eng
