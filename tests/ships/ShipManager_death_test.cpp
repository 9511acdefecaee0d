// Ship death: the end of a pursuit, capture or destruction, salvage and experience, and the loss of
// the flagship.
#include "support/ShipFixtures.h"

namespace battle_test {
namespace {

// Follows a ship's death through ShipManager::Ship_Die and the salvage after it. An attacker
// leaves attackTOplayerlist and is captured or destroyed by a random draw, and the last one ends
// the pursuit; an escort is only hidden; the flagship ends the war and comes back after a wait.
// SetUp runs one frame so that the pools and the war mode exist before a ship dies. SalvageTest
// builds on the same fixture but starts the salvage routine directly and steps through its
// seconds.
class DeathTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    flagship = AddFleetShip();
    war = GameObject::Create("GameTypeWarManager")->AddComponent<GameTypeWarManager>();
    Frames(1);  // pools made, the war mode started
  }
  // A ship that dies without the capture draw: the catch factor leaves a capture impossible only
  // with a full fleet, so the tests that need a destruction fill the draw instead.
  void KillSeededForDestruction(TestShip& s) {
    // The seed has to be searched over the same range as the capture draw, or the predicate would
    // judge another number. The range grows with the catch factor and the enemy count: 2 and 5
    // would give 110. Draws of 0 and 1 capture, so a larger one destroys.
    const int top = arrival->solarHell.solarCatchShipLv * arrival->solarHell.solarEnemyNum + 100;
    eng::Random::InitState(SeedWhere(top, [](int r) { return r > 1; }));
    shipManager->Ship_Die(nullptr, s.go);
  }
  TestShip flagship;
  GameTypeWarManager* war = nullptr;
};

TEST_F(DeathTest, OnlyTheLastAttackerEndsThePursuit) {
  std::vector<TestShip> attackers = {AddAttacker(), AddAttacker(), AddAttacker()};
  // The broadcast opens the fight, which gives the fleet its target; without it the check for a
  // lost target below would prove nothing.
  EventCenter::BroadWarcast(OneEventType::Event_ShipAI_AicampsmallFight, std::string("进入副本 ai宣战"));
  KillSeededForDestruction(attackers[0]);
  EXPECT_TRUE(endWar.empty());
  EXPECT_EQ(shipManager->attackTOplayerlist.size(), 2u);
  // The fleet that fought it lost its target and turns to the next one at the next order.
  EXPECT_FALSE(flagship.ai->aiAtacktarget);

  KillSeededForDestruction(attackers[1]);
  KillSeededForDestruction(attackers[2]);
  // The end is reported twice, the attackers' side first, and once only although three ships died.
  EXPECT_EQ(endWar, (std::vector<std::string>{"AiDie", "mshipDie"}));
  EXPECT_TRUE(shipManager->attackTOplayerlist.empty());
  EXPECT_FLOAT_EQ(clock->gameTypeWarTimer, 7);
  EXPECT_FALSE(flagship.move->isWar);
}

TEST_F(DeathTest, EachLossGivesExperienceFromTheMaxima) {
  TestShip a = AddAttacker();
  a.data->ShipDateX_shieldMaxNum = 15000;
  a.data->ShipDateX_MaxHP = 31000;
  a.data->ShipDateX_MaxEnergy = 1540;
  a.data->ShipDateX_NowHP = 0;  // the current values play no part
  flagship.captain->captainDateX_Exp = 100;
  KillSeededForDestruction(a);
  // The three maxima add up to 47540, so the loss is worth 47.54 and the captain ends at 147.54.
  EXPECT_FLOAT_EQ(flagship.captain->captainDateX_Exp, 100 + (15000.0f + 31000.0f + 1540.0f) / 1000.0f);
}

