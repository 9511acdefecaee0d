// A widget's event (a button's onClick, a toggle's onValueChanged): the calls bound in content,
// then the listeners added in code, in the order they were added. Each call runs under
// World::SafeCall, so one that throws is logged with the widget's names and the others still run.
//
// Content binds a call as {"target": <object>, "method": "OnclickNewGame"}: the method registered
// under that name on the target's components is called, with the event's value when it takes one.
// Copying a widget (Instantiate) copies the content calls but not the code listeners, whose
// lambdas belong to the original.
#pragma once
#include <any>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/TypeInfo.h"
#include "engine/scene/World.h"

namespace eng {

struct PersistentCall {
  ENG_RECORD(PersistentCall)
  Ref<GameObject> target;
  std::string method;
};

class UIEventBase {
 public:
  ENG_RECORD(UIEventBase)
  std::vector<PersistentCall> calls;  // bound in content

 protected:
  // `arg` is null for an event without a value.
  void InvokePersistent(Component* owner, const std::any* arg) const;
};

template <class... Args>
class UIEvent : public UIEventBase {
 public:
  using Listener = std::function<void(Args...)>;

  UIEvent() = default;
  UIEvent(const UIEvent& o) : UIEventBase(o) {}
  UIEvent& operator=(const UIEvent& o) {
    if (this != &o) calls = o.calls;  // code listeners stay with their owner
    return *this;
  }

  // Returns an id for RemoveListener.
  int AddListener(Listener fn) {
    listeners_.push_back({nextId_, std::move(fn)});
    return nextId_++;
  }
  void RemoveListener(int id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
      if (it->first == id) {
        listeners_.erase(it);
        return;
      }
  }
  // Code listeners only; the content calls stay.
  void RemoveAllListeners() { listeners_.clear(); }
  int GetListenerCount() const { return (int)listeners_.size(); }

  // `owner` names the widget in error lines.
  void Invoke(Component* owner, Args... args) const {
    if constexpr (sizeof...(Args) == 1) {
      std::any arg(args...);
      InvokePersistent(owner, &arg);
    } else {
      InvokePersistent(owner, nullptr);
    }
    // Copy: a listener may add or remove listeners.
    auto current = listeners_;
    for (auto& [id, fn] : current) {
      (void)id;
      World::SafeCall(owner, "UI event", [&] { fn(args...); });
    }
  }

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 1;
};

}  // namespace eng
