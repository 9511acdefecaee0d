#include "engine/scene/Object.h"

#include <vector>

namespace eng {

namespace {
struct Table {
  std::vector<ObjectSlot> slots{ObjectSlot{}};  // slot 0 is never used, so a zero Ref is always empty
  std::vector<uint32_t> free;
  size_t live = 0;
  uint64_t deaths = 0;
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
    t.slots.push_back(ObjectSlot{});
    slots_ = t.slots.data();
    slotCount_ = (uint32_t)t.slots.size();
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
  ObjectSlot& s = t.slots[slot_];
  if (s.generation != generation_) return;
  s.object = nullptr;
  ++s.generation;
  --t.live;
  ++t.deaths;
}

size_t Object::LiveCount() { return table().live; }
uint64_t Object::DeathCount() { return table().deaths; }

}  // namespace eng
