/*
 * Checks the life of pooled objects: made from a template, handed out, returned to the idle list,
 * handed out again, and destroyed by a release pass once idle for too long. The pools hang under a
 * manager that survives scene loads, while the objects they make hang under a parent that belongs
 * to the scene, so a pool must cope with objects that vanish. The fixture keeps its templates
 * outside the scene and installs a loader that rebuilds the pool parent. Time is either set
 * directly through At or advanced by running frames.
 */
#include "core/PoolManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Pool.h"
#include "core/PoolObject.h"
#include "core/PreFabManeger.h"
#include "core/Singleton.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"

using eng::GameObject;
using eng::LogLevel;
using eng::World;

namespace {

class PoolTest : public eng::test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Whatever scene name is asked for, loading it builds a new pool parent and points the
    // registry at it, and returning true reports success. SetUp calls MakeScene once itself, so
    // the first scene looks like a loaded one.
    World::SetSceneLoader([this](const std::string&) {
      MakeScene();
      return true;
    });
    manager = GameObject::Create("PoolManager")->AddComponent<PoolManager>();
    MakeScene();
    // The number is the delay in seconds before an object returns by itself: 5 for a shot, 1 for a
    // flash. The tests on scheduled returns count their frames from these values.
    shot = MakeTemplate("shot", 5);
    flash = MakeTemplate("flash", 1);
  }
  void TearDown() override {
    // The loader captures this fixture, so it must not stay installed after the fixture is gone.
    World::SetSceneLoader(nullptr);
    EngineFixture::TearDown();
  }

  // What a game scene holds for the pools: the registry's PreFabManeger with its pool parent.
  void MakeScene() {
    auto* prefabs = GameObject::Create("PreFabManeger")->AddComponent<PreFabManeger>();
    prefabs->poolFatherOb = GameObject::Create("PoolObs");
    Singleton::preFabManeger = prefabs;
  }

  // The root is owned by the templates vector and not created with GameObject::Create, so it does
  // not go away with a scene and the returned pointer stays valid for the whole test.
  PoolObject* MakeTemplate(const std::string& name, float delay) {
    auto root = std::make_unique<GameObject>(name);
    auto* obj = root->AddComponent<PoolObject>();
    obj->desSpawnDelay = delay;
    root->MarkTemplate();
    templates.push_back(std::move(root));
    return obj;
  }

  // Fixes the usual settings: nothing made in advance, a release pass every 20 seconds and an
  // expiry of 20 seconds, in that argument order.
  eng::Ref<Pool> MakePool(const std::string& name, PoolObject* from) {
    return manager->CreatePool(name, from, 0, 20, 20);
  }

  // Moves the clock without running a frame, so idle times can be set exactly and no pass starts
  // by itself in between.
  static void At(float time) { eng::Application::SetClockForTests(time); }

  PoolManager* manager = nullptr;
  std::vector<std::unique_ptr<GameObject>> templates;
  PoolObject* shot = nullptr;
  PoolObject* flash = nullptr;
};

TEST_F(PoolTest, TheFirstManagerIsTheInstanceAndOutlivesSceneLoads) {
  EXPECT_EQ(PoolManager::Instance(), manager);
  EXPECT_TRUE(World::IsDontDestroyOnLoad(manager->gameObject()));
  // The instance is asked for again once a second manager exists, because a newcomer must not
  // replace the one that already holds the pools.
  auto* later = GameObject::Create("PoolManager (2)")->AddComponent<PoolManager>();
  EXPECT_EQ(PoolManager::Instance(), manager);
  EXPECT_TRUE(later->pools.empty());
}

TEST_F(PoolTest, ASecondPoolOfTheSameNameIsTheFirstWithItsSettings) {
  eng::Ref<Pool> first = MakePool("gun", shot);
  // Every setting differs from the first call, yet the pool keeps the shot template, the expiry of
  // 20 and the capacity of 0.
  eng::Ref<Pool> second = manager->CreatePool("gun", flash, 3, 5, 5);
  EXPECT_EQ(first, second);
  EXPECT_EQ(second->poolObj, shot);
  EXPECT_EQ(second->expireTime, 20);
  EXPECT_EQ(second->capacity, 0);
  EXPECT_EQ(first->gameObject()->transform()->parent(), manager->transform());
  EXPECT_TRUE(manager->CheckHasPool("gun"));
  EXPECT_FALSE(manager->CheckHasPool("cannon"));
  EXPECT_FALSE(manager->CheckHasPool(first));
  // An unknown name throws from GetPool but gives null from Find, so only Find suits a caller that
  // does not know whether the pool exists.
  EXPECT_THROW(manager->GetPool("cannon"), std::out_of_range);
  EXPECT_EQ(manager->Find("gun"), first);
  EXPECT_EQ(manager->Find("cannon"), nullptr);
}