TEST_F(DeathTest, LargeShipsDieOnlyWhenTagged) {
  struct Case {
    int type;
    std::string tag;
    bool dies;
  };
  // Type 250 survives untagged while 199 dies, so the bound lies between them. Above it, either of
  // the two boss tags lets the ship die.
  for (const Case& c : {Case{250, "Untagged", false}, Case{250, "Boss", true}, Case{950, "BossStation", true},
                        Case{199, "Untagged", true}}) {
    TestShip a = AddAttacker();
    a.data->ShipDateX_Type = c.type;
    a.go->tag = c.tag;
    KillSeededForDestruction(a);
    Frames(1);
    EXPECT_EQ(Gone(a.go), c.dies) << c.type << " " << c.tag;
    // The list is emptied so that a ship which refused to die does not count as an attacker in the
    // next row.
    shipManager->attackTOplayerlist.clear();
  }
}

TEST_F(DeathTest, DestructionRemovesTheCaptainWithItsShip) {
  TestShip a = AddAttacker();
  // A second attacker keeps the pursuit going, so the end of the war does not mix with what this
  // one death does.
  AddAttacker();
  KillSeededForDestruction(a);
  // The news is checked before the frame runs, while the ship's name can still be read; the
  // objects are gone only after it.
  EXPECT_EQ(CountNews(WarInfoFeed::Kind::Destroyed, a.data->ShipDateX_name), 1);
  EXPECT_EQ(CountNews(WarInfoFeed::Kind::Message, "击毁敌舰，开始搜寻飞船"), 1);
  Frames(1);
  EXPECT_TRUE(Gone(a.go));
  EXPECT_TRUE(Gone(a.captainOb));
}

TEST_F(DeathTest, SeededCaptureJoinsTheFleetHidden) {
  TestShip a = AddAttacker();
  AddAttacker();
  const int top = arrival->solarHell.solarCatchShipLv * arrival->solarHell.solarEnemyNum + 100;
  // This is the reverse of the destruction seed: a draw of 0 or 1 takes the capture branch.
  eng::Random::InitState(SeedWhere(top, [](int r) { return r <= 1; }));
  shipManager->Ship_Die(nullptr, a.go);
  Frames(1);
  // An assertion, not an expectation, because the lines below read the ship and its captain.
  ASSERT_FALSE(Gone(a.go));
  EXPECT_EQ(player->_PlayerShipList.back().get(), a.go);
  EXPECT_EQ(player->_PlayerCaptainList.back().get(), a.captain);
  // A captured ship changes sides in full: it takes the fleet's layer and the flagship's camp, and
  // stays inactive until it is called on.
  EXPECT_EQ(a.go->layer, eng::LayerMask::NameToLayer("AttacckA"));
  EXPECT_FALSE(a.go->activeSelf());
  EXPECT_EQ(a.captain->captainDateX_CampId, flagship.captain->captainDateX_CampId);
  EXPECT_EQ(CountNews(WarInfoFeed::Kind::Captured), 1);
}

TEST_F(DeathTest, FullFleetMeansDestructionWhateverTheDraw) {
  // Four escorts and the flagship make five, the full fleet. The seed below would capture, so the
  // destruction can only come from the lack of room.
  for (int i = 0; i < 4; ++i) AddFleetShip();
  TestShip a = AddAttacker();
  AddAttacker();
  const int top = arrival->solarHell.solarCatchShipLv * arrival->solarHell.solarEnemyNum + 100;
  eng::Random::InitState(SeedWhere(top, [](int r) { return r <= 1; }));
  shipManager->Ship_Die(nullptr, a.go);
  Frames(1);
  EXPECT_TRUE(Gone(a.go));
  EXPECT_EQ(player->_PlayerCaptainList.size(), 5u);
}

TEST_F(DeathTest, AnEscortIsHiddenAndReleasesItsAttackers) {
  TestShip escort = AddFleetShip();
  TestShip a = AddAttacker();
  a.ai->aiAtacktarget = escort.go->transform();
  shipManager->Ship_Die(nullptr, escort.go);
  EXPECT_FALSE(escort.go->activeSelf());
  EXPECT_FALSE(a.ai->aiAtacktarget);
  EXPECT_TRUE(endWar.empty());
  // The dead escort stays in the player's list, which is what lets the end of a fight bring it
  // back.
  EXPECT_EQ(player->_PlayerShipList.size(), 2u);
}

