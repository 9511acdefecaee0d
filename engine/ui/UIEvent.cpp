/*
 * Runs the calls bound to an event as data, by sending each method name to its target object. A
 * call that cannot be made is logged and skipped, and the rest still run.
 */
#include "engine/ui/UIEvent.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

namespace eng {

ENG_REGISTER(PersistentCall, void) {
  t.field("target", &PersistentCall::target).field("method", &PersistentCall::method);
}

ENG_REGISTER(UIEventBase, void) { t.field("calls", &UIEventBase::calls); }

void UIEventBase::InvokePersistent(Component* owner, const std::any* arg) const {
  for (const PersistentCall& call : calls) {
    GameObject* target = call.target.get();
    if (!target || call.method.empty()) {
      Log::Error(Format("UI event on '%s': a bound call has no %s", owner ? owner->name().c_str() : "?",
                        target ? "method" : "target"));
      continue;
    }
    // One component with the method is enough; the check comes first so that a wrong name is
    // logged with its event's owner.
    bool found = false;
    for (auto& c : target->components())
      if (!c->destroyed() && c->GetType().FindMethod(call.method)) found = true;
    if (!found) {
      Log::Error(Format("UI event on '%s': no component of '%s' has a method '%s'",
                        owner ? owner->name().c_str() : "?", target->name.c_str(), call.method.c_str()));
      continue;
    }
    target->SendMessage(call.method, arg);
  }
}

}  // namespace eng