TEST_F(PoolTest, CapacityMakesObjectsInAdvanceThatWaitIdle) {
  eng::Ref<Pool> pool = manager->CreatePool("gun", shot, 2, 20, 20);
  // Count includes idle objects as well as those in use, so the two made in advance count before
  // anything is spawned.
  EXPECT_EQ(pool->Count(), 2);
  EXPECT_EQ(pool->desSpawns.size(), 2u);
  EXPECT_FALSE(pool->desSpawns[0]->gameObject()->activeSelf());
}

TEST_F(PoolTest, ThreeInUseAndASpawnMakesAFourthUnderThePoolParent) {
  eng::Ref<Pool> pool = MakePool("gun", shot);
  // None of the three is returned, so the idle list stays empty and the next Spawn has to make a
  // new object.
  std::vector<PoolObject*> inUse = {pool->Spawn(), pool->Spawn(), pool->Spawn()};
  PoolObject* fourth = pool->Spawn();
  ASSERT_NE(fourth, nullptr);
  for (PoolObject* used : inUse) EXPECT_NE(fourth, used);
  EXPECT_EQ(pool->Count(), 4);
  EXPECT_EQ(fourth->poolName, "gun");
  EXPECT_EQ(fourth->gameObject()->transform()->parent(), Singleton::preFabManeger->poolFatherOb->transform());
}

TEST_F(PoolTest, TheOldestIdleObjectIsHandedOutBeforeANewOneIsMade) {
  eng::Ref<Pool> pool = MakePool("gun", shot);
  PoolObject* a = pool->Spawn();
  PoolObject* b = pool->Spawn();
  At(1);
  // The object made second is returned first. It has been idle longest when Spawn is called, so
  // the order of return decides and not the order of creation.
  pool->DesSpawn(b);
  At(2);
  pool->DesSpawn(a);
  PoolObject* again = pool->Spawn();
  EXPECT_EQ(again, b);
  EXPECT_TRUE(again->gameObject()->activeSelf());
  EXPECT_EQ(pool->Count(), 2);
}

TEST_F(PoolTest, AReturnedObjectIsIdleAndTheCallbacksSeeIt) {
  eng::Ref<Pool> pool = MakePool("gun", shot);
  PoolObject* seenOut = nullptr;
  PoolObject* seenBack = nullptr;
  PoolObject* obj = pool->Spawn([&](PoolObject* o) { seenOut = o; });
  At(7);
  EXPECT_TRUE(pool->DesSpawn(obj, [&](PoolObject* o) { seenBack = o; }));
  EXPECT_EQ(seenOut, obj);
  EXPECT_EQ(seenBack, obj);
  EXPECT_FALSE(obj->gameObject()->activeSelf());
  // The return stamps the object with the current clock, here 7; release passes measure the idle
  // time from this stamp.
  EXPECT_EQ(obj->inDesSpawnTime, 7);
}

TEST_F(PoolTest, AReleasePassDestroysOnlyObjectsIdleLongerThanTheExpiry) {
  eng::Ref<Pool> pool = MakePool("gun", shot);
  PoolObject* stale = pool->Spawn();
  PoolObject* exact = pool->Spawn();
  PoolObject* fresh = pool->Spawn();
  At(100);
  pool->DesSpawn(stale);
  At(101);
  pool->DesSpawn(exact);
  At(110);
  pool->DesSpawn(fresh);
  eng::Ref<PoolObject> staleRef = stale;

  // With an expiry of 20, the idle times at 121 are 21, 20 and 11. Only the first is longer than
  // 20, so an object idle for exactly the expiry time stays.
  At(121);
  pool->Release();
  EXPECT_EQ(pool->Count(), 2);
  EXPECT_EQ(pool->desSpawns, (std::vector<eng::Ref<PoolObject>>{exact, fresh}));
  EXPECT_EQ(pool->autoReleaseTime, 0);
  // The count and the idle list shrink during the pass, but the handle is checked only after a
  // frame, when the destruction has taken effect.
  Frames(1);
  EXPECT_FALSE(staleRef);
}