TEST_F(DeathTest, LosingTheFlagshipSendsTheFleetBackToTheArrivalPoint) {
  TestShip escort1 = AddFleetShip();
  TestShip escort2 = AddFleetShip();
  TestShip a1 = AddAttacker(), a2 = AddAttacker();
  shipManager->CreateTeamShipFollowOB(flagship.data);
  EventCenter::BroadWarcast(OneEventType::Event_ShipAI_AicampsmallFight, std::string("进入副本 ai宣战"));
  // A count other than zero is set first, so the reset on the flagship's loss can be seen.
  player->gameTypewarNum = 4;

  shipManager->Ship_Die(a1.data, flagship.go);
  EXPECT_EQ(endWar, (std::vector<std::string>{"playerDie", "mshipDie"}));
  EXPECT_TRUE(shipManager->attackTOplayerlist.empty());
  EXPECT_EQ(player->gameTypewarNum, 0);
  EXPECT_FALSE(flagship.go->activeSelf());
  EXPECT_EQ(CountNews(WarInfoFeed::Kind::Message, "旗舰被击毁，重新回到起点"), 1);
  Frames(1);
  EXPECT_TRUE(Gone(a1.go));
  EXPECT_TRUE(Gone(a2.go));

  // The return waits 2 s. The frame above and these 115 fall just short of it, and the next 10 go
  // past it.
  Frames(115);  // not yet 2 s
  EXPECT_FALSE(flagship.go->activeSelf());
  Frames(10);
  EXPECT_TRUE(flagship.go->activeSelf());
  EXPECT_EQ(flagship.go->transform()->position(), kPointAt);
  // The escorts are put at their formation offsets round the arrival point, not left where the
  // fight ended.
  EXPECT_EQ(escort1.go->transform()->position(), kPointAt + shipManager->teamPos[1]);
  EXPECT_EQ(escort2.go->transform()->position(), kPointAt + shipManager->teamPos[2]);
  // Old movement targets are cleared, or the ships would fly off from the arrival point at once.
  EXPECT_FALSE(flagship.ai->aiMovetarget);
  EXPECT_FALSE(escort1.ai->aiMovetarget);
}

TEST_F(DeathTest, LostFlagshipReturnsToSystemZeroWhenTheLastStationIsUnknown) {
  // No system has the id 42, so the return must fall back to system 0, where kPointAt is the
  // arrival point.
  shipManager->laststationID = 42;
  AddAttacker();
  shipManager->Ship_Die(nullptr, flagship.go);
  Frames(130);
  EXPECT_TRUE(flagship.go->activeSelf());
  EXPECT_EQ(flagship.go->transform()->position(), kPointAt);
}

// ---- salvage ----

class SalvageTest : public DeathTest {
 protected:
  // Runs the salvage of a ship with these maxima from a seed whose first draw picks the branch.
  template <class Pred>
  void StartSalvage(float maxHP, int needLv, Pred branch) {
    TestShip wreck = MakeShip("wreck", 10, 4, kFleetAt);
    wreck.data->ShipDateX_MaxHP = maxHP;
    wreck.data->ShipDateX_NeedLv = needLv;
    // The draw out of 150 picks the branch: 0 gives no goods, 1 to 70 goods, and 71 to 74 a
    // weapon. Scrap and recorder follow even when the draw gives no goods.
    eng::Random::InitState(SeedWhere(150, branch));
    shipManager->StartCoroutine(shipManager->GetDieShipPrize(wreck.data));
    eng::Destroy(wreck.captainOb);  // the routine outlives the ship it salvages
  }
  // Runs frames until `seconds` have passed since the salvage started.
  void Until(float seconds) {
    while (eng::Time::time < start + seconds) Frames(1);
  }
  CaptainDateX& Player() { return *flagship.captain; }
  // Until measures from this time, so a test sets it just before it starts the salvage.
  float start = 0;
};

