// The war game in a window: the keyboard flies the flagship (and nothing else does it for it).
#include <gtest/gtest.h>

#include <optional>

#include "core/EventCenter.h"
#include "core/GameDateManager.h"
#include "core/NewOrLoad.h"
#include "core/PlayerManager.h"
#include "core/Singleton.h"
#include "engine/app/Application.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Resources.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tweens.h"
#include "ships/PlayerShipContrl.h"
#include "ships/WargameReporter.h"
#include "support/EngineFixture.h"
#include "support/RunModeForTests.h"

namespace {

// Loads the war-game scene with windowed controls, holds one key for two simulated seconds and
// measures the flagship's travel. Input, events and GameDateManager's data are static and outlive
// a test, so they are cleared both before and after it.
class WargameKeyboard : public eng::test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    eng::Resources::SetContentRoot("");
    GameDateManager::Unload();
    eng::Assets::LoadProjectSettings();
    eng::Physics::Install();
    eng::Tweens::Install();
    EventCenter::ResetForTests();
    eng::Input::Reset();
    WargameReporter::echo = false;
    NewOrLoad::newOrloads = 0;
    NewOrLoad::phoneOrPc = 0;
    windowed.emplace(false, false);  // the player flies: the controls of a windowed run
  }
  void TearDown() override {
    eng::Input::Reset();
    // Ends the run-mode override before the base fixture tears down, the reverse of the order in
    // SetUp.
    windowed.reset();
    EngineFixture::TearDown();
    EventCenter::ResetForTests();
    eng::Resources::UnloadAll();
    GameDateManager::Unload();
  }
  // Optional, so that the override starts and ends at chosen points in SetUp and TearDown, not
  // with the fixture object.
  std::optional<eng::test::ScopedRunMode> windowed;
};

TEST_F(WargameKeyboard, HoldingThrustFliesTheFlagshipForward) {
  ASSERT_TRUE(eng::Assets::LoadSceneNow("SolarWargame"));
  PlayerManager* player = Singleton::playerManager.get();
  ASSERT_NE(player, nullptr);
  ASSERT_FALSE(player->_PlayerShipList.empty());
  eng::GameObject* flagship = player->_PlayerShipList[0].get();
  auto* hands = flagship->GetComponent<PlayerShipContrl>();
  ASSERT_NE(hands, nullptr);
  Frames(5);
  EXPECT_TRUE(hands->isActiveAndEnabled());

  eng::Vector3 start = flagship->transform()->position();
  // Taken before the thrust, so later turning cannot change the direction the travel is measured
  // along.
  eng::Vector3 ahead = flagship->transform()->forward();
  for (int i = 0; i < 120; ++i) {
    eng::Input::BeginFrame();
    // Pressed once and not released in the loop, so W stays down for all 120 frames (120 / 60 = 2
    // s); TearDown's input reset clears it.
    if (i == 0) eng::Input::SimulateKeyDown(eng::KeyCode::W);
    eng::Input::Update(1.0f / 60.0f);
    eng::Application::RunFrame(1.0f / 60.0f);
  }
  eng::Vector3 moved = flagship->transform()->position() - start;
  // The dot product with the unit heading counts forward travel alone: 6 ahead and 10 sideways
  // gives 6 and passes, while flying backwards gives a negative value and fails.
  EXPECT_GT(eng::Vector3::Dot(moved, ahead), 5.0f) << "the flagship did not fly forward under W";
}

}  // namespace
