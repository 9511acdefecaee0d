/*
 * Checks what NewOrLoad sets up when it starts and how its static panel helpers treat present and
 * missing panels. Its start changes static application settings, so the fixture saves and restores
 * several of them, and the tests run a frame after creating the component before they look at the
 * results.
 */
#include "core/NewOrLoad.h"

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"
#include "support/RunModeForTests.h"

class NewOrLoadTest : public eng::test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The values must follow the member order of saved, since they are assigned by position.
    saved = {eng::Application::runInBackground, eng::Application::neverSleep, NewOrLoad::phoneOrPc};
  }
  void TearDown() override {
    eng::Application::runInBackground = saved.runInBackground;
    eng::Application::neverSleep = saved.neverSleep;
    NewOrLoad::phoneOrPc = saved.phoneOrPc;
    EngineFixture::TearDown();
  }
  static NewOrLoad* TitleObject() { return eng::GameObject::Create("NewOrLoad")->AddComponent<NewOrLoad>(); }

  struct {
    bool runInBackground, neverSleep;
    int phoneOrPc;
  } saved{};
};

TEST_F(NewOrLoadTest, StartSetsTheApplicationUpAndKeepsTheObject) {
  eng::Application::runInBackground = false;
  eng::Application::neverSleep = false;
  // The settings are first given values that differ from the expected ones, so a pass shows that
  // the start wrote them.
  eng::Time::targetFrameRate = -1;
  NewOrLoad* title = TitleObject();
  Frames(1);
  EXPECT_EQ(eng::Time::targetFrameRate, 60);
  EXPECT_TRUE(eng::Application::runInBackground);
  EXPECT_TRUE(eng::Application::neverSleep);
  EXPECT_TRUE(eng::World::IsDontDestroyOnLoad(title->gameObject()));
}

TEST_F(NewOrLoadTest, PhoneOrPcFollowsThePlatformWhenTheTitleStarts) {
  struct Case {
    bool mobile;
    int phoneOrPc;
  };
  for (const Case& c : {Case{true, 1}, Case{false, 0}, Case{true, 1}}) {
    // Lasts for one pass of the loop and so covers the frame in which the component starts.
    eng::test::ScopedRunMode mode(true, c.mobile);
    // Preset to the opposite value, so a leftover from the previous case cannot pass.
    NewOrLoad::phoneOrPc = c.phoneOrPc == 1 ? 0 : 1;
    TitleObject();
    Frames(1);
    EXPECT_EQ(NewOrLoad::phoneOrPc, c.phoneOrPc) << c.mobile;
  }
}

TEST_F(NewOrLoadTest, TitlePanelsAppearAndDisappearAnimated) {
  auto* panel = eng::GameObject::Create("panel")->AddComponent<eng::AnimatedPanel>();
  // Hidden at once first, so that appearing has a change to animate.
  panel->DisappearImmediate();
  NewOrLoad::MainUIManagerDoAppear(panel);
  EXPECT_EQ(panel->state(), eng::PanelState::Appearing);
  Frames(30);
  EXPECT_EQ(panel->state(), eng::PanelState::Shown);
  NewOrLoad::MainUIManagerDoDisappear(panel);
  EXPECT_EQ(panel->state(), eng::PanelState::Disappearing);
  Frames(30);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
}

TEST_F(NewOrLoadTest, AMissingTitlePanelIsIgnored) {
  eng::LogCapture log;
  eng::Ref<eng::AnimatedPanel> gone = eng::GameObject::Create("panel")->AddComponent<eng::AnimatedPanel>();
  eng::World::Destroy(gone->gameObject());
  // Lets the destruction take effect, so the reference is empty in the first call below; the
  // second passes a plain null.
  Frames(1);
  NewOrLoad::MainUIManagerDoAppear(gone);
  NewOrLoad::MainUIManagerDoDisappear(nullptr);
  EXPECT_TRUE(log.lines().empty());
}