TEST_F(SalvageTest, GoodsThenScrapThenRecorderOnTheirSeconds) {
  struct Case {
    float maxHP;
    int goodsMax, scrapMax;
  };
  // Both amounts are at least 1, so the 1500 row fixes them at exactly 1, while the 9000 row
  // allows up to 3 goods and 8 scrap.
  for (const Case& c : {Case{1500, 1, 1}, Case{9000, 3, 8}}) {
    SCOPED_TRACE(c.maxHP);
    // The hold is emptied for each row, so the goods land in slot 0 where the checks look for
    // them.
    std::fill(Player().captainDateX_StoreId.begin(), Player().captainDateX_StoreId.end(), 0);
    std::fill(Player().captainDateX_StoreItemNum.begin(), Player().captainDateX_StoreItemNum.end(), 0);
    start = eng::Time::time;
    StartSalvage(c.maxHP, 3, [](int r) { return r >= 1 && r <= 70; });
    // Each step is checked 0.05 s before or after its moment; the goods come at 1.5 s, the scrap
    // at 2.5 s and the recorder at 3.5 s.
    Until(1.45f);
    EXPECT_EQ(std::count(Player().captainDateX_StoreId.begin(), Player().captainDateX_StoreId.end(), 0), kGoodsSlots);
    Until(1.55f);
    const int goodsId = Player().captainDateX_StoreId[0];
    EXPECT_GE(goodsId, 1);
    EXPECT_LE(goodsId, 50);
    EXPECT_GE(Player().captainDateX_StoreItemNum[0], 1);
    EXPECT_LE(Player().captainDateX_StoreItemNum[0], c.goodsMax);
    // The goods draw runs from 1 to 50 and may itself be 19, the id of scrap. Otherwise there must
    // be no scrap yet.
    EXPECT_EQ(GoodsOf(Player(), 19), goodsId == 19 ? Player().captainDateX_StoreItemNum[0] : 0);
    Until(2.55f);
    const int scrap = GoodsOf(Player(), 19) - (goodsId == 19 ? Player().captainDateX_StoreItemNum[0] : 0);
    EXPECT_GE(scrap, 1);
    EXPECT_LE(scrap, c.scrapMax);
    EXPECT_EQ(GoodsOf(Player(), 20), goodsId == 20 ? Player().captainDateX_StoreItemNum[0] : 0);
    Until(3.55f);
    const int recorder = GoodsOf(Player(), 20) - (goodsId == 20 ? Player().captainDateX_StoreItemNum[0] : 0);
    EXPECT_GE(recorder, 1);
    EXPECT_LE(recorder, 9);
  }
  EXPECT_EQ(CountNews(WarInfoFeed::Kind::Salvage, "获得残余物资"), 2);
  EXPECT_EQ(CountNews(WarInfoFeed::Kind::Salvage, "获得 "), 4);  // scrap and recorder, twice
}

TEST_F(SalvageTest, SalvagedGoodsWeighOnTheFlagship) {
  start = eng::Time::time;
  StartSalvage(9000, 3, [](int r) { return r == 0; });  // no goods: only scrap and recorder
  Until(3.55f);
  // Each unit adds 1 to the load: 5 scrap and 4 recorders would make it 9.
  EXPECT_FLOAT_EQ(flagship.data->ShipDateX_Nowvolme, (float)(GoodsOf(Player(), 19) + GoodsOf(Player(), 20)));
}

TEST_F(SalvageTest, AWeaponIsStoredWithItsStar) {
  start = eng::Time::time;
  StartSalvage(9000, 2, [](int r) { return r >= 71 && r <= 74; });
  Until(1.55f);
  ASSERT_TRUE(Player().captainDateX_weaponOB[0]);
  // A wreck with a needed level of 2 gives a weapon of one star, and the news names the same star.
  EXPECT_EQ(Player().captainDateX_weaponOB[0]->weapon_star, 1);
  EXPECT_EQ(Player().captainDateX_StoreweaponNum[0], 1);
  EXPECT_EQ(CountNews(WarInfoFeed::Kind::Salvage, "1星"), 1);
}

