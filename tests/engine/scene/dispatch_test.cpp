// The per-frame dispatch: who gets FixedUpdate, Update and LateUpdate, and when a change made
// during a pass is seen.
#include <gtest/gtest.h>

#include <functional>

#include "engine/time/MonoBehaviour.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

std::vector<std::string> calls;

class Ticker : public MonoBehaviour {
  ENG_COMPONENT(Ticker)
 public:
  std::string label;
  std::function<void()> onUpdate;  // runs inside this component's Update
  void Start() override { calls.push_back(label + ".Start"); }
  void FixedUpdate() override { calls.push_back(label + ".Fixed"); }
  void Update() override {
    calls.push_back(label + ".Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { calls.push_back(label + ".Late"); }
};

class UpdateOnly : public MonoBehaviour {
  ENG_COMPONENT(UpdateOnly)
 public:
  void Update() override {}
};

class InheritsTicker : public Ticker {
  ENG_COMPONENT(InheritsTicker)
};

class Quiet : public MonoBehaviour {
  ENG_COMPONENT(Quiet)
};

class Early : public MonoBehaviour {
  ENG_COMPONENT(Early)
 public:
  void Update() override { calls.push_back("early.Update"); }
};

// Each overrides one call, so each phase holds a different set of components.
class LateOnly : public MonoBehaviour {
  ENG_COMPONENT(LateOnly)
 public:
  std::string label;
  void LateUpdate() override { calls.push_back(label + ".Late"); }
};

class FixedOnly : public MonoBehaviour {
  ENG_COMPONENT(FixedOnly)
 public:
  std::string label;
  void FixedUpdate() override { calls.push_back(label + ".Fixed"); }
};

class HearsEntries : public MonoBehaviour {
  ENG_COMPONENT(HearsEntries)
 public:
  void OnTriggerEnter(Collider*) override {}
};

}  // namespace

ENG_REGISTER(Ticker, MonoBehaviour) { t.field("label", &Ticker::label); }
ENG_REGISTER(UpdateOnly, MonoBehaviour) {}
ENG_REGISTER(InheritsTicker, Ticker) {}
ENG_REGISTER(Quiet, MonoBehaviour) {}
ENG_REGISTER(HearsEntries, MonoBehaviour) {}
ENG_REGISTER(LateOnly, MonoBehaviour) {}
ENG_REGISTER(FixedOnly, MonoBehaviour) {}
ENG_REGISTER(Early, MonoBehaviour) { t.order(-10); }

namespace {

class Dispatch : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    calls.clear();
  }
  static Ticker* Make(const std::string& label, Transform* parent = nullptr) {
    GameObject* g = GameObject::Create(label);
    if (parent) g->transform()->SetParent(parent, false);
    auto* t = g->AddComponent<Ticker>();
    t->label = label;
    return t;
  }
  static int Count(const std::string& call) { return (int)std::count(calls.begin(), calls.end(), call); }
  // One frame of 0.02 s: exactly one fixed step, one Update, one LateUpdate.
  static void Frame() { Frames(1, Time::fixedDeltaTime); }
  // The Update calls of one frame, in order.
  static std::vector<std::string> updates() {
    calls.clear();
    Frame();
    std::vector<std::string> u;
    for (auto& c : calls)
      if (c.ends_with(".Update")) u.push_back(c);
    return u;
  }
};

TEST_F(Dispatch, TypesAreAskedOnlyForTheCallsTheyOverride) {
  EXPECT_EQ(Ticker::StaticType().phases, kPhaseFixedUpdate | kPhaseUpdate | kPhaseLateUpdate);
  EXPECT_EQ(UpdateOnly::StaticType().phases, kPhaseUpdate);
  EXPECT_EQ(InheritsTicker::StaticType().phases, Ticker::StaticType().phases);
  EXPECT_EQ(Quiet::StaticType().phases, 0);
  EXPECT_EQ(HearsEntries::StaticType().phases, kPhaseTriggerEnter);
}

// What physics asks of an object before it tracks a trigger pair.
TEST_F(Dispatch, AnObjectsPhasesAreThoseOfItsComponents) {
  GameObject* g = GameObject::Create("g");
  EXPECT_EQ(g->phases(), 0);
  g->AddComponent<UpdateOnly>();
  auto* ears = g->AddComponent<HearsEntries>();
  EXPECT_EQ(g->phases(), kPhaseUpdate | kPhaseTriggerEnter);
  World::Destroy(ears);
  Frame();
  EXPECT_EQ(g->phases(), kPhaseUpdate);
}

