// A warp bought at the campaign's station, played headless from a seed: docked at the first scan,
// the warp service offers the station's destinations, one planet row is bought, the flagship flies
// to the engine, jumps and arrives beside the planet with the fleet panel back and the fare paid;
// and a flagship lost in the tunnel is brought home like any other, not carried on to the planet.
#include <gtest/gtest.h>

#include "support/Solar01Docked.h"

#include "core/CaptainDateX.h"
#include "core/GameDateManager.h"
#include "core/NewOrLoad.h"
#include "core/PlayerManager.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/UIManager.h"
#include "engine/app/Application.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/scene/World.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "interface/GameUI.h"
#include "interface/PlayerUI.h"
#include "ships/ShipManager.h"
#include "ships/ShipMove.h"
#include "station/menu/ShipStationUI.h"
#include "station/menu/StationbannerUI.h"
#include "world/PlanetTunel.h"
#include "world/StationContrl.h"
#include "world/TunnelEngineCtrl.h"
#include "world/TunnelSlotUI.h"
#include "world/TunnelUI.h"

namespace {

using test_scene::Play;

// Both tests start docked, open the warp screen from the station banner, choose a row whose target
// is a planet and press its button. From then on they step single frames and watch two sides of
// the same jump: the flags on the flagship's ShipMove and the state of the station's tunnel
// engine. One test lets the jump run to its end; the other destroys the flagship in mid-cruise and
// checks that both sides let go of it. The waits are bounded in game time, so a jump that hangs
// fails an assertion instead of blocking the run.
class Solar01Warp : public Solar01Docked {
 protected:
  void SetUp() override { LoadDocked(7); }
};

TEST_F(Solar01Warp, ABoughtJumpToAPlanetArrivesWithTheFleetPanelBackAndTheFarePaid) {
  // Establishes the hidden state first; otherwise finding the panel shown after the jump would
  // prove nothing.
  EXPECT_FALSE(hud->playerUIshipandcangkuinterface->isShownOrAppearing()) << "docking hides the fleet panel";
  TunnelEngineCtrl* engine = screens->stationPlayerChoosStationContrl->station_TunnelEngineCtrl.get();
  ASSERT_NE(engine, nullptr);

  screens->stationBannerUI->tunnelLeaveStationBtn->Press();
  Play(0.5f);
  TunnelUI* tunnel = screens->tunnelUI.get();
  ASSERT_TRUE(tunnel->tunnelUIInterface->isShownOrAppearing());
  TunnelSlotUI* row = nullptr;
  // The target's component, not the row's label, marks a planet. Rows without a target are passed
  // over, and the first match is taken.
  for (const auto& r : tunnel->planetTunnelSlotList)
    if (r->toEndTunnelPlanetOb && r->toEndTunnelPlanetOb->GetComponent<PlanetTunel>()) {
      row = r.get();
      break;
    }
  ASSERT_NE(row, nullptr) << "the station offers a planet";
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test; any other text gives npos.
  EXPECT_EQ(row->TunnelTargetNameTxt->text.rfind("空间站：", 0), 0u) << row->TunnelTargetNameTxt->text;
  // The expected end point, about 82 units from the planet's centre, worked out before the
  // purchase and compared with the ship's position to within 1 unit.
  const eng::Vector3 arrival = row->toEndTunnelPlanetOb->position() + eng::Vector3(80, 20, 0);

  // Tops up only a captain who is short: with 100 in hand and a fare of 5000, the funds become
  // 6234 and 1234 remain after paying.
  if (player->captainDateX_money < row->tunnelEnginePrice) player->captainDateX_money = row->tunnelEnginePrice + 1234;
  const float before = player->captainDateX_money;
  const float fare = row->tunnelEnginePrice;
  // A fare of zero would let the money checks pass with nothing charged.
  EXPECT_GT(fare, 0);
  eng::LogCapture log;
  row->planetTunnelBtn->Press();
  EXPECT_FLOAT_EQ(player->captainDateX_money, before - fare);

  auto* move = flagship->GetComponent<ShipMove>();
  bool jumped = false;
  const float start = eng::Time::time;
  while (eng::Time::time - start < 240) {
    eng::Application::RunFrame(1.0f / 60);
    // Latched, since the leaving flag need not stay up for the whole jump. The exit test waits for
    // it because isToTunnel being false means arrival only once the jump has begun.
    jumped |= move->isLeaveStation;
    if (jumped && !move->isToTunnel) break;
  }
  ASSERT_TRUE(jumped) << "the jump never began";
  EXPECT_FALSE(move->isToTunnel) << "the jump never ended";
  EXPECT_LT(eng::Vector3::Distance(flagship->transform()->position(), arrival), 1.0f);
  Play(0.5f);
  EXPECT_TRUE(hud->playerUIshipandcangkuinterface->isShownOrAppearing()) << "the fleet panel is back";
  // The same sum as right after the press, so a second charge during the flight or on arrival
  // would show here.
  EXPECT_FLOAT_EQ(player->captainDateX_money, before - fare) << "the fare is gone, once";
  EXPECT_EQ(log.count(eng::LogLevel::Error), 0);
}

TEST_F(Solar01Warp, AFlagshipLostInTheTunnelIsBroughtHomeAndDocks) {
  StationContrl* station = screens->stationPlayerChoosStationContrl.get();
  TunnelEngineCtrl* engine = station->station_TunnelEngineCtrl.get();
  screens->stationBannerUI->tunnelLeaveStationBtn->Press();
  Play(0.5f);
  TunnelSlotUI* row = nullptr;
  // Without a break, the last planet row is the one used.
  for (const auto& r : screens->tunnelUI->planetTunnelSlotList)
    if (r->toEndTunnelPlanetOb && r->toEndTunnelPlanetOb->GetComponent<PlanetTunel>()) row = r.get();
  ASSERT_NE(row, nullptr);
  const eng::Vector3 arrival = row->toEndTunnelPlanetOb->position() + eng::Vector3(80, 20, 0);
  row->planetTunnelBtn->Press();
  auto* move = flagship->GetComponent<ShipMove>();
  // Into the cruise: the engine at warp speed.
  for (int i = 0; i < 60 * 60 && !(engine->isTunnel && engine->nowWarpSpeed >= engine->maxWarpSpeed); ++i)
    eng::Application::RunFrame(1.0f / 60);
  // The wait also ends after 3600 frames, one minute of play, so the flags are checked again:
  // engine and ship must both be in the jump when the ship is destroyed.
  ASSERT_TRUE(engine->isTunnel && move->isToTunnel) << "the jump never reached its cruise";
  Singleton::shipManager->Ship_Die(nullptr, flagship->gameObject());
  bool docked = false;
  // Up to 15 seconds, stopping on the first docked frame, so the distance below is measured at the
  // moment of docking.
  for (int i = 0; i < 60 * 15 && !docked; ++i) {
    eng::Application::RunFrame(1.0f / 60);
    docked = move->isInStation;
  }
  EXPECT_TRUE(docked) << "the lost flagship was not brought home";
  EXPECT_LT(eng::Vector3::Distance(flagship->transform()->position(), station->transform()->position()), 300);
  // Ten more seconds give an engine that still held the ship time to carry it off; it must stay
  // over 1000 units from the planet's arrival point.
  Play(10);
  EXPECT_GT(eng::Vector3::Distance(flagship->transform()->position(), arrival), 1000) << "the jump carried it on";
  EXPECT_FALSE(engine->tunnelMoveOB) << "the engine still holds the flagship";
}

}  // namespace
