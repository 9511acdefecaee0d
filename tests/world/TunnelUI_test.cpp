// The warp-service screen: fares by destination kind at the flagship's distance, the rows without
// a destination, a destination of no kind, the funds test and what buying does.
#include "support/TunnelScene.h"

#include "core/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "ships/StationEnemyBasic.h"
#include "world/Rubish.h"
#include "world/ZhanshiHome.h"

namespace {

// Rows are read by index, and the tests rely on row i showing entry i of the engine's
// canMoveObList.
class WarpService : public TunnelScene {
 protected:
  // The offset lies along one axis, so the distance to the flagship is exactly d and the expected
  // fares come out as round numbers.
  eng::Vector3 Ahead(float d) const { return flagship->transform()->position() + eng::Vector3(0, 0, d); }
  std::string Fare(size_t i) const { return Row(i)->planetTunnelPriceTxt->text; }
  std::string Name(size_t i) const { return Row(i)->TunnelTargetNameTxt->text; }
  bool Usable(size_t i) const { return Row(i)->planetTunnelBtn->interactable; }
  // Goes through the station banner's own button, then lets a moment pass so that the rows are
  // filled before a test reads them.
  void OpenStationScreen() {
    screens->stationBannerUI->tunnelLeaveStationBtn->Press();
    Play(0.05f);
  }
};

TEST_F(WarpService, FaresFollowTheKindOfDestinationAtTheFlagshipsDistance) {
  auto* planet = Destination<PlanetTunel>(Ahead(3000), "planet");
  planet->GetComponent<PlanetTunel>()->planetTunelENName = "测试星";
  // All four stand at the same distance, so a difference in fare can come only from the kind: 3000
  // x 0.125 = 375, 3000 / 20 = 150, 3000 / 5 = 600 and 3000 / 3 = 1000.
  engine->canMoveObList = {Destination<Rubish>(Ahead(3000)), Destination<StationEnemyBasic>(Ahead(3000)),
                           Destination<ZhanshiHome>(Ahead(3000)), planet};
  // Measured from here the planet would be 8000 away and cost 2666.67 instead of 1000.
  engine->transform()->set_position(Ahead(-5000));  // fares are the flagship's distance, not the engine's
  OpenStationScreen();
  EXPECT_FALSE(engine->isBack);
  EXPECT_EQ(Fare(0), "迁跃费用:375.00") << "graveyard: d x 0.125";
  EXPECT_EQ(Fare(1), "迁跃费用:150.00") << "hostile station: d / 20";
  EXPECT_EQ(Fare(2), "迁跃费用:600.00") << "proximity site: d / 5";
  EXPECT_EQ(Fare(3), "迁跃费用:1000.00") << "planet: d / 3";
  EXPECT_EQ(Name(3), "空间站：测试星");
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_TRUE(Usable(i)) << i;
    EXPECT_EQ(Row(i)->toStartTunnelPlanetOb.get(), engine) << i;
    EXPECT_EQ(Row(i)->toEndTunnelPlanetOb.get(), engine->canMoveObList[i]->transform()) << i;
  }
  // Rows beyond the list must be blanked, not left with old text or a live button.
  for (size_t i = 4; i < tunnel->planetTunnelSlotList.size(); ++i) {
    EXPECT_FALSE(Usable(i)) << i;
    EXPECT_EQ(Fare(i), "") << i;
    EXPECT_EQ(Name(i), "无目的地") << i;
  }

  hud->backNeartog->set_isOn(true);
  TunnelEngineCtrl* open = tunnel->outsiderEngine.get();
  ASSERT_NE(open, nullptr);
  EXPECT_TRUE(open->isBack);
  EXPECT_EQ(open->canMoveObList.size(), eng::GameObject::FindGameObjectsWithTag("Tunnel").size())
      << "every object tagged Tunnel";
  // The same planet at the same distance now costs 3000 x 0.25 = 750 instead of 1000, because this
  // engine has isBack set.
  open->canMoveObList = {planet};
  tunnel->InitOutsiderSetTunnelUI(open);
  EXPECT_EQ(Fare(0), "迁跃费用:750.00") << "open space: d x 0.25";
  EXPECT_EQ(Name(0), "空间站：测试星");
  EXPECT_FALSE(Usable(1));
}

