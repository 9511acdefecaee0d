/*
 * Follows objects through waking, running, switching off and destruction, and checks copying,
 * scene loads, lookups, messages and poses on the way. Probe components write their callbacks into
 * the shared journal, and tests read the order from it; the fixture empties it before each test.
 * Objects enter the world through GameObject::Create, or are built apart and handed to
 * World::Adopt, and frames are then stepped by hand, since starts, updates and pending destroys
 * wait for a frame.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/scene/Layers.h"
#include "engine/time/MonoBehaviour.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

std::vector<std::string> journal;

class Probe : public MonoBehaviour {
  ENG_COMPONENT(Probe)
 public:
  std::string label;
  bool throwInUpdate = false;
  Ref<GameObject> other;
  Ref<Transform> child;
  void Awake() override { journal.push_back(label + ".Awake"); }
  void OnEnable() override { journal.push_back(label + ".OnEnable"); }
  void Start() override { journal.push_back(label + ".Start"); }
  void Update() override {
    journal.push_back(label + ".Update");
    if (throwInUpdate) throw std::runtime_error("boom");
  }
  void OnDisable() override { journal.push_back(label + ".OnDisable"); }
  void OnDestroy() override { journal.push_back(label + ".OnDestroy"); }
  void Poke() { journal.push_back(label + ".Poke"); }
  // Goes through the Ref, so it throws once the object referred to has been destroyed.
  void TouchOther() { other->name = "touched"; }
};

// Adds nothing to Probe; it is a type of its own because the execution order is registered per
// type.
class EarlyProbe : public Probe {
  ENG_COMPONENT(EarlyProbe)
};

}  // namespace

ENG_REGISTER(Probe, MonoBehaviour) {
  t.field("label", &Probe::label);
  t.field("other", &Probe::other);
  t.field("child", &Probe::child);
  // Makes the method reachable by name for SendMessage and BroadcastMessage; TouchOther is left
  // out and can only be called directly.
  t.method("Poke", &Probe::Poke);
}
ENG_REGISTER(EarlyProbe, Probe) { t.order(-100); }

class Lifecycle : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    journal.clear();
  }
  // A missing entry gives SIZE_MAX, above every real index, so in a less-than check an absent left
  // side fails.
  static size_t indexOf(const std::string& s) {
    auto it = std::find(journal.begin(), journal.end(), s);
    return it == journal.end() ? SIZE_MAX : (size_t)(it - journal.begin());
  }
};

TEST_F(Lifecycle, EveryAwakeBeforeAnyStartAndStartBeforeFirstUpdate) {
  std::vector<std::unique_ptr<GameObject>> batch;
  for (const char* n : {"a", "b", "c"}) {
    auto g = std::make_unique<GameObject>(n);
    g->AddComponent<Probe>()->label = n;
    batch.push_back(std::move(g));
  }
  // A later execution order still wakes first when it is declared earlier.
  auto early = std::make_unique<GameObject>("e");
  early->AddComponent<EarlyProbe>()->label = "e";
  batch.push_back(std::move(early));
  // Nothing has woken yet, though the components were added above: adopting the batch in one go is
  // what lets all Awakes come before the first Start, and the probe with order -100 wake first
  // even though it was added last.
  World::Adopt(std::move(batch));
  Frames(1);
  EXPECT_EQ(indexOf("e.Awake"), 0u);
  size_t lastAwake = std::max({indexOf("a.Awake"), indexOf("b.Awake"), indexOf("c.Awake")});
  for (const char* n : {"a", "b", "c", "e"}) {
    std::string s(n);
    EXPECT_LT(lastAwake, indexOf(s + ".Start"));
    EXPECT_LT(indexOf(s + ".Start"), indexOf(s + ".Update"));
  }
}

TEST_F(Lifecycle, InactiveObjectWakesWhenFirstActivated) {
  auto g = std::make_unique<GameObject>("sleeper");
  g->SetActive(false);
  g->AddComponent<Probe>()->label = "s";
  // Adopt takes ownership and empties g, so the plain pointer is kept for later use.
  GameObject* raw = g.get();
  World::Adopt(std::move(g));
  Frames(2);
  EXPECT_TRUE(journal.empty());
  raw->SetActive(true);
  // Awake and OnEnable run inside SetActive itself; Start and Update wait for the next frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"s.Awake", "s.OnEnable"}));
  Frames(1);
  EXPECT_EQ(journal.back(), "s.Update");
  raw->SetActive(false);
  EXPECT_EQ(journal.back(), "s.OnDisable");
}

TEST_F(Lifecycle, DestroyedObjectIsGoneNextFrameAndRefsReadEmpty) {
  GameObject* g = GameObject::Create("victim");
  auto* p = g->AddComponent<Probe>();
  p->label = "v";
  Ref<GameObject> ref(g);
  Ref<Probe> pref(p);
  Frames(1);
  World::Destroy(g);
  EXPECT_TRUE(ref);  // still there until the frame ends
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(pref);
  EXPECT_EQ(GameObject::Find("victim"), nullptr);
  EXPECT_NE(indexOf("v.OnDestroy"), SIZE_MAX);
  EXPECT_THROW(ref->SetActive(true), MissingReference);
}

TEST_F(Lifecycle, DelayedDestroyWaitsForItsTime) {
  GameObject* g = GameObject::Create("late");
  Ref<GameObject> ref(g);
  World::Destroy(g, 0.5f);
  Frames(29);  // 0.483 s
  EXPECT_TRUE(ref);
  // 31 frames make 0.517 s, just past the delay.
  Frames(2);
  EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, ThrowingCallbackIsLoggedAndTheFrameGoesOn) {
  GameObject* bad = GameObject::Create("bad ship");
  auto* p = bad->AddComponent<Probe>();
  p->label = "bad";
  p->throwInUpdate = true;
  GameObject* dangling = GameObject::Create("dangling");
  auto* d = dangling->AddComponent<Probe>();
  d->label = "d";
  GameObject* gone = GameObject::Create("gone");
  d->other = Ref<GameObject>(gone);
  // Takes effect at once, without waiting for the frame to end, so d holds a dead reference from
  // here on.
  World::DestroyImmediate(gone);
  // Made after the throwing probe, so its Update comes later in the same pass and shows that the
  // pass went on.
  GameObject* good = GameObject::Create("good");
  good->AddComponent<Probe>()->label = "good";

  LogCapture log;
  Frames(1);
  EXPECT_TRUE(log.contains("bad ship", LogLevel::Error));
  EXPECT_TRUE(log.contains("boom", LogLevel::Error));
  EXPECT_NE(indexOf("good.Update"), SIZE_MAX);
  // SafeCall catches what the callback throws and logs it with the object's name.
  World::SafeCall(d, "TouchOther", [d] { d->TouchOther(); });
  EXPECT_TRUE(log.contains("dangling", LogLevel::Error));
}

TEST_F(Lifecycle, TemplateCopiesReferToTheirOwnChild) {
  auto tmpl = std::make_unique<GameObject>("ship");
  auto* child = new GameObject("turret");
  std::unique_ptr<GameObject> childOwner(child);
  child->transform()->SetParent(tmpl->transform(), false);
  child->transform()->set_localPosition({0, 1, 0});
  auto* p = tmpl->AddComponent<Probe>();
  p->label = "ship";
  p->other = Ref<GameObject>(child);
  p->child = Ref<Transform>(child->transform());

  GameObject* a = World::Instantiate(tmpl.get());
  GameObject* b = World::Instantiate(tmpl.get());
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  auto* pa = a->GetComponent<Probe>();
  auto* pb = b->GetComponent<Probe>();
  EXPECT_EQ(pa->label, "ship");
  // The template's field points at the template's own turret; each copy must point at its own
  // turret instead.
  EXPECT_EQ(pa->other.get(), a->transform()->GetChild(0)->gameObject());
  EXPECT_EQ(pb->other.get(), b->transform()->GetChild(0)->gameObject());
  EXPECT_EQ(pa->child.get(), a->transform()->GetChild(0));
  EXPECT_NE(pa->other.get(), pb->other.get());
  EXPECT_NE(pa->other.get(), child);
  child->transform()->SetParent(nullptr, false);  // the template is torn down by hand here
}

TEST_F(Lifecycle, SceneLoadReplacesObjectsButKeepsSurvivors) {
  GameObject* keep = GameObject::Create("keeper");
  World::DontDestroyOnLoad(keep);
  GameObject* drop = GameObject::Create("dropped");
  Ref<GameObject> keepRef(keep), dropRef(drop);
  int loads = 0;
  World::SetSceneLoader([&](const std::string& n) {
    ++loads;
    GameObject::Create("from " + n);
    return true;
  });
  World::LoadScene("Next");
  EXPECT_TRUE(dropRef);  // loads happen at the end of the frame
  Frames(1);
  EXPECT_EQ(loads, 1);
  EXPECT_TRUE(keepRef);
  EXPECT_FALSE(dropRef);
  EXPECT_NE(GameObject::Find("from Next"), nullptr);
  EXPECT_EQ(World::activeSceneName(), "Next");
  // The loader holds a reference to the local loads, so it must not outlive this test.
  World::SetSceneLoader(nullptr);
}

TEST_F(Lifecycle, LookupsByNameTagTypeAndLayers) {
  GameObject* a = GameObject::Create("alpha");
  a->tag = "Boss";
  a->AddComponent<Probe>();
  GameObject* b = GameObject::Create("beta");
  b->transform()->SetParent(a->transform());
  EXPECT_EQ(GameObject::Find("alpha"), a);
  EXPECT_EQ(GameObject::Find("alpha/beta"), b);
  EXPECT_EQ(GameObject::FindWithTag("Boss"), a);
  EXPECT_EQ(World::FindObjectsOfType<Probe>().size(), 1u);
  a->SetActive(false);
  // beta is itself switched on, but its parent is not, and Find passes over it.
  EXPECT_EQ(GameObject::Find("beta"), nullptr);
  EXPECT_EQ(World::FindObjectsOfType<Probe>(true).size(), 1u);

  LayerMask::SetLayerName(8, "Ship");
  EXPECT_EQ(LayerMask::NameToLayer("Ship"), 8);
  EXPECT_EQ(LayerMask::NameToLayer("nope"), -1);
  EXPECT_EQ(LayerMask::GetMask({"Default", "Ship"}), (1 << 0) | (1 << 8));
}

TEST_F(Lifecycle, SendMessageReachesRegisteredMethodsOnly) {
  GameObject* a = GameObject::Create("root");
  a->AddComponent<Probe>()->label = "r";
  GameObject* b = GameObject::Create("kid");
  b->AddComponent<Probe>()->label = "k";
  b->transform()->SetParent(a->transform());
  a->BroadcastMessage("Poke");
  a->SendMessage("NoSuchMethod");
  EXPECT_NE(indexOf("r.Poke"), SIZE_MAX);
  EXPECT_NE(indexOf("k.Poke"), SIZE_MAX);
}

TEST_F(Lifecycle, WorldPoseFollowsParents) {
  GameObject* p = GameObject::Create("p");
  GameObject* c = GameObject::Create("c");
  p->transform()->set_localPosition({10, 0, 0});
  p->transform()->set_localRotation(Quaternion::Euler(0, 90, 0));
  c->transform()->SetParent(p->transform(), false);
  c->transform()->set_localPosition({0, 0, 1});
  Vector3 w = c->transform()->position();
  // A quarter turn about y takes the child's offset (0, 0, 1) to (1, 0, 0), and 10 + 1 = 11.
  EXPECT_NEAR(w.x, 11, 1e-4f);
  EXPECT_NEAR(w.z, 0, 1e-4f);
  c->transform()->SetParent(nullptr, true);
  // Detaching with true keeps the world pose, so the local position takes over the value 11.
  EXPECT_NEAR(c->transform()->position().x, 11, 1e-4f);
}
