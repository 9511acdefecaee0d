/*
 * Loads whole scenes from JSON and checks the order in which things happen: all objects are
 * created and references bound, then components wake by execution order. Holder::journal records
 * the wake calls, and EarlyHolder::seenInAwake records what the world held when the earliest
 * component woke. A second test swaps one scene for another through World::LoadScene.
 */
#include <gtest/gtest.h>

#include "assets_fixture.h"
#include "engine/scene/World.h"

using namespace eng;
using namespace assets_test;

namespace {

// Three roots; the registry-like object is last in the file but declares an earlier order.
const char* kScene = R"json({"objects": [
  {"name": "a", "components": [{"type": "Holder", "fields": {"label": "a", "peer": {"ref": "registry/slot"}}}]},
  {"name": "b", "components": [{"type": "Holder", "fields": {"label": "b"}}],
   "children": [{"instance": "parts/gear", "name": "gear"}]},
  {"name": "registry",
   "components": [{"type": "EarlyHolder", "fields": {"label": "registry", "peer": {"ref": "registry/slot"}}}],
   "children": [{"name": "slot", "components": [{"type": "Holder", "fields": {"label": "slot"}}]}]}
]})json";

// The label is what the journal shows for the instance under b.
const char* kGear = R"json({"name": "gear", "components": [{"type": "Holder", "fields": {"label": "gear"}}]})json";

}  // namespace

class Scenes : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    Write("scenes/One.json", kScene);
    WriteResource("parts/gear", kGear);
    Write("scenes/Two.json", R"json({"objects": [{"name": "two",
      "components": [{"type": "Holder", "fields": {"label": "two"}}]}]})json");
  }
};

TEST_F(Scenes, EveryObjectExistsBeforeTheFirstAwakeAndAwakesRunInExecutionOrder) {
  // The results are checked with no frame run in between, so the wake calls have to happen inside
  // this call.
  ASSERT_TRUE(Assets::LoadSceneNow("One")) << Assets::lastError();
  // The early component woke first, with every object of the scene already in the world and
  // its references bound.
  for (const char* name : {"a", "b", "gear", "registry", "slot"})
    EXPECT_NE(std::find(EarlyHolder::seenInAwake.begin(), EarlyHolder::seenInAwake.end(), name),
              EarlyHolder::seenInAwake.end())
        << name;
  EXPECT_NE(std::find(EarlyHolder::seenInAwake.begin(), EarlyHolder::seenInAwake.end(), "scene=One"),
            EarlyHolder::seenInAwake.end());
  EXPECT_NE(std::find(EarlyHolder::seenInAwake.begin(), EarlyHolder::seenInAwake.end(), "peer=slot"),
            EarlyHolder::seenInAwake.end());
  // EarlyHolder registers order -100, so registry wakes before a and b although it stands last in
  // the file. The others follow in file order, parents before children; slot stays last because
  // the early order belongs to its parent's component. Each OnEnable comes right after its own
  // Awake, not after all Awakes.
  EXPECT_EQ(Holder::journal,
            (std::vector<std::string>{"registry.Awake", "registry.OnEnable", "a.Awake", "a.OnEnable", "b.Awake",
                                      "b.OnEnable", "gear.Awake", "gear.OnEnable", "slot.Awake", "slot.OnEnable"}));
  EXPECT_EQ(World::activeSceneName(), "One");
  GameObject* a = GameObject::Find("a");
  ASSERT_NE(a, nullptr);
  // The path starts at the scene's roots and reaches an object that comes later in the file.
  EXPECT_EQ(a->GetComponent<Holder>()->peer.get(), GameObject::Find("registry/slot")->GetComponent<Holder>());
  EXPECT_FALSE(GameObject::Find("b/gear")->isTemplate());
}

TEST_F(Scenes, WorldLoadSceneReplacesTheSceneThroughTheInstalledLoader) {
  // World::LoadScene works through this loader, so it is installed before the switch.
  Assets::InstallSceneLoader();
  ASSERT_TRUE(Assets::LoadSceneNow("One"));
  World::LoadScene("Two");
  Frames(1);
  EXPECT_EQ(World::activeSceneName(), "Two");
  EXPECT_EQ(GameObject::Find("a"), nullptr);
  ASSERT_NE(GameObject::Find("two"), nullptr);
  // Scene Two has a single object, so a larger count would mean that something of One was left
  // behind.
  EXPECT_EQ(World::objects().size(), 1u);
}
