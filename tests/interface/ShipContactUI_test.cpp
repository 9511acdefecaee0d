// The hail dialogue in the campaign scene: what it shows of a captain and a station, the idle close
// and the distance close, attacking, trading and asking for missions, and recruiting with its
// refusals in order.
#include <gtest/gtest.h>

#include "support/Solar01Docked.h"

#include <string>

#include "core/CaptainDateX.h"
#include "core/GameDateManager.h"
#include "core/NewOrLoad.h"
#include "core/PlayerManager.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/StringManager.h"
#include "core/UIManager.h"
#include "engine/app/Application.h"
#include "engine/assets/Assets.h"
#include "engine/physics/Physics.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/AnimatedPanel.h"
#include "interface/GameUI.h"
#include "interface/ShipContactUI.h"
#include "ships/ShipMove.h"

namespace {

using test_scene::Play;

// The game, player and flagship used below come from the docked fixture. Each test hails ships
// built by hand, so rank, camp, type and distance are fully under its control.
class Hail : public Solar01Docked {
 protected:
  void SetUp() override {
    // A fatal assertion inside a helper leaves just that helper. The wrapper stops SetUp as well,
    // before it reads a scene that did not load.
    ASSERT_NO_FATAL_FAILURE(LoadDocked());  // docked: docking hides the dialogue, so it comes first
    hail = game->shipContactUI.get();
    ASSERT_NE(hail, nullptr);
    pm = Singleton::playerManager.get();
    // The yardstick for recruiting: a captain of rank 9 may join, one of rank 10 may not.
    player->captainDateX_shipLevel = 10;
  }
  // A captain with its ship, `d` units from the flagship.
  ShipDateX* Ship(int rank, int camp, int type = 100, float d = 300) {
    // Captain and ship refer to each other, and both links are set, since the dialogue is given
    // the ship and reads the captain through it. The ship is parented before it is placed, so the
    // position is a world position. The distance is taken from the flagship at the moment of the
    // call, and nothing keeps it afterwards.
    eng::GameObject* c = eng::GameObject::Create("hailed captain");
    auto* captain = c->AddComponent<CaptainDateX>();
    captain->captainDateX_name = "张三";
    captain->captainDateX_shipLevel = rank;
    captain->captainDateX_CampId = camp;
    captain->captainDateX_playerLike = 7;
    eng::GameObject* s = eng::GameObject::Create("hailed ship");
    s->transform()->SetParent(c->transform(), false);
    s->transform()->set_position(flagship->transform()->position() + eng::Vector3(d, 0, 0));
    s->AddComponent<ShipMove>();
    auto* ship = s->AddComponent<ShipDateX>();
    ship->ShipDateX_Type = type;
    ship->ShipDateX_captainer = captain;
    captain->captainDateX_shipDatx = ship;
    return ship;
  }
  // As a marker click does: the panel shown, the buttons chosen, then the dialogue filled.
  void Open(ShipDateX* ship) {
    // The order matters: the buttons bind their handlers when the dialogue wakes in the first
    // frame, so that frame must run before the dialogue is filled and any button pressed. The five
    // buttons are activated each time because a successful recruitment hides four of them. The
    // station entry button is not among them, as filling the dialogue decides on it.
    Singleton::uIManager->UIManagerDoAppear(Panel());
    for (auto* b : {&hail->shipContactUIAttackBtn, &hail->shipContactUIBussinessBtn, &hail->shipContactUILeaveBtn,
                    &hail->shipContactUIMissionBtn, &hail->shipContactUIaddCaptainBtn})
      (*b)->gameObject()->SetActive(true);
    Play(1.0f / 60);  // awake, its buttons bound
    hail->InitShipContactUI(ship);
  }
  eng::AnimatedPanel* Panel() const { return hail->GetComponent<eng::AnimatedPanel>(); }
  bool Shown() const { return Panel()->isShownOrAppearing(); }
  std::string Talk() const { return hail->shipContactUITalkTxt->text; }
  // The fleet at `n` captains, with stand-ins behind the player's own.
  void FleetOf(size_t n) {
    // Captains and ships are parallel lists, so both grow together. A fleet already at n or more
    // is left as it is.
    while (pm->_PlayerCaptainList.size() < n) {
      eng::GameObject* g = eng::GameObject::Create("escort");
      pm->_PlayerCaptainList.push_back(g->AddComponent<CaptainDateX>());
      pm->_PlayerShipList.push_back(g);
    }
  }

