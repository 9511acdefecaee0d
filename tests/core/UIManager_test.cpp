/*
 * Drives a panel through the manager's appear and disappear calls, checking the state it enters at
 * once and the one it has reached 30 frames later. Null, empty and destroyed panels must pass
 * through both calls without a log line.
 */
#include "core/UIManager.h"

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "support/EngineFixture.h"

using eng::AnimatedPanel;
using eng::PanelState;

class UIManagerTest : public eng::test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ui = eng::GameObject::Create("UIManager")->AddComponent<UIManager>();
  }
  static AnimatedPanel* Panel(bool shown) {
    auto* g = eng::GameObject::Create("Panel");
    auto* p = g->AddComponent<AnimatedPanel>();
    if (!shown) p->DisappearImmediate();
    return p;
  }
  UIManager* ui = nullptr;
};

TEST_F(UIManagerTest, AppearAndDisappearAreAnimated) {
  AnimatedPanel* panel = Panel(false);
  ui->UIManagerDoAppear(panel);
  EXPECT_EQ(panel->state(), PanelState::Appearing);
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  Frames(30);
  EXPECT_EQ(panel->state(), PanelState::Shown);

  ui->UIManagerDoDisappear(panel);
  EXPECT_EQ(panel->state(), PanelState::Disappearing);
  // The object has to stay active while the panel disappears, and is switched off only once the
  // state reaches Hidden.
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  Frames(30);
  EXPECT_EQ(panel->state(), PanelState::Hidden);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
}

TEST_F(UIManagerTest, EmptyOrDestroyedPanelIsIgnored) {
  eng::LogCapture log;
  ui->UIManagerDoAppear(nullptr);
  ui->UIManagerDoDisappear(eng::Ref<AnimatedPanel>());
  eng::Ref<AnimatedPanel> gone = Panel(true);
  eng::World::Destroy(gone->gameObject());
  // The frame gives the destroy time to finish, so gone then refers to a dead object.
  Frames(1);
  ui->UIManagerDoAppear(gone);
  ui->UIManagerDoDisappear(gone);
  EXPECT_TRUE(log.lines().empty());
}
