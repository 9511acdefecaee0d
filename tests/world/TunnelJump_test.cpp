// The tunnel jump in the campaign scene: its geometry, the whole sequence from the station's engine
// and from open space with its timings, the refusals of a short jump, and the three things a jump
// must not do: run twice on one flagship, leave the flagship steering back to the engine, or leave
// an open-space engine behind.
#include "support/TunnelScene.h"

#include <cmath>

#include "core/AudioManager.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "world/CamRig.h"
#include "world/TunnelEffect.h"

namespace {

// About 0.037 s, the tolerance for whole-sequence timings, since a change can be noticed one frame
// and one physics step late.
constexpr float kStep = 1.0f / 60 + 0.02f;  // a frame and a physics step

// The comparison is strict and by distance, not per axis. A failure is reported at this line
// rather than the caller's, so the printed vectors help to tell which check it was.
void ExpectNear(const eng::Vector3& a, const eng::Vector3& b, float tolerance = 0.05f) {
  EXPECT_LT(eng::Vector3::Distance(a, b), tolerance) << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                                      << ", " << b.y << ", " << b.z << ")";
}

// Both helpers buy a jump through the real screen and button, so the fare and the refusals are
// exercised as well. The scene objects they use come from TunnelScene.
class TunnelJump : public TunnelScene {
 protected:
  CamRig* Rig() const { return eng::Camera::main()->GetComponent<CamRig>(); }
  // Offers `goal` as the engine's only destination and buys the jump through the screen.
  void BuyStationJump(eng::GameObject* goal) {
    // The list is replaced before the screen opens, so that row 0 can only be the goal.
    engine->canMoveObList = {goal};
    screens->stationBannerUI->tunnelLeaveStationBtn->Press();
    Play(0.05f);  // the screen is up and its rows awake
    Row(0)->planetTunnelBtn->Press();
  }
  // The open-space toggle on, its engine offered only `goal`, and the jump bought.
  TunnelEngineCtrl* BuyOpenSpaceJump(eng::GameObject* goal) {
    // Switching the toggle on is what creates the engine, so outsiderEngine is read only
    // afterwards.
    hud->backNeartog->set_isOn(true);
    TunnelEngineCtrl* open = tunnel->outsiderEngine.get();
    // ASSERT_NE cannot be used in a function that returns a value, so the check is followed by an
    // early return and callers assert on the result.
    EXPECT_NE(open, nullptr);
    if (!open) return nullptr;
    open->canMoveObList = {goal};
    // The screen is set up again by hand because the destination list was replaced after the
    // toggle had created the engine.
    tunnel->InitOutsiderSetTunnelUI(open);
    Play(0.05f);
    Row(0)->planetTunnelBtn->Press();
    return open;
  }
};

TEST_F(TunnelJump, LegsCruiseAndTheLongestJump) {
  Play(0.1f);
  auto* e = eng::GameObject::Create("engine")->AddComponent<TunnelEngineCtrl>();
  Play(0.05f);  // started: 200 a second, legs of 500
  EXPECT_FLOAT_EQ(e->maxWarpSpeed, 200);
  EXPECT_FLOAT_EQ(e->fullTunnelDistance, 500);
  // Speeding up evenly from 0 to 200 in 5 s averages 100 a second, which covers 500 units.
  EXPECT_FLOAT_EQ(e->CalculteZeroToFullWarpDistance(200, 5), 500);
  const eng::Vector3 at = e->transform()->position();
  const eng::Vector3 dir = eng::Vector3(3, 0, 4).normalized();

  // No frame runs between the calls, so each jump is measured from the same start. Here the cruise
  // runs from 500 to 9500, and 9000 units at 200 a second take 45 s.
  e->WarpTunnelBack(at + dir * 10000);
  ExpectNear(e->tunnelStartBPos, at + dir * 500);
  ExpectNear(e->tunnelEndAPos, at + dir * 9500);
  EXPECT_NEAR(e->CruiseTime(), 45, 1e-3);

  // Two million units are cut to 900000. Without the two legs of 500 that leaves 899000 to cruise,
  // or 4495 s. Floats of this size are 0.0625 apart, hence the wider tolerances.
  e->WarpTunnelBack(at + dir * 2000000);
  ExpectNear(e->realTarget, at + dir * 900000, 1);
  EXPECT_NEAR(e->CruiseTime(), 899000.0f / 200, 0.05f);

  e->minWarpDistance = 500;  // only a smaller least distance allows a jump shorter than both legs
  // 800 units cannot hold two legs of 500, so each shrinks to half the way. Both legs meet at 400
  // and no cruise is left.
  e->WarpTunnelBack(at + dir * 800);
  ExpectNear(e->tunnelStartBPos, at + dir * 400);
  ExpectNear(e->tunnelEndAPos, at + dir * 400);
  EXPECT_FLOAT_EQ(e->CruiseTime(), 0);
}

TEST_F(TunnelJump, FromTheStationTheWholeSequenceTakes59SecondsFromTheEngine) {
  // Enough money that the fare cannot be the reason a jump fails.
  player->captainDateX_money = 1e7f;
  const eng::Vector3 dir(1, 0, 0);
  const eng::Vector3 e = engine->transform()->position();
  // The station engine aims at the destination's position plus (80, 20, 0). Taking that off here
  // makes the jump exactly 10000 units along x.
  eng::GameObject* goal = Destination<PlanetTunel>(e + dir * 10000 - eng::Vector3(80, 20, 0));
  BuyStationJump(goal);
  EXPECT_TRUE(Move()->isToTunnel);
  EXPECT_EQ(Autopilot()->aiMovetarget.get(), engine->transform()) << "the flagship flies to the engine";
  EXPECT_FLOAT_EQ(Autopilot()->stopDistance, 3);
  EXPECT_FLOAT_EQ(Autopilot()->stopAngle, 5);

  // The flight to the engine has no fixed length, so the test waits for isTunnel and times the
  // sequence from there.
  const float approach = PlayUntil([&] { return engine->isTunnel; }, 120);
  ASSERT_TRUE(engine->isTunnel) << "the flagship never came within 4 units of its engine";
  // The extra unit allows for the ship's movement in the frame that notices it is within 4.
  EXPECT_LE(eng::Vector3::Distance(flagship->transform()->position(), e), 4.0f + 1.0f) << approach;
  ExpectNear(engine->realTarget, e + dir * 10000);
  // The jump pulls the camera out to 50 and stops the planets' rotation. Both are put back on
  // arrival, as checked further down.
  EXPECT_FLOAT_EQ(Rig()->carmeraDistance, 50);
  EXPECT_FLOAT_EQ(Singleton::playerManager->planetRotspeed, 0);

  Play(10);  // engine and ship turned, tunnel open, in the cruise
  EXPECT_TRUE(Move()->isLeaveStation);
  EXPECT_FALSE(Move()->isInStation);
  EXPECT_FALSE(Autopilot()->enabled()) << "the jump flies the ship, not the autopilot";
  ASSERT_NE(engine->nowTunnelEffect.get(), nullptr);
  eng::Transform* t = engine->nowTunnelEffect->transform();
  EXPECT_EQ(t->parent(), engine->transform());
  ExpectNear(t->lossyScale(), eng::Vector3(25, 25, 40000), 1);
  EXPECT_TRUE(engine->isforward);

  // The engine lets go of its ship at the very end, so an empty tunnelMoveOB marks the end of the
  // jump.
  const float rest = PlayUntil([&] { return !engine->tunnelMoveOB; }, 70);
  // Two legs of 5 s and a cruise of 45 s make 55, which leaves 4 s for everything else in the
  // sequence.
  EXPECT_NEAR(10 + rest, 59, kStep);
  ExpectNear(flagship->transform()->position(), e + dir * 10000);
  EXPECT_FALSE(Move()->isToTunnel || Move()->isLeaveStation || Move()->isInStation);
  EXPECT_FLOAT_EQ(Rig()->carmeraDistance, 15);
  EXPECT_FLOAT_EQ(Singleton::playerManager->planetRotspeed, 0.1f);
  EXPECT_EQ(engine->nowTunnelEffect.get(), nullptr);
  EXPECT_FALSE(engine->isforward || engine->isTunnel);
  EXPECT_FLOAT_EQ(engine->timer, 1.5f);
  EXPECT_EQ(engine->moveTtargets.get(), nullptr);
  EXPECT_TRUE(hud->playerUIshipandcangkuinterface->isShownOrAppearing()) << "the fleet panel is back";
  // Given back, and not sent back to the engine it left.
  EXPECT_TRUE(Autopilot()->enabled());
  // The autopilot had the engine as its target before the jump. Switched back on with that target
  // still set, it would fly the ship all the way back.
  EXPECT_EQ(Autopilot()->aiMovetarget.get(), nullptr);
  EXPECT_EQ(engine->transform()->parent(), station->transform()) << "the engine is back beside its station";

  const eng::Vector3 arrived = flagship->transform()->position();
  // Three idle seconds reveal a leftover target or speed that the checks at the moment of arrival
  // could miss.
  Play(3);
  EXPECT_LT(eng::Vector3::Distance(flagship->transform()->position(), arrived), 1.0f) << "nothing flies it away";
}

TEST_F(TunnelJump, FromOpenSpaceTheJumpTakes56SecondsAndTheEngineGoesWithIt) {
  player->captainDateX_money = 1e7f;
  const eng::Vector3 start = flagship->transform()->position();
  // No (80, 20, 0) is taken off here: the open-space engine aims at the destination itself.
  eng::GameObject* goal = Destination<PlanetTunel>(start + eng::Vector3(0, 0, 10000));
  goal->tag = "Tunnel";
  TunnelEngineCtrl* open = BuyOpenSpaceJump(goal);
  ASSERT_NE(open, nullptr);
  // The engine's object is destroyed when the jump ends. The raw pointer would then dangle, while
  // the Ref can still be tested.
  eng::Ref<eng::GameObject> openOb(open->gameObject());
  EXPECT_TRUE(open->isBack);
  EXPECT_FALSE(hud->backNeartog->isOn()) << "buying switches the toggle off";
  const float wait = PlayUntil([&] { return open->isTunnel; }, 1);
  ASSERT_TRUE(openOb) << "switching the toggle off does not destroy the engine it has just bound";
  EXPECT_TRUE(open->isTunnel);
  EXPECT_LE(wait, kStep) << "an open-space jump starts at once";

  Play(3);  // the ship turned, the tunnel open at the destination
  ASSERT_NE(open->nowTunnelEffect.get(), nullptr);
  // The tunnel hangs on the destination here, whereas in the station jump it hangs on the engine.
  EXPECT_EQ(open->nowTunnelEffect->transform()->parent(), goal->transform());
  // The wait ends when the engine's object is gone, so the measured time includes its removal. The
  // pointer to the engine must not be used after this.
  const float rest = PlayUntil([&] { return !openOb; }, 70);
  // The legs and the cruise take the same 55 s as from the station, but only 1 s is added to them
  // instead of 4.
  EXPECT_NEAR(3 + rest, 56, kStep);
  ExpectNear(flagship->transform()->position(), goal->transform()->position());
  EXPECT_FALSE(Move()->isToTunnel);
  EXPECT_TRUE(Autopilot()->enabled());
}

TEST_F(TunnelJump, AShortStationJumpIsRefusedAndTheFareKept) {
  player->captainDateX_money = 5000;
  const eng::Vector3 e = engine->transform()->position();
  eng::GameObject* goal = Destination<PlanetTunel>(e + eng::Vector3(2000, 0, 0) - eng::Vector3(80, 20, 0));
  // The capture has to start before the purchase, so that the refusal is caught whenever it is
  // logged.
  eng::LogCapture log;
  BuyStationJump(goal);
  // The fare is measured rather than written out, so this test does not depend on the station's
  // price.
  const float paid = 5000 - player->captainDateX_money;
  EXPECT_GT(paid, 0);
  // The fare is taken at the purchase, but the distance is judged only once the flagship has
  // reached the engine, hence the long limit.
  PlayUntil([&] { return log.contains("小于最小跃迁距离"); }, 120);
  EXPECT_TRUE(log.contains("小于最小跃迁距离"));
  EXPECT_FLOAT_EQ(player->captainDateX_money, 5000 - paid) << "the fare is not returned";
  // The flagship is let go rather than held at the engine for good.
  EXPECT_EQ(engine->tunnelMoveOB.get(), nullptr);
  EXPECT_FALSE(engine->isTunnel);
  EXPECT_FALSE(Move()->isToTunnel);
  // Clearing the target matters as much as clearing the flag: with the engine still set, the
  // autopilot would keep the ship there.
  EXPECT_EQ(Autopilot()->aiMovetarget.get(), nullptr);
  EXPECT_EQ(engine->nowTunnelEffect.get(), nullptr);
}

TEST_F(TunnelJump, AShortOpenSpaceJumpIsRefusedAloudAndTheToggleGoesOff) {
  player->captainDateX_money = 5000;
  eng::GameObject* goal = Destination<PlanetTunel>(flagship->transform()->position() + eng::Vector3(0, 0, 2000));
  TunnelEngineCtrl* open = BuyOpenSpaceJump(goal);
  ASSERT_NE(open, nullptr);
  eng::Ref<eng::GameObject> openOb(open->gameObject());
  // Six frames are enough because an open-space jump has no flight to the engine before its
  // distance is judged.
  Play(0.1f);
  EXPECT_TRUE(Said("空间站拒绝：安全和成本致迁跃距离否决"));
  EXPECT_FALSE(hud->backNeartog->isOn());
  EXPECT_FALSE(Move()->isToTunnel);
  EXPECT_FLOAT_EQ(player->captainDateX_money, 5000 - 500) << "2000 x 0.25, kept";
  EXPECT_FALSE(openOb) << "a refused open-space engine goes away";
}

TEST_F(TunnelJump, ASecondEngineCannotTakeABoundFlagshipNorItsFare) {
  player->captainDateX_money = 1e6f;
  const eng::Vector3 e = engine->transform()->position();
  // The first jump is only bought, not flown: no frames run after the purchase, so the flagship is
  // bound and still on its way to the engine.
  BuyStationJump(Destination<PlanetTunel>(e + eng::Vector3(6000, 0, 0)));
  // The first fare is already gone, so this is the amount the second attempt must leave untouched.
  const float afterFirst = player->captainDateX_money;
  ASSERT_EQ(engine->tunnelMoveOB.get(), flagship->transform());

  hud->backNeartog->set_isOn(true);
  TunnelEngineCtrl* open = tunnel->outsiderEngine.get();
  ASSERT_NE(open, nullptr);
  // 8000 units is long enough for a jump, so the bound flagship is the only reason left to refuse.
  open->canMoveObList = {Destination<PlanetTunel>(flagship->transform()->position() + eng::Vector3(0, 0, 8000))};
  tunnel->InitOutsiderSetTunnelUI(open);
  Play(0.05f);
  Row(0)->planetTunnelBtn->Press();
  EXPECT_TRUE(Said("旗舰已在迁跃中"));
  EXPECT_FLOAT_EQ(player->captainDateX_money, afterFirst) << "nothing charged";
  EXPECT_EQ(open->tunnelMoveOB.get(), nullptr);
  // The refusal must also leave the first binding alone, or the paid jump would be lost.
  EXPECT_EQ(engine->tunnelMoveOB.get(), flagship->transform());

  eng::Ref<eng::GameObject> openOb(open->gameObject());
  // This is the other half of the toggle's rule: in the open-space jump above, the engine outlives
  // the switch because it has a ship bound.
  hud->backNeartog->set_isOn(false);
  Play(0.05f);
  EXPECT_FALSE(openOb) << "switched off with no ship bound, the open-space engine goes";
  EXPECT_FALSE(tunnel->tunnelUIInterface->isShownOrAppearing());
}

TEST_F(TunnelJump, TheTunnelFadesInAndOutAndSpins) {
  Play(0.1f);
  eng::GameObject* ob = eng::Instantiate(Singleton::preFabManeger->tunnelPrefab.get());
  auto* fx = ob->GetComponent<TunnelEffect>();
  ASSERT_NE(fx, nullptr);
  ASSERT_TRUE(fx->distortion);
  // Straight lines from 0 to 1 replace the prefab's curves, so the value halfway through a fade
  // can be worked out by hand.
  fx->colorCurve = {{0, 0}, {1, 1}};
  fx->refractionFactorCurve = {{0, 0}, {1, 1}};
  fx->StartWarpTunnel(2.5f);
  // The materials are checked only after the start, and everything below reads the fade through
  // them.
  ASSERT_TRUE(fx->_material && fx->_distortionMaterial);
  EXPECT_TRUE(fx->_material->GetColor(TunnelEffect::kColor) == fx->startColor);
  EXPECT_FLOAT_EQ(fx->_distortionMaterial->GetFloat(TunnelEffect::kRefraction), fx->startRefractionFactor);
  // Half of the 2.5 s fade, so the refraction should be half of 0.05, that is 0.025.
  Play(1.25f);
  const float half = fx->_distortionMaterial->GetFloat(TunnelEffect::kRefraction);
  EXPECT_NEAR(half, 0.05f * 0.5f, 0.002f);
  // 2.75 s in all, past the end of the fade, which shows that the value holds at 0.05 instead of
  // growing further.
  Play(1.5f);
  EXPECT_NEAR(fx->_distortionMaterial->GetFloat(TunnelEffect::kRefraction), 0.05f, 0.002f);
  const eng::Color during = fx->_material->GetColor(TunnelEffect::kColor);
  EXPECT_NEAR(during.a, fx->durationColor.a, 0.05f);
  EXPECT_EQ(fx->distortion->GetComponent<eng::Renderer>()->material().get(), fx->_distortionMaterial.get())
      << "the fade drives the lens the renderer draws";

  fx->EndWarpTunnel(2.5f);
  // No frame has run since the call, so this proves the fade-out starts at the full value without
  // a jump.
  EXPECT_FLOAT_EQ(fx->_distortionMaterial->GetFloat(TunnelEffect::kRefraction), 0.05f);
  Play(2.6f);
  EXPECT_NEAR(fx->_distortionMaterial->GetFloat(TunnelEffect::kRefraction), 0, 0.002f);
  EXPECT_NEAR(fx->_material->GetColor(TunnelEffect::kColor).a, fx->startColor.a, 0.05f);

  // Turning about the length swings the up direction but leaves forward where it was, so the two
  // angles together rule out a tumble.
  const eng::Vector3 before = ob->transform()->up();
  Play(1);
  EXPECT_GT(eng::Vector3::Angle(before, ob->transform()->up()), 1.0f) << "it spins about its length";
  EXPECT_LT(eng::Vector3::Angle(eng::Vector3::forward(), ob->transform()->forward()), 0.01f);
}

TEST(TunnelEffectCurve, ReadsItsKeysLinearlyAndHoldsTheEnds) {
  const std::vector<eng::Vector2> curve = {{0, 0}, {0.5f, 0.8f}, {1, 1}};
  struct Case { float t, value; };
  // 0.25 lies halfway between the first two keys and gives 0.4; 0.75 lies halfway between 0.8 and
  // 1 and gives 0.9. Times of -1 and 2 fall outside the keys and take the end values.
  for (const Case c : {Case{-1, 0}, Case{0, 0}, Case{0.25f, 0.4f}, Case{0.5f, 0.8f}, Case{0.75f, 0.9f}, Case{2, 1}})
    EXPECT_NEAR(TunnelEffect::Evaluate(curve, c.t), c.value, 1e-5f) << c.t;
  // With no keys there is nothing to interpolate, and the result is 1 at any time rather than 0.
  EXPECT_FLOAT_EQ(TunnelEffect::Evaluate({}, 0.3f), 1);
}

}  // namespace
