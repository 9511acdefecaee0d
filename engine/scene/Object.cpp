#include "engine/scene/Object.h"

#include <vector>

namespace eng {

namespace {
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};
struct Table {
  std::vector<Slot> slots{Slot{}};  // slot 0 is never used, so a zero Ref is always empty
  std::vector<uint32_t> free;
  size_t live = 0;
};
// Never destroyed: objects held in static caches die after every other static, and still need it.
Table& table() {
  static Table* t = new Table;
  return *t;
}
}  // namespace

Object::Object() {
  Table& t = table();
  if (!t.free.empty()) {
    slot_ = t.free.back();
    t.free.pop_back();
  } else {
    slot_ = (uint32_t)t.slots.size();
    t.slots.push_back(Slot{});
  }
  t.slots[slot_].object = this;
  generation_ = t.slots[slot_].generation;
  ++t.live;
}

Object::~Object() {
  MarkDead();
  table().free.push_back(slot_);
}

void Object::MarkDead() {
  Table& t = table();
  Slot& s = t.slots[slot_];
  if (s.generation != generation_) return;
  s.object = nullptr;
  ++s.generation;
  --t.live;
}

bool Object::isDead() const { return table().slots[slot_].generation != generation_; }

Object* Object::Resolve(uint32_t slot, uint32_t generation) {
  Table& t = table();
  if (slot == 0 || slot >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[slot];
  return s.generation == generation ? s.object : nullptr;
}

size_t Object::LiveCount() { return table().live; }

}  // namespace eng
