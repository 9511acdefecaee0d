/*
 * Keeps the woken renderers in a list sorted by creation number and makes material copies on
 * demand. The constructor takes the next number, Awake inserts by it and the destructor looks
 * itself up by it, so both can use binary search. Copies are recognised by their raw pointers in
 * ownCopies_, which material() and materials() share.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/scene/Transform.h"

namespace eng {

ENG_REGISTER(Renderer, Component) { t.field("materials", &Renderer::sharedMaterials).field("sortingOrder", &Renderer::sortingOrder); }

namespace {
// Never freed: renderers may die during static destruction.
std::vector<Renderer*>& Woken() {
  static auto* list = new std::vector<Renderer*>();
  return *list;
}
uint64_t& Created() {
  static uint64_t n = 0;
  return n;
}
}  // namespace

Renderer::Renderer() : order_(++Created()) {}

Renderer::~Renderer() {
  if (inWoken_) {
    auto& v = Woken();
    auto at = std::lower_bound(v.begin(), v.end(), order_, [](const Renderer* r, uint64_t o) { return r->order_ < o; });
    if (at != v.end() && *at == this) v.erase(at);
  }
}

const std::vector<Renderer*>& Renderer::woken() { return Woken(); }

void Renderer::Awake() {
  if (inWoken_) return;
  inWoken_ = true;
  auto& v = Woken();
  // Mostly at the end: objects wake in about the order they were made.
  auto at = std::upper_bound(v.begin(), v.end(), order_, [](uint64_t o, const Renderer* r) { return o < r->order_; });
  // Inserting at the found place keeps the order: with 1, 2 and 5 in the list, waking 3 finds 5
  // and goes in before it.
  v.insert(at, this);
}

void Renderer::set_sharedMaterial(std::shared_ptr<Material> m) {
  if (sharedMaterials.empty()) sharedMaterials.push_back(std::move(m));
  else sharedMaterials[0] = std::move(m);
}

std::shared_ptr<Material> Renderer::material() {
  if (sharedMaterials.empty() || !sharedMaterials[0]) return nullptr;
  auto& m = sharedMaterials[0];
  if (std::find(ownCopies_.begin(), ownCopies_.end(), m.get()) == ownCopies_.end()) {
    auto copy = std::make_shared<Material>(*m);
    copy->name = m->name + " (Instance)";
    // m is a reference into sharedMaterials, so this replaces the slot itself. The copy's name is
    // built first, while m still points at the original.
    m = copy;
    ownCopies_.push_back(m.get());
  }
  return m;
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
  // Slots that share one uncopied material end up with separate copies, since each slot is
  // replaced on its own.
  for (auto& m : sharedMaterials) {
    if (!m || std::find(ownCopies_.begin(), ownCopies_.end(), m.get()) != ownCopies_.end()) continue;
    auto copy = std::make_shared<Material>(*m);
    copy->name = m->name + " (Instance)";
    m = copy;
    ownCopies_.push_back(m.get());
  }
  return sharedMaterials;
}

int Renderer::layer() const { return gameObject() ? gameObject()->layer : 0; }

Bounds Renderer::bounds() const {
  Bounds b;
  if (transform()) b.center = transform()->position();
  return b;
}

void Renderer::BuildGeometry(const Vector3&, const Vector3&, DynamicGeometry&) const {}

}  // namespace eng