  ShipContactUI* hail = nullptr;
  PlayerManager* pm = nullptr;
};

TEST_F(Hail, ShowsTheCaptainAndTellsAStationFromAShip) {
  ShipDateX* ship = Ship(3, 2);
  Open(ship);
  const auto& ranks = Singleton::stringManager->junXianLvStringList;
  EXPECT_EQ(hail->shipContactUINameTxt->text, "张三 " + ranks[3]);
  EXPECT_EQ(hail->shipContactUILoveTxt->text, "友好度 7");
  EXPECT_EQ(hail->shipContactUILevelImag->sprite, game->junxianLevelImggList[3]);
  EXPECT_TRUE(hail->shipContactUIcampImag->enabled());
  EXPECT_EQ(hail->shipContactUIcampImag->sprite, game->campImggList[2]);
  EXPECT_FLOAT_EQ(hail->contactTimer, 10);

  // Rank 99 is beyond the insignia list and is held to its last entry, for the title as well as
  // the picture. Camp 99 has no emblem, so the image is disabled and its sprite cleared.
  ShipDateX* independent = Ship(99, 99);
  Open(independent);
  EXPECT_EQ(hail->shipContactUINameTxt->text, "张三 " + ranks[game->junxianLevelImggList.size() - 1]);
  EXPECT_EQ(hail->shipContactUILevelImag->sprite, game->junxianLevelImggList.back());
  EXPECT_FALSE(hail->shipContactUIcampImag->enabled());
  EXPECT_EQ(hail->shipContactUIcampImag->sprite, nullptr);

  // Type 900 makes the hailed object a station, where the default of 100 makes it a ship.
  Open(Ship(5, 1, 900));
  EXPECT_EQ(Talk(), "欢迎来到空间站");
  EXPECT_FALSE(hail->shipContactUIAttackBtn->interactable);
  EXPECT_TRUE(hail->shipContactUIenterStationBtn->gameObject()->activeSelf());
  hail->shipContactUIBussinessBtn->Press();
  EXPECT_EQ(Talk(), "请靠近我们空间站后交易");
  hail->shipContactUIMissionBtn->Press();
  EXPECT_EQ(Talk(), "进入我们的空间站轨道，咨询空间站军情处，他们会提供具体任务");

  Open(ship);  // a ship after a station: attack usable again, no station entry
  EXPECT_TRUE(hail->shipContactUIAttackBtn->interactable);
  EXPECT_FALSE(hail->shipContactUIenterStationBtn->gameObject()->activeSelf());
  EXPECT_EQ(Talk(), "进入我们的空间站轨道，咨询空间站军情处，他们会提供具体任务") << "a ship's hail keeps the line";
}

TEST_F(Hail, ClosesAfterTenIdleSecondsThatOnlyRestartingButtonsExtend) {
  // Kept beside the flagship, which flies on meanwhile.
  const auto beside = [this] {
    ShipDateX* s = Ship(3, 2);
    // Parented with its world position kept, the ship stays 300 units from the moving flagship.
    // The distance close cannot interfere, and the idle time alone is tested.
    s->transform()->SetParent(flagship->transform(), true);
    return s;
  };
  Open(beside());
  Play(9);
  hail->shipContactUIMissionBtn->Press();
  EXPECT_EQ(Talk(), "我目前没有任务");
  // 9 and 0.95 make 9.95 s, still open; another 0.1 passes 10. Had the mission button restarted
  // the time, the dialogue would stay open.
  Play(0.95f);
  EXPECT_TRUE(Shown());
  Play(0.1f);
  EXPECT_FALSE(Shown()) << "mission does not restart the 10 s";
  EXPECT_EQ(Talk(), "我很忙，再见");

  Open(beside());
  Play(9);
  hail->shipContactUIBussinessBtn->Press();
  EXPECT_EQ(Talk(), "暂时不能交易，开放交易许可后可以交易");
  // The trade press came at 9 s and started the time again, so 9.9 s later the dialogue is still
  // open, and 0.2 more passes the new 10.
  Play(9.9f);
  EXPECT_TRUE(Shown()) << "trade gives another 10 s";
  Play(0.2f);
  EXPECT_FALSE(Shown());
}

TEST_F(Hail, ClosesWhenTheShipIsFarWithoutAWordAndLeaveSaysGoodbye) {
  ShipDateX* ship = Ship(3, 2);
  Open(ship);
  // Puts a known line in the dialogue, to show later that closing by distance leaves the text
  // alone.
  hail->shipContactUIBussinessBtn->Press();
  const std::string line = Talk();
  // 1099 and 1101 enclose the limit of 1100 units. The ship is placed anew from the flagship's
  // current position each time, because the flagship moves while time is played.
  ship->transform()->set_position(flagship->transform()->position() + eng::Vector3(1099, 0, 0));
  Play(0.5f);
  EXPECT_TRUE(Shown());
  ship->transform()->set_position(flagship->transform()->position() + eng::Vector3(1101, 0, 0));
  Play(0.1f);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(Talk(), line);

  Open(ship);
  hail->shipContactUILeaveBtn->Press();
  Play(0.5f);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(Talk(), "再见");
  EXPECT_EQ(hail->shipContactShipDateX.get(), nullptr);
}

TEST_F(Hail, AttackCostsOneFriendlinessAPressAndStartsNoFight) {
  ShipDateX* ship = Ship(3, 2);
  Open(ship);
  // Friendliness starts at 7, so three presses leave 6, 5 and 4.
  for (int i = 1; i <= 3; ++i) {
    hail->shipContactUIAttackBtn->Press();
    EXPECT_EQ(ship->ShipDateX_captainer->captainDateX_playerLike, 7 - i);
  }
  Play(0.5f);
  EXPECT_FALSE(flagship->GetComponent<ShipMove>()->isWar);
  EXPECT_FALSE(ship->GetComponent<ShipMove>()->isWar);
}

TEST_F(Hail, RecruitingTakesAnIndependentJuniorCaptainAtPeaceIntoAFleetWithRoom) {
  struct Refusal {
    const char* what;
    int rank, camp;
    bool atWar;
    const char* line;
  };
  // Each row fails a single condition and meets the others, so the line spoken names the check
  // that refused. Rank 10 equals the player's own, which is already too high.
  for (const Refusal& r : {Refusal{"equal rank", 10, 99, false, "非常抱歉，感谢你的关注，但是你的军衔比我低，我看还是算了吧"},
                           Refusal{"a faction's captain", 9, 2, false, "不，我很满意我目前的岗位"},
                           Refusal{"at war", 9, 99, true, "抱歉，我现在很忙，没有时间参合你的计划"}}) {
    SCOPED_TRACE(r.what);
    ShipDateX* ship = Ship(r.rank, r.camp);
    ship->GetComponent<ShipMove>()->isWar = r.atWar;
    Open(ship);
    hail->shipContactUIaddCaptainBtn->Press();
    EXPECT_EQ(Talk(), r.line);
    EXPECT_FALSE(hail->shipContactUIaddCaptainBtn->interactable);
    EXPECT_EQ(pm->_PlayerCaptainList.size(), 1u);
    // Closed before the next hail, because the refusal disabled the recruit button and it becomes
    // usable again when the dialogue is shown anew.
    Singleton::uIManager->UIManagerDoDisappear(Panel());
    Play(0.5f);
  }

  // Four captains leave room for one more, which takes index 4 in both lists.
  FleetOf(4);
  ShipDateX* recruit = Ship(9, 99);
  Open(recruit);
  EXPECT_TRUE(hail->shipContactUIaddCaptainBtn->interactable) << "usable again once the dialogue is shown again";
  hail->shipContactUIaddCaptainBtn->Press();
  EXPECT_EQ(Talk(), "很高兴参与你的舰队，我会尽力满足你的意愿");
  ASSERT_EQ(pm->_PlayerCaptainList.size(), 5u);
  EXPECT_EQ(pm->_PlayerCaptainList[4].get(), recruit->ShipDateX_captainer.get());
  EXPECT_EQ(pm->_PlayerShipList[4].get(), recruit->gameObject());
  EXPECT_EQ(recruit->ShipDateX_captainer->captainDateX_belonePlayer, 1);
  // Joining marks the captain as the player's but leaves the camp as it was.
  EXPECT_EQ(recruit->ShipDateX_captainer->captainDateX_CampId, 99);
  for (auto* b : {&hail->shipContactUIAttackBtn, &hail->shipContactUIBussinessBtn, &hail->shipContactUIMissionBtn,
                  &hail->shipContactUIenterStationBtn, &hail->shipContactUIaddCaptainBtn})
    EXPECT_FALSE((*b)->gameObject()->activeSelf());
  EXPECT_TRUE(hail->shipContactUILeaveBtn->gameObject()->activeSelf());

  Singleton::uIManager->UIManagerDoDisappear(Panel());
  Play(0.5f);
  // Rank 1, independent and at peace, so this captain meets the other conditions and the full
  // fleet of five is what refuses.
  Open(Ship(1, 99));
  hail->shipContactUIaddCaptainBtn->Press();
  EXPECT_EQ(Talk(), "你已经拥有很多优秀的舰长了");
  EXPECT_EQ(pm->_PlayerCaptainList.size(), 5u);
}

}  // namespace
