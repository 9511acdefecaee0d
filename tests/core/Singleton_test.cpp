/*
 * Builds a small scene by hand and checks which manager ends up in which static field of the
 * registry. Slots() supplies both the type names the scene is built from and the readers the
 * checks use, so table row, child object and expected manager share one index. A test constructs a
 * RegistryScene, calls AddRegistry to fill childList, then Adopt to hand the objects to the world,
 * and reads the fields after that. The cases vary the order, content and length of the list, then
 * cover waking order, destruction and a scene loaded from content.
 */
#include "core/Singleton.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/AudioManager.h"
#include "core/CountryManager.h"
#include "core/KeyControl.h"
#include "core/PlayerManager.h"
#include "core/PreFabManeger.h"
#include "core/SettingManager.h"
#include "core/StringManager.h"
#include "core/SystemManager.h"
#include "core/TimeManager.h"
#include "core/UIManager.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "interface/MouseManager.h"
#include "ships/ShipManager.h"
#include "station/MissionManager.h"
#include "station/ShopManager.h"
#include "support/EngineFixture.h"
#include "world/SolarManager.h"

using eng::Component;
using eng::GameObject;
using eng::Transform;

namespace {

// The registry's contract, row by row: the manager type the scene puts on child i, and the field
// that must end up holding it.
struct Slot {
  // Looked up in the type registry to create the component, and also used as the child object's
  // name.
  const char* type;
  // A function rather than a stored pointer, so each call reads the field as it is at that moment.
  // The cast to Component* lets unlike manager types share one table and be compared with
  // RegistryScene::managers.
  std::function<Component*()> field;
};

// Built on the first call and shared by the tests after that, which works because the readers
// capture nothing. A row missing from the end would still compile, leaving a null type and an
// empty function that throws when called.
const std::array<Slot, Singleton::kManagerCount>& Slots() {
  static const std::array<Slot, Singleton::kManagerCount> slots = {{
      {"PreFabManeger", [] { return (Component*)Singleton::preFabManeger.get(); }},
      {"PlayerManager", [] { return (Component*)Singleton::playerManager.get(); }},
      {"MouseManager", [] { return (Component*)Singleton::mouseManager.get(); }},
      {"CountryManager", [] { return (Component*)Singleton::countryManager.get(); }},
      {"AudioManager", [] { return (Component*)Singleton::audioManager.get(); }},
      {"SettingManager", [] { return (Component*)Singleton::settingManager.get(); }},
      {"KeyControl", [] { return (Component*)Singleton::keyControl.get(); }},
      {"TimeManager", [] { return (Component*)Singleton::timeManager.get(); }},
      {"ShipManager", [] { return (Component*)Singleton::shipManager.get(); }},
      {"UIManager", [] { return (Component*)Singleton::uIManager.get(); }},
      {"SystemManager", [] { return (Component*)Singleton::systemManager.get(); }},
      {"ShopManager", [] { return (Component*)Singleton::shopManager.get(); }},
      {"StringManager", [] { return (Component*)Singleton::stringManager.get(); }},
      {"MissionManager", [] { return (Component*)Singleton::missionManager.get(); }},
      {"SolarManager", [] { return (Component*)Singleton::solarManager.get(); }},
  }};
  return slots;
}

// Each comparison adds 0 or 1, so two empty fields out of fifteen give 13.
int BoundCount() {
  int n = 0;
  for (const Slot& s : Slots()) n += s.field() != nullptr;
  return n;
}

// Sees the registry as SystemManager's start-up will: it is a SystemManager, so it fills slot 10
// and wakes in its place in the execution order.
class SystemManagerProbe : public SystemManager {
  ENG_COMPONENT(SystemManagerProbe)
 public:
  // Static, so the test can read it without finding the component. The value -1 means Awake has
  // not run, which a count of 0 could not express.
  static inline int boundSeenInAwake = -1;
  // Replaces the inherited Awake without calling it, so waking this component does nothing but
  // take the count.
  void Awake() override { boundSeenInAwake = BoundCount(); }
};

// A registry scene built the way the authored scenes are: the managers' objects first, the
// registry's component last, so creation order alone would wake it after them.
struct RegistryScene {
  GameObject* root = nullptr;
  std::vector<GameObject*> children;  // in table order
  // Indexed like children. A type name that is not registered leaves a null here instead of
  // shifting the later entries.
  std::vector<Component*> managers;