// Every way of being switched off keeps all three calls away, and switching back on brings them
// back; the object is deep in a tree so the cached flag has to travel down.
TEST_F(Dispatch, NothingRunsWhileItOrAnAncestorIsInactive) {
  struct Case {
    const char* name;
    std::function<void(Ticker* leaf, GameObject* root, GameObject* middle, GameObject* elsewhere)> off, on;
  };
  const std::vector<Case> cases = {
      {"self inactive", [](Ticker* l, auto*, auto*, auto*) { l->gameObject()->SetActive(false); },
       [](Ticker* l, auto*, auto*, auto*) { l->gameObject()->SetActive(true); }},
      {"root inactive", [](auto*, GameObject* r, auto*, auto*) { r->SetActive(false); },
       [](auto*, GameObject* r, auto*, auto*) { r->SetActive(true); }},
      {"middle inactive", [](auto*, auto*, GameObject* m, auto*) { m->SetActive(false); },
       [](auto*, auto*, GameObject* m, auto*) { m->SetActive(true); }},
      {"disabled", [](Ticker* l, auto*, auto*, auto*) { l->set_enabled(false); },
       [](Ticker* l, auto*, auto*, auto*) { l->set_enabled(true); }},
      {"moved under an inactive parent",
       [](Ticker* l, auto*, auto*, GameObject* e) { l->transform()->SetParent(e->transform(), false); },
       [](Ticker* l, auto*, GameObject* m, auto*) { l->transform()->SetParent(m->transform(), false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World::Clear();
    calls.clear();
    GameObject* root = GameObject::Create("root");
    GameObject* middle = GameObject::Create("middle");
    middle->transform()->SetParent(root->transform(), false);
    GameObject* elsewhere = GameObject::Create("elsewhere");
    elsewhere->SetActive(false);
    Ticker* leaf = Make("leaf", middle->transform());
    Frame();
    ASSERT_EQ(Count("leaf.Update"), 1);
    c.off(leaf, root, middle, elsewhere);
    EXPECT_FALSE(leaf->isActiveAndEnabled());
    calls.clear();
    Frame();
    Frame();
    EXPECT_EQ(Count("leaf.Fixed") + Count("leaf.Update") + Count("leaf.Late"), 0);
    c.on(leaf, root, middle, elsewhere);
    EXPECT_TRUE(leaf->isActiveAndEnabled());
    Frame();
    EXPECT_EQ(Count("leaf.Fixed"), 1);
    EXPECT_EQ(Count("leaf.Update"), 1);
    EXPECT_EQ(Count("leaf.Late"), 1);
  }
}

TEST_F(Dispatch, ChangesMadeDuringAPassAreSeenByTheRestOfIt) {
  Ticker* a = Make("a");
  Ticker* b = Make("b");
  Ticker* c = Make("c");
  Frame();
  calls.clear();
  // a switches c off: c, after it in the pass, misses this Update.
  a->onUpdate = [c] { c->gameObject()->SetActive(false); };
  Frame();
  EXPECT_EQ(Count("c.Update"), 0);
  EXPECT_EQ(Count("b.Update"), 1);
  // b brings c back within the pass: c already started, so it runs later in the same pass.
  a->onUpdate = nullptr;
  b->onUpdate = [c] { c->gameObject()->SetActive(true); };
  calls.clear();
  Frame();
  EXPECT_EQ(Count("c.Update"), 1);
  // c brings a back: a comes before it, so a waits for the next pass.
  a->gameObject()->SetActive(false);
  b->onUpdate = nullptr;
  c->onUpdate = [a] { a->gameObject()->SetActive(true); };
  calls.clear();
  Frame();
  EXPECT_EQ(Count("a.Update"), 0);
  EXPECT_EQ(Count("a.Late"), 1);
}

TEST_F(Dispatch, AComponentWokenDuringAPassStartsInTheNextOne) {
  Ticker* a = Make("a");
  GameObject* sleeper = GameObject::Create("late");
  sleeper->SetActive(false);
  sleeper->AddComponent<Ticker>()->label = "late";
  Frame();
  a->onUpdate = [sleeper] { sleeper->SetActive(true); };
  calls.clear();
  Frame();
  // Woken in a's Update: no Update or LateUpdate of its own this frame, and its Start comes
  // before its first call.
  EXPECT_EQ(Count("late.Update"), 0);
  EXPECT_EQ(Count("late.Late"), 0);
  a->onUpdate = nullptr;
  calls.clear();
  Frame();
  ASSERT_EQ(Count("late.Start"), 1);
  auto at = [](const std::string& s) { return std::find(calls.begin(), calls.end(), s) - calls.begin(); };
  EXPECT_LT(at("late.Start"), at("late.Update"));
  EXPECT_EQ(Count("late.Update"), 1);
}

TEST_F(Dispatch, OrderWithinAPassIsTheOrderOfArrivalAfterReactivation) {
  std::vector<Ticker*> t;
  for (const char* n : {"p", "q", "r", "s"}) t.push_back(Make(n));
  Frame();
  t[1]->gameObject()->SetActive(false);
  t[0]->gameObject()->SetActive(false);
  Frame();
  t[0]->gameObject()->SetActive(true);
  t[1]->gameObject()->SetActive(true);
  calls.clear();
  Frame();
  std::vector<std::string> updates;
  for (auto& c : calls)
    if (c.ends_with(".Update")) updates.push_back(c);
  EXPECT_EQ(updates, (std::vector<std::string>{"p.Update", "q.Update", "r.Update", "s.Update"}));
}

// The end of the frame takes out what was destroyed, a component alone or a whole object, in one
// execution order or another; everything else keeps its calls and their order.
TEST_F(Dispatch, WhatIsLeftAfterDestroysKeepsItsCallsInOrder) {
  std::vector<Ticker*> t;
  for (const char* n : {"p", "q", "r", "s"}) t.push_back(Make(n));
  GameObject* q = t[1]->gameObject();
  auto* early = GameObject::Create("e")->AddComponent<Early>();
  EXPECT_EQ(updates(), (std::vector<std::string>{"early.Update", "p.Update", "q.Update", "r.Update", "s.Update"}));
  World::Destroy(t[1]);
  World::Destroy(t[2]->gameObject());
  EXPECT_EQ(updates(), (std::vector<std::string>{"early.Update", "p.Update", "q.Update", "r.Update", "s.Update"}));
  EXPECT_EQ(updates(), (std::vector<std::string>{"early.Update", "p.Update", "s.Update"}));
  EXPECT_EQ(q->GetComponent<Ticker>(), nullptr);
  EXPECT_EQ(q->components().size(), 1u);  // its transform
  World::Destroy(early);
  Make("t");
  updates();
  EXPECT_EQ(updates(), (std::vector<std::string>{"p.Update", "s.Update", "t.Update"}));
}

// A band of many components closes up over the dead across its words of due bits: a survivor that
// was switched off stays off where it lands, and is called again once switched on.
TEST_F(Dispatch, ClosingUpAfterDestroysKeepsWhatIsDueAcrossWords) {
  std::vector<Ticker*> t;
  for (int i = 0; i < 140; ++i) t.push_back(Make("t" + std::to_string(i)));
  Frame();
  t[70]->set_enabled(false);
  t[129]->gameObject()->SetActive(false);
  World::Destroy(t[3]->gameObject());
  World::Destroy(t[64]);
  World::Destroy(t[65]->gameObject());
  Frame();
  std::vector<std::string> want;
  for (int i = 0; i < 140; ++i)
    if (i != 3 && i != 64 && i != 65 && i != 70 && i != 129) want.push_back("t" + std::to_string(i) + ".Update");
  EXPECT_EQ(updates(), want);
  t[70]->set_enabled(true);
  t[129]->gameObject()->SetActive(true);
  want.clear();
  for (int i = 0; i < 140; ++i)
    if (i != 3 && i != 64 && i != 65) want.push_back("t" + std::to_string(i) + ".Update");
  EXPECT_EQ(updates(), want);
}

// Components that override different calls share one execution order: each call still comes in
// the order they arrived, through destroys that close up one phase and not another, and a survivor
// switched off and on again gets only the calls its type has.
TEST_F(Dispatch, EachCallKeepsArrivalOrderAmongTypesThatOverrideDifferentCalls) {
  std::vector<GameObject*> objects;
  std::vector<std::string> kinds;
  for (int i = 0; i < 150; ++i) {
    const std::string label = "c" + std::to_string(i);
    GameObject* g = GameObject::Create(label);
    switch (i % 4) {
      case 0:
        g->AddComponent<Ticker>()->label = label;
        break;
      case 1:
        g->AddComponent<LateOnly>()->label = label;
        break;
      case 2:
        g->AddComponent<FixedOnly>()->label = label;
        break;
      default:
        g->AddComponent<Quiet>();
        break;
    }
    objects.push_back(g);
  }
  auto expected = [&](const std::vector<int>& gone, const std::vector<int>& off) {
    std::vector<std::string> fixed, update, late;
    for (int i = 0; i < 150; ++i) {
      if (std::count(gone.begin(), gone.end(), i) || std::count(off.begin(), off.end(), i)) continue;
      const std::string label = "c" + std::to_string(i);
      if (i % 4 == 0 || i % 4 == 2) fixed.push_back(label + ".Fixed");
      if (i % 4 == 0) update.push_back(label + ".Update");
      if (i % 4 == 0 || i % 4 == 1) late.push_back(label + ".Late");
    }
    std::vector<std::string> all = fixed;
    all.insert(all.end(), update.begin(), update.end());
    all.insert(all.end(), late.begin(), late.end());
    return all;
  };
  auto frame = [] {
    calls.clear();
    Frame();
    std::vector<std::string> out;
    for (auto& c : calls)
      if (!c.ends_with(".Start")) out.push_back(c);
    return out;
  };
  Frame();
  EXPECT_EQ(frame(), expected({}, {}));
  const std::vector<int> gone = {0, 1, 5, 66, 70, 129, 130};
  for (int i : gone) World::Destroy(objects[i]);
  objects[97]->SetActive(false);   // late only
  objects[134]->SetActive(false);  // fixed only
  Frame();
  EXPECT_EQ(frame(), expected(gone, {97, 134}));
  objects[97]->SetActive(true);
  objects[134]->SetActive(true);
  EXPECT_EQ(frame(), expected(gone, {}));
}

}  // namespace