TEST_F(PoolTest, OnePassDestroysEveryExpiredObject) {
  eng::Ref<Pool> pool = MakePool("gun", shot);
  std::vector<PoolObject*> objs = {pool->Spawn(), pool->Spawn(), pool->Spawn()};
  At(10);
  // All three expire together, being idle for 21 seconds at the pass. Removing entries while
  // walking the list must not skip a neighbour.
  for (PoolObject* o : objs) pool->DesSpawn(o);
  At(31);
  pool->Release();
  EXPECT_EQ(pool->Count(), 0);
  EXPECT_TRUE(pool->desSpawns.empty());
}

TEST_F(PoolTest, APassRunsByItselfEveryReleaseInterval) {
  // Here the interval is 20 and the expiry 30, so the first pass after the return comes too early
  // and the second one destroys the object. At 60 frames a second the checks fall at 39.5 and 41
  // seconds, either side of the pass at 40.5.
  eng::Ref<Pool> pool = manager->CreatePool("gun", shot, 0, 20, 30);
  PoolObject* obj = pool->Spawn();
  Frames(30);
  pool->DesSpawn(obj);  // at 0.5 s; its own pass restarts the interval
  Frames(60 * 39);      // the pass at 20.5 s finds it idle 20 s
  EXPECT_EQ(pool->Count(), 1);
  Frames(90);           // the one at 40.5 s, idle 40 s
  EXPECT_EQ(pool->Count(), 0);
}

TEST_F(PoolTest, AnotherPoolsObjectIsRefusedAndBothPoolsStayAsTheyWere) {
  eng::Ref<Pool> guns = MakePool("gun", shot);
  eng::Ref<Pool> flashes = MakePool("flash", flash);
  PoolObject* bang = flashes->Spawn();
  // Accepting the object would let the gun pool hand out a flash later, so it is refused and stays
  // active with its user.
  EXPECT_FALSE(guns->DesSpawn(bang));
  EXPECT_EQ(guns->Count(), 0);
  EXPECT_TRUE(guns->desSpawns.empty());
  EXPECT_EQ(flashes->Count(), 1);
  EXPECT_TRUE(flashes->desSpawns.empty());
  EXPECT_TRUE(bang->gameObject()->activeSelf());
}

TEST_F(PoolTest, AnObjectComesBackByItselfAfterItsDelay) {
  eng::Ref<Pool> pool = MakePool("flash", flash);
  PoolObject* obj = pool->Spawn();
  // This call starts the countdown. The delay of one second is 60 frames, so the checks after 59
  // and 61 frames leave one frame of margin on each side.
  obj->OnDesSpawned();
  Frames(59);
  EXPECT_TRUE(pool->desSpawns.empty());
  Frames(2);
  EXPECT_EQ(pool->desSpawns, (std::vector<eng::Ref<PoolObject>>{obj}));
}

TEST_F(PoolTest, ADirectReturnCancelsTheScheduledOne) {
  eng::Ref<Pool> pool = MakePool("gun", shot);  // returns by itself after 5 s
  PoolObject* obj = pool->Spawn();
  obj->OnDesSpawned();
  Frames(60);
  EXPECT_TRUE(pool->DesSpawn(obj));
  PoolObject* again = pool->Spawn();  // the same object, in use once more
  ASSERT_EQ(again, obj);
  // The first use scheduled a return for second 5 and was ended at second 1. Running on to second
  // 6 would let a leftover schedule take the object away from its second user.
  Frames(60 * 5);
  EXPECT_TRUE(pool->desSpawns.empty());
  EXPECT_TRUE(obj->gameObject()->activeSelf());
}

TEST_F(PoolTest, AnObjectReturnedTwiceIsIdleOnce) {
  eng::Ref<Pool> pool = MakePool("gun", shot);
  PoolObject* obj = pool->Spawn();
  At(3);
  EXPECT_TRUE(pool->DesSpawn(obj));
  At(4);
  int calls = 0;
  // The second return reports success but changes nothing: no callback runs and the time stamp
  // stays 3. A second idle entry would let two later spawns share one object.
  EXPECT_TRUE(pool->DesSpawn(obj, [&](PoolObject*) { ++calls; }));
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(pool->desSpawns.size(), 1u);
  EXPECT_EQ(obj->inDesSpawnTime, 3);
  PoolObject* first = pool->Spawn();
  PoolObject* second = pool->Spawn();
  EXPECT_EQ(first, obj);
  EXPECT_NE(second, obj);
}