  // `overrideType` replaces the manager type of child `overrideIndex`.
  explicit RegistryScene(const std::string& name = "Singleton", int overrideIndex = -1,
                         const char* overrideType = nullptr) {
    auto rootObj = std::make_unique<GameObject>(name);
    root = rootObj.get();
    std::vector<std::unique_ptr<GameObject>> tree;
    tree.push_back(std::move(rootObj));
    for (int i = 0; i < Singleton::kManagerCount; ++i) {
      // The override changes the component only; the child object keeps the name from the table.
      const char* type = i == overrideIndex ? overrideType : Slots()[i].type;
      auto child = std::make_unique<GameObject>(Slots()[i].type);
      child->transform()->SetParent(root->transform(), false);
      const eng::TypeInfo* info = eng::TypeRegistry::Find(type);
      managers.push_back(info ? child->AddComponent(*info) : nullptr);
      // The raw pointer is taken before the move below. It stays good afterwards, since moving a
      // unique_ptr does not move the object.
      children.push_back(child.get());
      tree.push_back(std::move(child));
    }
    // Holding the tree back gives the test time to add the registry component before the world
    // sees any of these objects.
    adoptLater = std::move(tree);
  }
  // `order` lists child indices by list position. An empty order stands for 0, 1, 2 and so on, so
  // an empty childList cannot be requested this way.
  Singleton* AddRegistry(std::vector<int> order = {}) {
    if (order.empty())
      for (int i = 0; i < Singleton::kManagerCount; ++i) order.push_back(i);
    auto* registry = root->AddComponent<Singleton>();
    // A negative index appends a null entry instead of skipping it, so the entries behind it keep
    // their positions.
    for (int i : order) registry->childList.push_back(i < 0 ? nullptr : children[i]->transform());
    return registry;
  }
  // Ownership passes to the world here, so this works once per scene; root, children and managers
  // remain as plain observers.
  void Adopt() { eng::World::Adopt(std::move(adoptLater)); }

  std::vector<std::unique_ptr<GameObject>> adoptLater;
};

}  // namespace

ENG_REGISTER(SystemManagerProbe, SystemManager) {}

class SingletonTest : public eng::test::EngineFixture {
 protected:
  // The probe's count is static and would otherwise carry over from an earlier test.
  void SetUp() override {
    EngineFixture::SetUp();
    SystemManagerProbe::boundSeenInAwake = -1;
  }
};

TEST_F(SingletonTest, BindsEachManagerFromItsSlotInTableOrder) {
  RegistryScene scene;
  scene.AddRegistry();
  scene.Adopt();
  for (int i = 0; i < Singleton::kManagerCount; ++i) {
    SCOPED_TRACE(Slots()[i].type);
    // Must stop the test here: with an unknown type name both sides of the next check could be
    // null and would compare equal.
    ASSERT_NE(scene.managers[i], nullptr) << "no component type of that name";
    EXPECT_EQ(Slots()[i].field(), scene.managers[i]);
  }
}

TEST_F(SingletonTest, SwappedSlotsLeaveBothFieldsEmpty) {
  const std::vector<std::pair<int, int>> swaps = {{1, 2}, {0, 14}, {9, 10}};
  for (auto [a, b] : swaps) {
    SCOPED_TRACE(eng::Format("slots %d and %d", a, b));
    // SetUp runs once per test, not once per pass, so the previous pair's scene has to be cleared
    // by hand.
    ResetEngine();
    std::vector<int> order;
    for (int i = 0; i < Singleton::kManagerCount; ++i) order.push_back(i);
    // For the pair {1, 2}, position 1 now leads to the MouseManager child and position 2 to the
    // PlayerManager child. Neither matches its slot's type, so both fields are expected null while
    // the other thirteen bind.
    std::swap(order[a], order[b]);
    RegistryScene scene;
    scene.AddRegistry(order);
    scene.Adopt();
    for (int i = 0; i < Singleton::kManagerCount; ++i) {
      if (i == a || i == b)
        EXPECT_EQ(Slots()[i].field(), nullptr) << Slots()[i].type;
      else
        EXPECT_EQ(Slots()[i].field(), scene.managers[i]) << Slots()[i].type;
    }
  }
}

