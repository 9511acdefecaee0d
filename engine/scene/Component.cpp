/*
 * Gives components their base type entry, a creation number and guarded access to their object.
 * The owner pointer is filled in by GameObject after construction, so name, tag and the message
 * calls accept a null one, as inside a constructor.
 */
#include "engine/scene/Component.h"

#include "engine/log/Log.h"
#include "engine/scene/World.h"

namespace eng {

void ThrowMissingReference(const char* typeName) {
  throw MissingReference(std::string("missing reference to a destroyed or unset object (") + typeName + ")");
}

const TypeInfo& Component::StaticType() {
  static const TypeInfo& info = [] () -> const TypeInfo& {
    TypeInfo& t = TypeRegistry::Add("Component");
    t.isComponent = true;
    return t;
  }();
  return info;
}
// Forces the registration at program start, even if nothing else asks for the type.
static const TypeInfo& eng_registered_Component = Component::StaticType();
void Component::Reflect(TypeBuilder<Component>&) {}

Component::Component() {
  // Numbers start at 1 and rise in construction order.
  static uint64_t next = 1;
  sequence_ = next++;
}

Component::~Component() = default;

const std::string& Component::name() const {
  // The result is a reference, so the empty answer needs storage that outlives the call.
  static const std::string none;
  return gameObject_ ? gameObject_->name : none;
}

const std::string& Component::tag() const {
  static const std::string none;
  return gameObject_ ? gameObject_->tag : none;
}

bool Component::CompareTag(const std::string& t) const { return gameObject_ && gameObject_->tag == t; }

void Component::set_enabled(bool on) {
  if (enabled_ == on) return;
  // Stored before the World is told, so it already reads the new state.
  enabled_ = on;
  World::OnComponentEnabled(this, on);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SendMessage(const std::string& method, const std::any* arg) const {
  if (gameObject_) gameObject_->SendMessage(method, arg);
}

void Component::BroadcastMessage(const std::string& method, const std::any* arg) const {
  if (gameObject_) gameObject_->BroadcastMessage(method, arg);
}

}  // namespace eng