TEST_F(WarpService, ADestinationOfNoKindIsADisabledRowAndNoCrash) {
  // It has a position but no destination component, so there is a distance but no rate to charge
  // by.
  eng::GameObject* bare = eng::GameObject::Create("nothing");
  bare->transform()->set_position(Ahead(3000));
  eng::GameObject* gone = Destination<PlanetTunel>(Ahead(3000));
  engine->canMoveObList = {bare, gone, Destination<PlanetTunel>(Ahead(6000))};
  // The list keeps its entry for the destroyed object; the short play lets the destruction take
  // effect before the screen reads the list.
  eng::Destroy(gone);
  Play(0.05f);
  OpenStationScreen();
  EXPECT_FALSE(Usable(0));
  EXPECT_EQ(Fare(0), "");
  EXPECT_EQ(Row(0)->toEndTunnelPlanetOb.get(), nullptr);
  EXPECT_FALSE(Usable(1)) << "a destination that is gone";
  // A dead entry keeps its row, so the third destination is still in row 2: 6000 / 3 = 2000.
  EXPECT_EQ(Fare(2), "迁跃费用:2000.00");
  const float money = player->captainDateX_money;
  Row(0)->planetTunnelBtn->Press();
  Row(0)->OnclickTotunnel();  // even called directly it buys nothing
  EXPECT_FLOAT_EQ(player->captainDateX_money, money);
  EXPECT_EQ(engine->tunnelMoveOB.get(), nullptr);
}

TEST_F(WarpService, TheFareNeedsTheFundsAndExactFundsArriveAtNothing) {
  engine->canMoveObList = {Destination<PlanetTunel>(Ahead(3000))};
  OpenStationScreen();
  ASSERT_EQ(Fare(0), "迁跃费用:1000.00");
  AudioManager* audio = Singleton::audioManager.get();

  player->captainDateX_money = 999.99f;
  // Stopping first makes the count of one below belong to this press alone.
  audio->AudioNorSourceplay->Stop();
  Row(0)->planetTunnelBtn->Press();
  EXPECT_TRUE(Said("迁跃所需资金不足"));
  EXPECT_EQ(audio->AudioNorSourceplay->oneShotCount(), 1) << "A舰长资金不足";
  EXPECT_FLOAT_EQ(player->captainDateX_money, 999.99f);
  EXPECT_EQ(engine->tunnelMoveOB.get(), nullptr);
  EXPECT_FALSE(Move()->isToTunnel);
  EXPECT_TRUE(tunnel->tunnelUIInterface->isShownOrAppearing()) << "the screen stays open";

  // Funds equal to the fare must be accepted, leaving exactly zero.
  player->captainDateX_money = 1000;
  audio->AudioNorSourceplay->Stop();
  Row(0)->planetTunnelBtn->Press();
  EXPECT_FLOAT_EQ(player->captainDateX_money, 0);
  // A purchase hands the engine both ends of the trip: the flagship as the thing moved and the
  // row's destination as the target.
  EXPECT_EQ(engine->tunnelMoveOB.get(), flagship->transform());
  EXPECT_EQ(engine->moveTtargets.get(), engine->canMoveObList[0]->transform());
  EXPECT_TRUE(Move()->isToTunnel);
  EXPECT_EQ(audio->AudioNorSourceplay->oneShotCount(), 1) << "A启用空间迁跃";
  // Half a second gives both screens time to finish closing.
  Play(0.5f);
  EXPECT_FALSE(tunnel->tunnelUIInterface->isShownOrAppearing());
  EXPECT_FALSE(screens->stationBannerUI->bannerInterface->isShownOrAppearing()) << "the menu goes too";
}

}  // namespace