TEST_F(SingletonTest, SlotWithoutItsManagerStaysEmptyAndTheRestBind) {
  RegistryScene scene("Singleton", 5, "KeyControl");  // a KeyControl where SettingManager belongs
  std::vector<int> order;
  for (int i = 0; i < Singleton::kManagerCount; ++i) order.push_back(i == 8 ? -1 : i);  // slot 8 unset
  scene.AddRegistry(order);
  scene.Adopt();
  EXPECT_EQ(Singleton::settingManager.get(), nullptr);
  EXPECT_EQ(Singleton::shipManager.get(), nullptr);
  // The KeyControl on child 5 must not count for slot 5, while the one on child 6 still binds: 15
  // - 2 = 13.
  EXPECT_EQ(BoundCount(), Singleton::kManagerCount - 2);
}

TEST_F(SingletonTest, ShortListBindsItsEntriesAndEmptiesTheRest) {
  // An earlier registry whose managers are still alive: a shorter list must not leave its
  // managers in the fields the new list does not reach.
  RegistryScene earlier("Earlier");
  earlier.AddRegistry();
  earlier.Adopt();
  // Without full fields at this point, the empty ones checked later would prove nothing about
  // clearing.
  ASSERT_EQ(BoundCount(), Singleton::kManagerCount);

  // Starts after the first registry is up, so that the count below concerns the second one.
  eng::LogCapture log;
  RegistryScene scene;
  // The scene still creates a manager for each slot, but the list stops at ten: slots 0 to 9 bind
  // and 10 to 14 must read null.
  scene.AddRegistry({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  scene.Adopt();
  for (int i = 0; i < Singleton::kManagerCount; ++i)
    EXPECT_EQ(Slots()[i].field(), i < 10 ? scene.managers[i] : nullptr) << Slots()[i].type;
  // Start-up logs lines of its own; the registry says once that its list is short.
  int shortListLines = 0;
  for (const auto& l : log.lines())
    shortListLines += l.level == eng::LogLevel::Error && l.text.find("childList holds") != std::string::npos;
  EXPECT_EQ(shortListLines, 1);
}

TEST_F(SingletonTest, SystemManagerWakesWithEveryManagerBound) {
  RegistryScene scene("Singleton", 10, "SystemManagerProbe");
  scene.AddRegistry();
  scene.Adopt();
  // A result of -1 would mean the probe never woke, and a number between 0 and 14 that it woke
  // before the registry had finished binding.
  EXPECT_EQ(SystemManagerProbe::boundSeenInAwake, Singleton::kManagerCount);
}

TEST_F(SingletonTest, FieldsReadEmptyOnceTheSceneIsGone) {
  RegistryScene scene;
  scene.AddRegistry();
  scene.Adopt();
  eng::World::Destroy(scene.root);
  // A frame passes before the check. The test itself resets no field, so the nulls have to come
  // from the destruction.
  Frames(1);
  EXPECT_EQ(BoundCount(), 0);
}

TEST_F(SingletonTest, TheRegistryTestSceneBindsAllFifteenByName) {
  eng::Resources::SetContentRoot("");
  eng::Assets::InstallSceneLoader();
  eng::World::LoadScene("RegistryTest");
  Frames(1);
  // Stops with the loader's own message, so a scene that failed to load is not reported as a row
  // of empty fields.
  ASSERT_EQ(eng::World::activeSceneName(), "RegistryTest") << eng::Assets::lastError();
  for (const Slot& s : Slots()) {
    ASSERT_NE(s.field(), nullptr) << s.type;
    EXPECT_EQ(s.field()->GetType().name, s.type);
    EXPECT_EQ(s.field()->transform()->parent()->name(), "Singleton");
  }
}
