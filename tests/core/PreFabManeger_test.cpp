/*
 * Checks the helper that creates guide lines and beam lines between two transforms and removes
 * guide lines and tips. A guide line is unique, so creating one replaces the last, whereas beam
 * lines pile up and only the newest is remembered. The tests look both at the manager's handles
 * and at the components found in the world.
 */
#include "core/PreFabManeger.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "support/EngineFixture.h"
#include "world/BezierLine.h"
#include "world/DigLine.h"

using eng::GameObject;
using eng::Ref;
using eng::Transform;
using eng::World;

class PreFabManegerTest : public eng::test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    prefabs = GameObject::Create("PreFabManeger")->AddComponent<PreFabManeger>();
    for (int i = 0; i < 4; ++i) ends[i] = GameObject::Create("end" + std::to_string(i))->transform();
    // One frame has to pass for the component's start-up to run, which makes the tempOb child.
    Frames(1);
  }
  PreFabManeger* prefabs = nullptr;
  Transform* ends[4] = {};
};

TEST_F(PreFabManegerTest, StartMakesAnEmptyChildNamedTempOb) {
  ASSERT_TRUE(prefabs->tempOb);
  EXPECT_EQ(prefabs->tempOb->name, "tempOb");
  EXPECT_EQ(prefabs->tempOb->transform()->parent(), prefabs->transform());
}

TEST_F(PreFabManegerTest, ASecondGuideLineReplacesTheFirst) {
  prefabs->CreateBezier(ends[0], ends[1]);
  Ref<GameObject> first = prefabs->bezierLine;
  prefabs->CreateBezier(ends[2], ends[3]);
  Frames(1);
  EXPECT_FALSE(first);
  // Searching the world shows that the old line is really destroyed and not just forgotten by the
  // handle.
  auto lines = World::FindObjectsOfType<BezierLine>();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->gameObject(), prefabs->bezierLine.get());
  EXPECT_EQ(lines[0]->startGameobBezier, ends[2]);
  EXPECT_EQ(lines[0]->endGameobBezier, ends[3]);
}

TEST_F(PreFabManegerTest, DestroyBezierRemovesTheLineAndToleratesNone) {
  prefabs->DestroyBezier();
  prefabs->CreateBezier(ends[0], ends[1]);
  prefabs->DestroyBezier();
  EXPECT_FALSE(prefabs->bezierLine);
  // Removal must do nothing when no line exists, both before the first one and after the last.
  prefabs->DestroyBezier();
  Frames(1);
  EXPECT_TRUE(World::FindObjectsOfType<BezierLine>().empty());
}

TEST_F(PreFabManegerTest, BeamLinesAccumulateAndTheLastIsRemembered) {
  prefabs->CreateDigline(ends[0], ends[1]);
  prefabs->CreateDigline(ends[2], ends[3]);
  Frames(1);
  EXPECT_EQ(World::FindObjectsOfType<DigLine>().size(), 2u);
  ASSERT_TRUE(prefabs->digLine);
  auto* last = prefabs->digLine->GetComponent<DigLine>();
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->startGameobDig, ends[2]);
  EXPECT_EQ(last->endGameobDig, ends[3]);
}

TEST_F(PreFabManegerTest, DestroyTipstxtRemovesTheTipAndToleratesNone) {
  prefabs->DestroyTipstxt();
  Ref<GameObject> tip = GameObject::Create("newgameTips");
  prefabs->newgameTips = tip;
  prefabs->DestroyTipstxt();
  Frames(1);
  EXPECT_FALSE(tip);
  prefabs->DestroyTipstxt();
}

TEST_F(PreFabManegerTest, AMissingTemplateLeavesNoLineBehind) {
  prefabs->CreateBezier(ends[0], ends[1]);
  Ref<GameObject> old = prefabs->bezierLine;
  // With no content to load from, both calls fail to get their template. The old guide line must
  // still be removed, so no stale line stays on view.
  eng::Resources::SetContentRoot("/nonexistent-content");
  eng::LogCapture log;
  prefabs->CreateBezier(ends[2], ends[3]);
  prefabs->CreateDigline(ends[2], ends[3]);
  eng::Resources::SetContentRoot("");
  Frames(1);
  EXPECT_FALSE(prefabs->bezierLine);
  EXPECT_FALSE(old);
  EXPECT_FALSE(prefabs->digLine);
  // Each call must log at least one error; more are allowed.
  EXPECT_GE(log.count(eng::LogLevel::Error), 2);
}
