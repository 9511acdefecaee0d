#include "engine/time/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace eng {

Component* eng_current_routine_owner = nullptr;  // the component whose routine is running

namespace {

struct InvokeEntry {
  Ref<Component> owner;
  std::string name;
  float due;
  float rate;  // < 0: once
  std::function<void()> fn;
  bool cancelled = false;
};

struct RoutineEntry {
  Ref<Component> owner;
  uint64_t id;
  Routine routine;
  bool stopped = false;
};

// An owner's handle as one number: a dead owner's key never comes back.
uint64_t OwnerKey(const RefBase& r) { return (uint64_t(r.slot) << 32) | r.generation; }
uint64_t OwnerKey(const Component* c) { return (uint64_t(c->GetInstanceID()) << 32) | c->generation(); }

// A delayed call taken out to be made this frame.
struct Call {
  Ref<Component> owner;
  std::string name;
  std::function<void()> fn;
};

struct State {
  std::vector<std::unique_ptr<InvokeEntry>> invokes;  // in the order they were added
  // Each owner's entries, so that cancelling (every pooled object does it when it goes back) looks
  // at that owner's calls only.
  std::unordered_map<uint64_t, std::vector<InvokeEntry*>> byOwner;
  // No live entry falls due before this (a bound, not always the earliest), so a frame before it
  // need not look at them.
  float nextDue = INFINITY;
  // Whether the frame's sweep may find an entry to drop: one was cancelled or spent since the last
  // sweep, or an object died since (its entries read as ownerless).
  bool spent = false;
  uint64_t deathsSwept = 0;
  // The frame's lists, kept so that their room is not asked for again every frame.
  std::vector<size_t> dueSpare;
  std::vector<Call> todoSpare;
  std::vector<RoutineEntry> routines;
  uint64_t nextId = 1;
  int fixedSteps = 0;
};
State& S() {
  static State s;
  return s;
}

bool Ready(const Routine::WaitState& w, bool fixedPhase) {
  switch (w.kind) {
    case WaitKind::None: return !fixedPhase;
    case WaitKind::Seconds: return !fixedPhase && Time::time + 1e-5f >= w.until;
    case WaitKind::Realtime: return !fixedPhase && Time::unscaledTime + 1e-5f >= w.until;
    case WaitKind::Frame: return !fixedPhase && Time::frameCount > w.frame;
    case WaitKind::FixedStep: return fixedPhase && Scheduler::fixedStepCount() > w.fixedStep;
    case WaitKind::Until: return !fixedPhase && w.predicate && w.predicate();
    case WaitKind::While: return !fixedPhase && !(w.predicate && w.predicate());
    case WaitKind::Child: return !fixedPhase && w.childDone && *w.childDone;
  }
  return false;
}

// Resumes once; returns false when the routine is finished (or failed) and should go.
bool Step(RoutineEntry& e) {
  auto h = e.routine.handle();
  Component* owner = e.owner.get();
  try {
    h.resume();
  } catch (...) {
    // unhandled_exception stores it; resume itself does not throw.
  }
  if (h.promise().error) {
    try {
      std::rethrow_exception(h.promise().error);
    } catch (const std::exception& ex) {
      Log::Error(Format("routine on '%s' (%s) failed: %s", owner ? owner->name().c_str() : "?",
                        owner ? owner->GetType().name.c_str() : "?", ex.what()));
    } catch (...) {
      Log::Error(Format("routine on '%s' failed", owner ? owner->name().c_str() : "?"));
    }
    return false;
  }
  return !h.done();
}

bool OwnerAlive(const RoutineEntry& e) {
  Component* c = e.owner.get();
  return c && !c->destroyed() && c->gameObject() && c->gameObject()->activeInHierarchy() &&
         !c->gameObject()->isDestroyed();
}

void RunRoutines(bool fixedPhase) {
  State& s = S();
  size_t n = s.routines.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineEntry& e = s.routines[i];
    if (e.stopped) continue;
    if (!OwnerAlive(e)) {
      e.stopped = true;
      continue;
    }
    if (!Ready(e.routine.handle().promise().wait, fixedPhase)) continue;
    // Step may start new routines (push_back), so index again afterwards.
    RoutineEntry moved = std::move(s.routines[i]);
    s.routines[i].stopped = true;
    Component* prev = eng_current_routine_owner;
    eng_current_routine_owner = moved.owner.get();
    bool alive = Step(moved);
    eng_current_routine_owner = prev;
    if (alive && !moved.stopped) {
      s.routines[i] = std::move(moved);
    }
  }
  s.routines.erase(std::remove_if(s.routines.begin(), s.routines.end(), [](const RoutineEntry& e) { return e.stopped; }),
                   s.routines.end());
}

}  // namespace

Routine::Awaiter Routine::promise_type::await_transform(Routine&& child) {
  wait = {};
  wait.kind = WaitKind::Child;
  if (!child.valid()) {
    wait.kind = WaitKind::None;
    return {};
  }
  wait.childDone = child.handle().promise().done;
  // The child belongs to whichever component is resuming us.
  Scheduler::Start(eng_current_routine_owner, std::move(child));
  return {};
}

void Scheduler::AddInvoke(Component* owner, const std::string& name, float delay, float rate,
                          std::function<void()> fn) {
  State& s = S();
  s.invokes.push_back(std::make_unique<InvokeEntry>(
      InvokeEntry{Ref<Component>(owner), name, Time::time + std::max(0.0f, delay), rate, std::move(fn)}));
  InvokeEntry& e = *s.invokes.back();
  s.byOwner[OwnerKey(e.owner)].push_back(&e);
  s.nextDue = std::min(s.nextDue, e.due);
  if (!e.owner) e.cancelled = s.spent = true;  // never made: goes at the frame's end
}