TEST_F(SalvageTest, AWeaponThatFindsAFullStoreIsNotAnnouncedAsGained) {
  for (size_t i = 0; i < Player().captainDateX_weaponOB.size(); ++i) {
    Player().captainDateX_weaponOB[i] = prefab->gameobject_weaponList[0]->GetComponent<NormalTurretCtrl>();
    Player().captainDateX_StoreweaponNum[i] = 1;
  }
  // The copy is taken after the slots are filled, so the comparison shows that no stored weapon
  // was replaced.
  const auto before = Player().captainDateX_weaponOB;
  start = eng::Time::time;
  StartSalvage(9000, 5, [](int r) { return r >= 71 && r <= 74; });
  Until(1.55f);
  EXPECT_EQ(Player().captainDateX_weaponOB, before);
  EXPECT_EQ(CountNews(WarInfoFeed::Kind::Salvage, "星"), 0);
  EXPECT_EQ(CountNews(WarInfoFeed::Kind::Message, "武器仓已满"), 1);
}

TEST_F(SalvageTest, GoodsThatFindAFullHoldAreAnnouncedAsLost) {
  // Every slot taken by an id that salvage never draws: goods, scrap and recorder all miss.
  std::fill(Player().captainDateX_StoreId.begin(), Player().captainDateX_StoreId.end(), 99);
  std::fill(Player().captainDateX_StoreItemNum.begin(), Player().captainDateX_StoreItemNum.end(), 1);
  const auto ids = Player().captainDateX_StoreId;
  const auto counts = Player().captainDateX_StoreItemNum;
  // The load is set to 7 so that goods counted but not stored would show as a change.
  flagship.data->ShipDateX_Nowvolme = 7;
  start = eng::Time::time;
  StartSalvage(9000, 3, [](int r) { return r >= 1 && r <= 70; });
  Until(3.55f);
  EXPECT_EQ(Player().captainDateX_StoreId, ids);
  EXPECT_EQ(Player().captainDateX_StoreItemNum, counts);
  EXPECT_FLOAT_EQ(flagship.data->ShipDateX_Nowvolme, 7);
  EXPECT_EQ(CountNews(WarInfoFeed::Kind::Salvage), 0);
  // Goods, scrap and recorder each report their own loss, and none of them also reports a gain.
  EXPECT_EQ(CountNews(WarInfoFeed::Kind::Message, "货舱已满，未能回收"), 3);
  EXPECT_EQ(CountNews(WarInfoFeed::Kind::Message, "获得"), 0);
}

TEST_F(SalvageTest, AHoldWithOneMatchingSlotTakesThatKindOnly) {
  // Slot 0 already holds scrap: scrap stacks there, the recorder finds no room.
  std::fill(Player().captainDateX_StoreId.begin(), Player().captainDateX_StoreId.end(), 99);
  std::fill(Player().captainDateX_StoreItemNum.begin(), Player().captainDateX_StoreItemNum.end(), 1);
  Player().captainDateX_StoreId[0] = 19;
  start = eng::Time::time;
  StartSalvage(9000, 3, [](int r) { return r == 0; });  // no goods draw
  Until(3.55f);
  // The slot starts with one unit, so more than 1 means that the scrap was added to the stack in a
  // hold with no free slot.
  EXPECT_GT(Player().captainDateX_StoreItemNum[0], 1);
  EXPECT_EQ(GoodsOf(Player(), 20), 0);
  EXPECT_EQ(CountNews(WarInfoFeed::Kind::Salvage, "获得 "), 1);
  // The two outcomes are told apart item by item: one gain for the scrap and one loss for the
  // recorder.
  EXPECT_EQ(CountNews(WarInfoFeed::Kind::Message, "货舱已满，未能回收"), 1);
}

}  // namespace
}  // namespace battle_test