TEST_F(PoolTest, PoolsOutliveASceneAndDropTheObjectsThatWentWithIt) {
  eng::Ref<Pool> pool = MakePool("gun", shot);
  PoolObject* idle = pool->Spawn();
  eng::Ref<PoolObject> inUse = pool->Spawn();
  inUse->OnDesSpawned();
  pool->DesSpawn(idle);
  // Both the idle object and the one in use hang under the scene's pool parent and go with it,
  // while the pool survives under the manager.
  World::LoadScene("Solar01");
  Frames(1);
  ASSERT_TRUE(pool);
  ASSERT_FALSE(inUse);

  eng::LogCapture log;
  EXPECT_EQ(pool->Count(), 0);
  pool->Release();
  PoolObject* fresh = pool->Spawn();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->gameObject()->transform()->parent(), Singleton::preFabManeger->poolFatherOb->transform());
  EXPECT_EQ(pool->Count(), 1);
  // Six seconds outlast the five-second delay that was started before the load.
  Frames(60 * 6);  // the dead object's scheduled return has nothing to do
  EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(PoolTest, AnObjectDestroyedByItsUserIsDroppedNotHandedOut) {
  eng::Ref<Pool> pool = MakePool("gun", shot);
  eng::Ref<PoolObject> obj = pool->Spawn();
  pool->DesSpawn(obj);
  // The object is destroyed while idle, so the pool still holds a handle to it that the next Spawn
  // must pass over.
  eng::Destroy(obj->gameObject());
  Frames(1);
  ASSERT_TRUE(obj.IsEmpty());
  // The allocator may put the new object at the freed address, so handles tell them apart, not pointers.
  eng::Ref<PoolObject> next = pool->Spawn();
  ASSERT_FALSE(next.IsEmpty());
  // A slot may be used again, so only slot and generation together identify an object.
  EXPECT_FALSE(next.slot == obj.slot && next.generation == obj.generation);
  EXPECT_EQ(pool->Count(), 1);
}

TEST_F(PoolTest, ReturningAGoneObjectWarnsAndReturnsFalse) {
  eng::Ref<Pool> pool = MakePool("gun", shot);
  eng::Ref<PoolObject> obj = pool->Spawn();
  eng::Destroy(obj->gameObject());
  Frames(1);
  eng::LogCapture log;
  EXPECT_FALSE(pool->DesSpawn(obj));
  // A handle to a destroyed object and a plain null are treated alike, with one warning each.
  EXPECT_FALSE(pool->DesSpawn(nullptr));
  EXPECT_EQ(log.count(LogLevel::Warning), 2);
  EXPECT_TRUE(log.contains("UnSpawn obj is null!", LogLevel::Warning));
}

TEST_F(PoolTest, APoolWithoutATemplateWarnsAndHandsOutNothing) {
  eng::Ref<Pool> pool = manager->CreatePool("empty", nullptr, 0, 20, 20);
  eng::LogCapture log;
  EXPECT_EQ(pool->Spawn(), nullptr);
  EXPECT_TRUE(log.contains("Spawn poolObj is null!", LogLevel::Warning));
}

TEST_F(PoolTest, ATemplateLostWithItsSceneIsReplacedByTheNextCreator) {
  auto* sceneTemplate = GameObject::Create("scene shot")->AddComponent<PoolObject>();
  eng::Ref<Pool> pool = MakePool("gun", sceneTemplate);
  eng::Destroy(sceneTemplate->gameObject());
  Frames(1);
  // Creating the pool again normally changes nothing, but a template that no longer exists is
  // replaced by the one now passed in.
  EXPECT_EQ(MakePool("gun", shot)->poolObj, shot);
  EXPECT_NE(pool->Spawn(), nullptr);
}

TEST_F(PoolTest, AnObjectReturnsThroughTheManagerByItsPoolName) {
  eng::Ref<Pool> pool = MakePool("gun", shot);
  PoolObject* obj = pool->Spawn();
  obj->DesSpawn();
  EXPECT_EQ(pool->desSpawns, (std::vector<eng::Ref<PoolObject>>{obj}));
}

}  // namespace
