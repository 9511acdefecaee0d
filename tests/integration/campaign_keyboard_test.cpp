// A new campaign in a window: the flagship the campaign scene brings answers the keyboard.
#include <gtest/gtest.h>

#include <optional>

#include "core/EventCenter.h"
#include "core/GameDateManager.h"
#include "core/NewOrLoad.h"
#include "core/PlayerManager.h"
#include "core/Singleton.h"
#include "engine/app/Application.h"
#include "engine/assets/Assets.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "ships/PlayerShipContrl.h"
#include "ships/ShipMove.h"
#include "support/GameSceneReset.h"
#include "support/RunModeForTests.h"

namespace {

// SetUp and TearDown bracket each test with a scene reset and an input reset, so no held key or
// run mode passes from one test to the next.
class CampaignKeyboard : public ::testing::Test {
 protected:
  void SetUp() override {
    test_scene::ResetForGameScene();
    eng::Input::Reset();
    NewOrLoad::newOrloads = 1;
    NewOrLoad::phoneOrPc = 0;
    // Held in an optional so that the mode begins only after the scene reset and TearDown can end
    // it before EndGameScene.
    windowed.emplace(false, false);  // the player flies: the controls of a windowed run
  }
  void TearDown() override {
    eng::Input::Reset();
    windowed.reset();
    test_scene::EndGameScene();
    // This static outlives the fixture, so the 0 from SetUp would otherwise reach later tests in
    // the same process.
    NewOrLoad::phoneOrPc = 1;
  }
  std::optional<eng::test::ScopedRunMode> windowed;
};

TEST_F(CampaignKeyboard, HoldingThrustFliesTheFlagshipForwardBeforeItDocks) {
  ASSERT_TRUE(eng::Assets::LoadSceneNow("Solar01")) << eng::Assets::lastError();
  PlayerManager* player = Singleton::playerManager.get();
  ASSERT_NE(player, nullptr);
  ASSERT_FALSE(player->_PlayerShipList.empty());
  eng::GameObject* flagship = player->_PlayerShipList[0].get();
  auto* hands = flagship->GetComponent<PlayerShipContrl>();
  ASSERT_NE(hands, nullptr);
  test_scene::Play(5.0f / 60);
  EXPECT_TRUE(hands->isActiveAndEnabled());

  // The first docking scan comes 1 s after the start; the keys fly the flagship until then.
  const eng::Vector3 start = flagship->transform()->position();
  const eng::Vector3 ahead = flagship->transform()->forward();
  // 50 frames of 1/60 s are about 0.83 s; with the 5/60 s already played that makes about 0.92 s,
  // just short of the scan at 1 s. More frames could let the docking begin.
  for (int i = 0; i < 50; ++i) {
    eng::Input::BeginFrame();
    // Pressed once and never released here, so W counts as held through the remaining frames.
    if (i == 0) eng::Input::SimulateKeyDown(eng::KeyCode::W);
    eng::Input::Update(1.0f / 60.0f);
    eng::Application::RunFrame(1.0f / 60.0f);
  }
  ASSERT_FALSE(flagship->GetComponent<ShipMove>()->isInStation);
  const eng::Vector3 moved = flagship->transform()->position() - start;
  // The dot product counts only travel along the heading read before the key press; sideways drift
  // adds nothing and backward motion is negative.
  EXPECT_GT(eng::Vector3::Dot(moved, ahead), 5.0f) << "the flagship did not fly forward under W";
}

}  // namespace
