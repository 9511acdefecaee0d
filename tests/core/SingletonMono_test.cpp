/*
 * Follows a SingletonMono type through creation, lookup and removal, checking which component is
 * chosen, which object carries it and what is logged. Create searches the scene, makes a component
 * if there is none and remembers the result; Instance only returns what is remembered; Destroy
 * removes the carriers and forgets. The remembered instance belongs to the type and not to a
 * scene, so SetUp clears it before each test.
 */
#include "core/SingletonMono.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "support/EngineFixture.h"

using eng::GameObject;
using eng::LogLevel;
using eng::World;

namespace {

class OnePerGame : public SingletonMono<OnePerGame> {
  ENG_COMPONENT(OnePerGame)
};

const std::string kTag = "<color=silver><SingletonMono></color>";

// Keeps the order of the Info lines, so comparing the whole list also catches extra or reordered
// ones. Other levels are ignored.
std::vector<std::string> InfoLines(const eng::LogCapture& log) {
  std::vector<std::string> out;
  for (const auto& l : log.lines())
    if (l.level == LogLevel::Info) out.push_back(l.text);
  return out;
}

}  // namespace

ENG_REGISTER(OnePerGame, eng::MonoBehaviour) {}

class SingletonMonoTest : public eng::test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    OnePerGame::Destroy();  // forget the instance an earlier test remembered
  }
  static OnePerGame* Place(const std::string& name) {
    return GameObject::Create(name)->AddComponent<OnePerGame>();
  }
};

TEST_F(SingletonMonoTest, NoneInTheSceneMakesOneNamedAfterTheType) {
  eng::LogCapture log;
  eng::Ref<OnePerGame> made = OnePerGame::Create();
  ASSERT_TRUE(made);
  EXPECT_EQ(made->gameObject()->name, "OnePerGame");
  EXPECT_TRUE(World::IsDontDestroyOnLoad(made->gameObject()));
  EXPECT_EQ(OnePerGame::Instance(), made);
  EXPECT_EQ(InfoLines(log), (std::vector<std::string>{kTag + "Instance Name: OnePerGame",
                                                      kTag + "Add New Singleton OnePerGame in Game!"}));
}

TEST_F(SingletonMonoTest, NoneInTheSceneUsesAnObjectOfTheTypesName) {
  GameObject* carrier = GameObject::Create("OnePerGame");
  // Counted with the carrier already present, so an unchanged count shows that Create added the
  // component to it and made no second object.
  size_t before = World::objects().size();
  eng::Ref<OnePerGame> made = OnePerGame::Create();
  EXPECT_EQ(made->gameObject(), carrier);
  EXPECT_EQ(World::objects().size(), before);
}

TEST_F(SingletonMonoTest, OneInTheSceneIsKeptAndReported) {
  OnePerGame* placed = Place("Pools");
  eng::LogCapture log;
  EXPECT_EQ(OnePerGame::Create(), placed);
  EXPECT_TRUE(World::IsDontDestroyOnLoad(placed->gameObject()));
  EXPECT_EQ(InfoLines(log), std::vector<std::string>{kTag + "Already exist: Pools"});
}

TEST_F(SingletonMonoTest, SeveralInTheSceneTakesTheFirstAndKeepsNone) {
  // Creation order decides which one is returned. Unlike the single case, neither object is marked
  // to survive a scene load.
  OnePerGame* first = Place("First");
  OnePerGame* second = Place("Second");
  eng::LogCapture log;
  EXPECT_EQ(OnePerGame::Create(), first);
  EXPECT_FALSE(World::IsDontDestroyOnLoad(first->gameObject()));
  EXPECT_FALSE(World::IsDontDestroyOnLoad(second->gameObject()));
  EXPECT_EQ(InfoLines(log), std::vector<std::string>{kTag + "More than 1!"});
}

TEST_F(SingletonMonoTest, InstanceNeverCreatesAndCreateRemembers) {
  EXPECT_FALSE(OnePerGame::Instance());
  EXPECT_EQ(World::FindObjectOfType<OnePerGame>(), nullptr);
  eng::Ref<OnePerGame> made = OnePerGame::Create();
  // Capture starts after the first Create, which logs its own lines. Silence from the second call
  // shows that it used the remembered instance and did not report a new search.
  eng::LogCapture log;
  EXPECT_EQ(OnePerGame::Create(), made);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(SingletonMonoTest, DestroyRemovesEveryCarrierAndForgets) {
  Place("First");
  Place("Second");
  OnePerGame::Create();
  OnePerGame::Destroy();
  EXPECT_FALSE(OnePerGame::Instance());
  // Instance is empty straight after Destroy, but the scene is searched only after a frame, once
  // the removals have taken effect.
  Frames(1);
  EXPECT_TRUE(World::FindObjectsOfType<OnePerGame>(true).empty());
}

TEST_F(SingletonMonoTest, ADestroyedInstanceIsFoundAgain) {
  eng::Ref<OnePerGame> made = OnePerGame::Create();
  // The object is destroyed directly, bypassing OnePerGame::Destroy, so nothing tells the
  // singleton to forget. Its stale reference must read as empty, and Create must then search again
  // and not return it.
  World::Destroy(made->gameObject());
  Frames(1);
  EXPECT_FALSE(OnePerGame::Instance());
  OnePerGame* placed = Place("Later");
  EXPECT_EQ(OnePerGame::Create(), placed);
}