void Scheduler::CancelInvoke(const Component* owner, const std::string* name) {
  if (!owner) return;
  State& s = S();
  auto it = s.byOwner.find(OwnerKey(owner));
  if (it == s.byOwner.end()) return;
  for (InvokeEntry* e : it->second)
    if (e->owner.get() == owner && (!name || e->name == *name)) e->cancelled = s.spent = true;
}

bool Scheduler::IsInvoking(const Component* owner, const std::string* name) {
  if (!owner) return false;
  State& s = S();
  auto it = s.byOwner.find(OwnerKey(owner));
  if (it == s.byOwner.end()) return false;
  for (const InvokeEntry* e : it->second)
    if (!e->cancelled && e->owner.get() == owner && (!name || e->name == *name)) return true;
  return false;
}

Coroutine Scheduler::Start(Component* owner, Routine routine) {
  if (!routine.valid() || !owner) return {};
  State& s = S();
  uint64_t id = s.nextId++;
  RoutineEntry e{Ref<Component>(owner), id, std::move(routine)};
  Component* prev = eng_current_routine_owner;
  eng_current_routine_owner = owner;
  bool alive = Step(e);  // runs at once up to its first wait
  eng_current_routine_owner = prev;
  if (alive && !e.stopped) S().routines.push_back(std::move(e));
  return Coroutine{alive ? id : 0};
}

void Scheduler::Stop(const Component* owner, uint64_t id) {
  for (auto& e : S().routines)
    if (e.id == id && e.owner.get() == owner) e.stopped = true;
}

void Scheduler::StopAll(const Component* owner) {
  for (auto& e : S().routines)
    if (e.owner.get() == owner) e.stopped = true;
}

void Scheduler::RunFixedStep() {
  ++S().fixedSteps;
  RunRoutines(true);
}

void Scheduler::RunFrame() {
  State& s = S();
  const float now = Time::time + 1e-5f;
  if (!(now < s.nextDue)) {
    // Delayed calls due this frame, in the order they fall due; the others bound the next.
    std::vector<size_t> due;
    due.swap(s.dueSpare);
    float next = INFINITY;
    const std::unique_ptr<InvokeEntry>* entries = s.invokes.data();
    const size_t count = s.invokes.size();
    for (size_t i = 0; i < count; ++i) {
      const InvokeEntry& e = *entries[i];
      if (e.cancelled) continue;
      if (now >= e.due) due.push_back(i);
      else next = std::min(next, e.due);
    }
    std::stable_sort(due.begin(), due.end(), [&](size_t a, size_t b) { return s.invokes[a]->due < s.invokes[b]->due; });
    // Copy out before calling: a call may add or cancel invokes (and reallocate the list). A call
    // made once is spent, so its function moves out.
    std::vector<Call> todo;
    todo.swap(s.todoSpare);
    for (size_t i : due) {
      auto& e = *s.invokes[i];
      if (e.rate > 0) {
        todo.push_back({e.owner, e.name, e.fn});
        e.due += e.rate;
        next = std::min(next, e.due);
      } else {
        todo.push_back({e.owner, e.name, std::move(e.fn)});
        e.cancelled = s.spent = true;
      }
    }
    s.nextDue = next;  // calls made now that add more lower it
    for (auto& c : todo) {
      Component* owner = c.owner.get();
      if (!owner || owner->destroyed()) continue;
      if (c.fn) {
        World::SafeCall(owner, c.name.c_str(), c.fn);
      } else if (const MethodInfo* m = owner->GetType().FindMethod(c.name)) {
        World::SafeCall(owner, c.name.c_str(), [&] { m->invoke(owner, nullptr); });
      } else {
        Log::Error(Format("delayed call '%s' on '%s': %s has no such method", c.name.c_str(), owner->name().c_str(),
                          owner->GetType().name.c_str()));
      }
    }
    due.clear();
    todo.clear();
    if (s.dueSpare.capacity() < due.capacity()) s.dueSpare.swap(due);
    if (s.todoSpare.capacity() < todo.capacity()) s.todoSpare.swap(todo);
  }
  // Drops the cancelled, the spent and those whose owner died; while nothing was cancelled or spent
  // and nothing died, there are none.
  const uint64_t deaths = Object::DeathCount();
  const bool ownersDied = deaths != s.deathsSwept;
  if (s.spent || ownersDied) {
    s.spent = false;
    s.deathsSwept = deaths;
    std::erase_if(s.invokes, [&s, ownersDied](const std::unique_ptr<InvokeEntry>& e) {
      if (!e->cancelled && (!ownersDied || e->owner)) return false;
      auto it = s.byOwner.find(OwnerKey(e->owner));
      std::erase(it->second, e.get());
      if (it->second.empty()) s.byOwner.erase(it);
      return true;
    });
  }
  RunRoutines(false);
}

void Scheduler::Clear() {
  S().invokes.clear();
  S().byOwner.clear();
  S().nextDue = INFINITY;
  S().spent = false;
  S().routines.clear();
}

size_t Scheduler::routineCount() { return S().routines.size(); }
size_t Scheduler::invokeCount() { return S().invokes.size(); }
int Scheduler::fixedStepCount() { return S().fixedSteps; }

}  // namespace eng
