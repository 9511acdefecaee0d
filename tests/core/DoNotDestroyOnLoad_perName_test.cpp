#include "core/DoNotDestroyOnLoad_perName.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "support/EngineFixture.h"

using eng::GameObject;
using eng::Ref;
using eng::World;

namespace {

// Counts the starts of the object it rides on, to see whether a removed duplicate set itself up.
class StartCounter : public eng::MonoBehaviour {
  ENG_COMPONENT(StartCounter)
 public:
  static inline int starts = 0;
  void Start() override { ++starts; }
};

std::unique_ptr<GameObject> Survivor(const std::string& name) {
  auto g = std::make_unique<GameObject>(name);
  g->AddComponent<DoNotDestroyOnLoad_perName>();
  g->AddComponent<StartCounter>();
  return g;
}

}  // namespace

ENG_REGISTER(StartCounter, eng::MonoBehaviour) {}

class DoNotDestroyOnLoadPerName : public eng::test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    DoNotDestroyOnLoad_perName::list.clear();
    StartCounter::starts = 0;
    // Each "scene" is the list of names the test puts in it.
    World::SetSceneLoader([this](const std::string&) {
      std::vector<std::unique_ptr<GameObject>> objs;
      for (const auto& n : nextScene) objs.push_back(Survivor(n));
      loaded.clear();
      for (auto& o : objs) loaded.emplace_back(o.get());
      World::Adopt(std::move(objs));
      return true;
    });
  }
  void TearDown() override {
    eng::Assets::InstallSceneLoader();
    DoNotDestroyOnLoad_perName::list.clear();
    EngineFixture::TearDown();
  }
  void Load(std::vector<std::string> names) {
    nextScene = std::move(names);
    World::LoadScene("Next");
    Frames(1);
  }

  std::vector<std::string> nextScene;
  std::vector<Ref<GameObject>> loaded;
};

TEST_F(DoNotDestroyOnLoadPerName, SameNamesInTheFirstSceneAllSurvive) {
  Load({"Music", "Music"});
  std::vector<Ref<GameObject>> first = loaded;
  Load({});
  Load({});
  for (auto& g : first) EXPECT_TRUE(g);
  EXPECT_EQ(DoNotDestroyOnLoad_perName::list, std::vector<std::string>{"Music"});
}

TEST_F(DoNotDestroyOnLoadPerName, ALaterObjectOfAKeptNameGoesBeforeSettingUp) {
  Load({"Music"});
  Ref<GameObject> kept = loaded[0];
  nextScene = {"Music", "Title"};
  World::LoadScene("Next");
  Frames(1);  // the load happens at the end of this frame; the next one starts the new objects
  EXPECT_FALSE(loaded[0]) << "the duplicate is gone as soon as the scene is made";
  Frames(1);
  EXPECT_TRUE(kept);
  EXPECT_TRUE(loaded[1]);
  EXPECT_EQ(StartCounter::starts, 2) << "the first Music and Title only";
  EXPECT_EQ(DoNotDestroyOnLoad_perName::list, (std::vector<std::string>{"Music", "Title"}));
}
