// The battle control panel in the campaign scene, with escorts and attackers made from the design
// data the way a pursuit makes them: enemy slots and own slots with their thumbnails, the fleet
// orders, the weapon groups, the drone orders and their cues, the hangar-bay view, the status
// widgets, and what the battle and the clock call in it. Nothing piles up from one battle to the next.
#include <gtest/gtest.h>

#include "support/CampaignFleet.h"
#include "support/GameSceneReset.h"

#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/CaptainDateX.h"
#include "core/EventCenter.h"
#include "core/GameDateManager.h"
#include "core/NewOrLoad.h"
#include "core/PlayerManager.h"
#include "core/PreFabManeger.h"
#include "core/SettingManager.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/TimeManager.h"
#include "core/UIManager.h"
#include "engine/app/Application.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Cursor.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/World.h"
#include "engine/time/Random.h"
#include "engine/tween/Tweens.h"
#include "interface/FighterCotrlUI.h"
#include "interface/GameUI.h"
#include "interface/MiniCamera.h"
#include "interface/PlayerEnemyshipSlotUI.h"
#include "interface/PlayerUI.h"
#include "interface/PlayerWarHpenergy.h"
#include "interface/PlayershipSlotUI.h"
#include "interface/ShipContactUI.h"
#include "interface/WarCangkuFighterSlotUI.h"
#include "ships/AIShipCtrl.h"
#include "ships/FighterContrl.h"
#include "ships/FireFangkongVulcan.h"
#include "ships/FireVulcan.h"
#include "ships/GameTypeWarManager.h"
#include "ships/ShipEquip.h"
#include "ships/ShipManager.h"
#include "ships/ShipMove.h"
#include "world/CamRig.h"
#include "world/SolarManager.h"

namespace {

using test_fleet::AddAttacker;
using test_fleet::AddEscort;

using test_scene::Play;

using eng::GameObject;
using eng::Vector3;

// Each test starts from a freshly loaded campaign scene with the flagship alone in space. A test
// adds its own escorts and attackers, announces the engagement with Fight, which gives the
// attackers their slots, and calls PlayerFightSetUI when it also needs thumbnails and the battle
// controls. The raw pointers below belong to the loaded scene and are good for one test only,
// because TearDown ends that scene.
class BattlePanel : public ::testing::Test {
 protected:
  void SetUp() override {
    test_scene::ResetForGameScene();
    eng::Cursor::Reset();
    NewOrLoad::newOrloads = 1;
    ASSERT_TRUE(eng::Assets::LoadSceneNow("Solar01"));
    Play(0.1f);  // short of the first docking scan: the flagship is free to fight
    screens = Singleton::uIManager->gameUI.get();
    panel = screens->fighterCotrlUI.get();
    ships = Singleton::shipManager.get();
    player = Singleton::playerManager.get();
    // Must come before the captain list is read. A fatal failure here leaves SetUp, and gtest then
    // skips the test body instead of running it on null pointers.
    ASSERT_TRUE(panel && ships && player);
    flagship = player->_PlayerCaptainList.at(0)->captainDateX_shipDatx.get();
    ASSERT_TRUE(flagship);
    ASSERT_FALSE(flagship->GetComponent<ShipMove>()->isInStation);
    design = Singleton::solarManager->nowSolar.shipIdlist.at(0);
  }
  // The cursor is static state outside the scene, so it is reset separately; the focus-fire tests
  // change it.
  void TearDown() override {
    test_scene::EndGameScene();
    eng::Cursor::Reset();
  }
  // A null reference counts as hidden, and a panel still fading in counts as shown, so the tests
  // need not play the animation to its end.
  static bool Shown(const eng::Ref<eng::AnimatedPanel>& p) { return p && p->isShownOrAppearing(); }
  // The slots live in the ship information panel, as the player sees them with its toggle on.
  void ShowShipInfo() {
    // Goes through set_isOn so that the toggle's listeners run as they would for a click; the
    // short play afterwards lets the slots wake and update.
    panel->warShipInfoBtn->set_isOn(true);
    Play(0.02f);
  }

  // Only announces the engagement, so the attackers must have been added first. It makes slots but
  // no thumbnails; those come with PlayerFightSetUI.
  static void Fight() {
    EventCenter::BroadWarcast(OneEventType::Event_ShipAI_AicampsmallFight, std::string("进入副本 ai宣战"));
  }
  // Live thumbnail cameras in the scene.
  static int Cameras() {
    int n = 0;
    // Objects already marked destroyed are passed over, so a camera on its way out does not count
    // as a live one.
    for (GameObject* g : eng::World::objects())
      if (!g->isDestroyed() && g->GetComponent<MiniCamera>()) ++n;
    return n;
  }
  // Slots stand in the order in which the attackers were added. The checked at() makes a missing
  // slot fail the test instead of reading past the list.
  PlayerEnemyshipSlotUI* EnemySlot(size_t i) { return panel->fighterEnemyCotrlUIshipSlotList.at(i).get(); }
  PlayershipSlotUI* OwnSlot(size_t i) { return panel->fighterCotrlUIshipSlotList.at(i).get(); }
  // Read from the prefab, so the expected list heights follow the slot's design and need no fixed
  // number here.
  float SlotHeight() const {
    return Singleton::preFabManeger->playerEnemyShipinfoPrefab->GetComponent<eng::RectTransform>()->sizeDelta.y;
  }
  float ListHeight() const { return panel->warEnemySlotFatherRect->sizeDelta.y; }
  // Cuts the voice source short, so the next cue plays, and counts its cues.
  int Cues(bool quiet = true) const {
    // The count only has meaning as a difference: take it once with the default, which silences
    // the voice, then act, then read again with false so that the cue just started is left
    // playing.
    eng::AudioSource* voice = Singleton::audioManager->AudioNorSourceplay.get();
    if (quiet) voice->Stop();
    return voice->oneShotCount();
  }
  // Neither target helper checks for the AIShipCtrl, so pass only ships that carry one, as the
  // flagship and the escorts do.
  static eng::Transform* MoveTarget(ShipDateX* s) { return s->GetComponent<AIShipCtrl>()->aiMovetarget.get(); }
  static eng::Transform* AttackTarget(ShipDateX* s) { return s->GetComponent<AIShipCtrl>()->aiAtacktarget.get(); }
  static CamRig* Rig() { return eng::Camera::main()->GetComponent<CamRig>(); }

  GameUI* screens = nullptr;
  FighterCotrlUI* panel = nullptr;
  ShipManager* ships = nullptr;
  PlayerManager* player = nullptr;
  ShipDateX* flagship = nullptr;
  int design = 0;
};

// ---- slots and thumbnails ----

TEST_F(BattlePanel, SevenAttackersGiveSevenEnemySlotsAndTheFirstSixThumbnails) {
  // A factor other than 1 shows that the list height is scaled by this setting: seven slots must
  // give 7 x slot height x 1.5.
  Singleton::settingManager->withAndlong = 1.5f;
  std::vector<ShipDateX*> attackers;
  for (int i = 0; i < 7; ++i) attackers.push_back(AddAttacker());
  Fight();
  ASSERT_EQ(panel->fighterEnemyCotrlUIshipSlotList.size(), 7u);
  for (size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(EnemySlot(i)->shipEnemyToggleShipDateX.get(), attackers[i]);
    EXPECT_EQ(EnemySlot(i)->shipEnemyToggleType, 1);
    EXPECT_EQ(EnemySlot(i)->playerEnemyshipSlotUIFighterCotrlUI.get(), panel);
    EXPECT_EQ(EnemySlot(i)->transform()->parent(), panel->warEnemySlotFatherOb.get());
  }
  EXPECT_EQ(panel->warChooseEnemyShipdate.get(), attackers[6]) << "each first engagement chooses its attacker";
  Fight();  // a re-engagement adds no slot
  EXPECT_EQ(panel->fighterEnemyCotrlUIshipSlotList.size(), 7u);

  // The set-up moves the choice from the last attacker back to the first and creates the cameras.
  ships->PlayerFightSetUI();
  EXPECT_EQ(panel->warChooseEnemyShipdate.get(), attackers[0]);
  // Seven attackers get only six cameras. The seventh keeps its slot and its share of the list
  // height, but its picture has no texture.
  ASSERT_EQ(panel->camreaenemyMinList.size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    MiniCamera* mini = panel->camreaenemyMinList[i].get();
    EXPECT_EQ(mini->miniCameraTarget.get(), attackers[i]->transform());
    auto texture = mini->GetComponent<eng::Camera>()->targetTexture;
    ASSERT_TRUE(texture);
    EXPECT_EQ(EnemySlot(i)->shipEnemyToggleSlotDieRawImage->texture, texture) << "slot " << i;
    // Compares each texture with all earlier ones. Two cameras sharing a texture would show the
    // same ship in both slots.
    for (size_t k = 0; k < i; ++k) EXPECT_NE(panel->camreaenemyMinList[k]->GetComponent<eng::Camera>()->targetTexture, texture);
  }
  EXPECT_EQ(EnemySlot(6)->shipEnemyToggleSlotDieRawImage->texture, nullptr);
  EXPECT_FLOAT_EQ(ListHeight(), SlotHeight() * 7 * 1.5f);
}

TEST_F(BattlePanel, BattleSetUpGivesOwnSlotsLiveThumbnails) {
  ShipDateX* escortA = AddEscort();
  ShipDateX* escortB = AddEscort();
  AddAttacker();
  Fight();
  UIManager* ui = Singleton::uIManager.get();
  // Opened beforehand so that the set-up has a contact panel to close; otherwise the hidden check
  // below would prove nothing.
  ui->UIManagerDoAppear(screens->shipContactUI->GetComponent<eng::AnimatedPanel>());
  PlayerUI* hud = screens->playerUI.get();
  ASSERT_TRUE(Shown(hud->playerUIshipandcangkuinterface));
  ASSERT_FALSE(Shown(panel->warBtnListInterface));
  const int cues = Cues();

  ships->PlayerFightSetUI();
  EXPECT_TRUE(Shown(panel->warBtnListInterface));
  EXPECT_FALSE(Shown(screens->shipContactUI->GetComponent<eng::AnimatedPanel>()));
  EXPECT_FALSE(Shown(hud->playerUIshipandcangkuinterface));
  EXPECT_EQ(Cues(false), cues + 1) << "A攻击舰系统启动";

  // Own slots follow the captain list: the flagship first, then the escorts in the order they were
  // added.
  const std::vector<ShipDateX*> fleet = {flagship, escortA, escortB};
  ASSERT_EQ(panel->camreaMinList.size(), 3u);
  ShowShipInfo();
  for (size_t i = 0; i < 3; ++i) {
    PlayershipSlotUI* slot = OwnSlot(i);
    EXPECT_TRUE(slot->gameObject()->activeSelf());
    EXPECT_EQ(slot->shipToggleShipDateX.get(), fleet[i]);
    EXPECT_EQ(slot->shipToggleType, 0);
    MiniCamera* mini = panel->camreaMinList[i].get();
    EXPECT_EQ(mini->transform()->parent(), Singleton::preFabManeger->cameraCtrl.get());
    // The cast tells a live camera picture from a still one: an ordinary texture gives null here.
    auto texture = std::dynamic_pointer_cast<eng::RenderTexture>(slot->shipToggleSlotDieRawImage->texture);
    ASSERT_TRUE(texture) << "slot " << i << " shows no camera";
    EXPECT_EQ(texture, mini->GetComponent<eng::Camera>()->targetTexture);
    // The camera follows its ship from the ship's thumbnail offset, looking at it.
    const Vector3 at = fleet[i]->transform()->position();
    // The offset is added in world axes, without the ship's rotation. The dot product above 0.999
    // then allows the view to miss the ship by about 2.5 degrees at most.
    EXPECT_LT(Vector3::Distance(mini->transform()->position(), at + fleet[i]->ShipDateX_cameraView), 0.01f);
    EXPECT_GT(Vector3::Dot(mini->transform()->forward(), (at - mini->transform()->position()).normalized()), 0.999f);
    // The bars show the ship's values against its maxima.
    EXPECT_FLOAT_EQ(slot->warshipHPslider->maxValue(), fleet[i]->ShipDateX_MaxHP);
    EXPECT_FLOAT_EQ(slot->warshipHPslider->value(), fleet[i]->ShipDateX_NowHP);
    EXPECT_FLOAT_EQ(slot->warshieldHPslider->maxValue(), fleet[i]->ShipDateX_shieldMaxNum);
  }
  // The own slots are a standing set that is reused, not created per ship, so the ones beyond the
  // fleet must be switched off.
  for (size_t i = 3; i < panel->fighterCotrlUIshipSlotList.size(); ++i)
    EXPECT_FALSE(OwnSlot(i)->gameObject()->activeSelf()) << "slot " << i;
  // Written straight into the ship's record with no event, so the bar can only be right if the
  // slot reads the value again while frames run.
  escortA->ShipDateX_NowHP = 12;
  Play(0.05f);
  EXPECT_FLOAT_EQ(OwnSlot(1)->warshipHPslider->value(), 12);
}

TEST_F(BattlePanel, NeitherCamerasNorTheEnemyListGrowFromOneBattleToTheNext) {
  AddEscort();
  AddEscort();
  std::vector<ShipDateX*> first;
  for (int i = 0; i < 4; ++i) first.push_back(AddAttacker());
  ShowShipInfo();
  Fight();
  ships->PlayerFightSetUI();
  ships->PlayerFightSetUI();  // a second set-up in the same fight
  Play(0.05f);
  // Flagship and two escorts make 3, plus 4 attackers: 7. If the second set-up left the first
  // one's cameras behind there would be 14.
  EXPECT_EQ(Cameras(), 3 + 4);
  EXPECT_FLOAT_EQ(ListHeight(), SlotHeight() * 4);

  // The fight ends with every attacker gone and one escort lost; the next has three attackers.
  for (ShipDateX* a : first) eng::Destroy(a->transform()->parent()->gameObject());
  // The attackers were destroyed directly, not through Ship_Die, so the fleet's list has to be
  // emptied by hand before the next battle.
  ships->attackTOplayerlist.clear();
  Play(0.05f);
  EXPECT_TRUE(panel->fighterEnemyCotrlUIshipSlotList.empty()) << "slots of destroyed attackers remove themselves";
  // Captains and ships are kept in two lists, so the lost escort is taken from both to keep them
  // in step.
  player->_PlayerCaptainList.pop_back();
  player->_PlayerShipList.pop_back();
  for (int i = 0; i < 3; ++i) AddAttacker();
  Fight();
  ships->PlayerFightSetUI();
  Play(0.05f);
  // Now flagship and one escort, plus three attackers. The third own slot, used in the last
  // battle, must also have let go of its ship and its texture.
  EXPECT_EQ(Cameras(), 2 + 3);
  EXPECT_EQ(panel->camreaMinList.size(), 2u);
  EXPECT_EQ(panel->camreaenemyMinList.size(), 3u);
  EXPECT_FLOAT_EQ(ListHeight(), SlotHeight() * 3);
  EXPECT_FALSE(OwnSlot(2)->gameObject()->activeSelf());
  EXPECT_EQ(OwnSlot(2)->shipToggleShipDateX.get(), nullptr);
  EXPECT_EQ(OwnSlot(2)->shipToggleSlotDieRawImage->texture, nullptr);

  // Removes the enemy cameras alone: of the five, the two that film the player's ships stay.
  panel->DestroycamreaenemyMinList();
  Play(0.02f);
  EXPECT_EQ(Cameras(), 2);
  EXPECT_TRUE(panel->camreaenemyMinList.empty());
}

TEST_F(BattlePanel, AnAttackersDeathTakesItsSlotAtOnce) {
  ShipDateX* a = AddAttacker();
  ShipDateX* b = AddAttacker();
  Fight();
  ASSERT_EQ(panel->fighterEnemyCotrlUIshipSlotList.size(), 2u);
  // Both references are taken while the objects live. An engine reference turns false once its
  // object is destroyed, so it can still be tested or passed on later, where a raw pointer would
  // dangle.
  const eng::Ref<GameObject> slotOfA = EnemySlot(0)->gameObject();
  const eng::Ref<ShipDateX> shipA = a;
  ships->Ship_Die(nullptr, a->gameObject());
  // Checked before any frame runs: the slot leaves the list within the Ship_Die call, while its
  // object is only expected to be gone after the next frames.
  ASSERT_EQ(panel->fighterEnemyCotrlUIshipSlotList.size(), 1u);
  EXPECT_EQ(EnemySlot(0)->shipEnemyToggleShipDateX.get(), b);
  Play(0.02f);
  EXPECT_FALSE(slotOfA) << "the slot is destroyed";
  panel->RemoveenemyMiniCamera(shipA);  // gone: nothing to remove
  panel->RemoveenemyMiniCamera(flagship);  // no slot shows it
  EXPECT_EQ(panel->fighterEnemyCotrlUIshipSlotList.size(), 1u);
}

// ---- fleet orders ----

TEST_F(BattlePanel, FocusFireSendsTheEscortsAtTheClickedAttacker) {
  ShipDateX* escortA = AddEscort();
  ShipDateX* escortB = AddEscort();
  AddAttacker();
  ShipDateX* target = AddAttacker();
  Fight();
  ShowShipInfo();
  eng::Transform* flagshipTarget = AttackTarget(flagship);
  // Puts a known cursor up first, so that the later images can be compared with it pixel by pixel.
  FighterCotrlUI::ShowCursor(screens->mouseCursorA);
  const eng::CursorImage normal = eng::Cursor::image();
  ASSERT_TRUE(normal.valid());

  EnemySlot(1)->OnPointerEnter({});
  EXPECT_EQ(eng::Cursor::image().rgba, normal.rgba) << "no target cursor before focus fire is armed";
  panel->jizhongAtcBtn->set_isOn(true);
  EXPECT_TRUE(panel->isJihuoAtc);
  EXPECT_TRUE(Shown(panel->warShipInfoInterface));
  EnemySlot(1)->OnPointerEnter({});
  EXPECT_NE(eng::Cursor::image().rgba, normal.rgba);
  // Taken after arming and before the click, because an unarmed click on a slot does turn the
  // camera.
  eng::Transform* rigTarget = Rig()->camRigTarget.get();

  // While focus fire is armed, the slot's click is an order and not a choice: each escort attacks
  // the clicked ship but keeps to the flagship, with a stop distance of 200. One click uses the
  // order up, which disarms it and puts the normal cursor back.
  EnemySlot(1)->GetComponent<eng::Toggle>()->set_isOn(true);
  for (ShipDateX* e : {escortA, escortB}) {
    EXPECT_EQ(AttackTarget(e), target->transform());
    EXPECT_EQ(MoveTarget(e), flagship->transform());
    EXPECT_FLOAT_EQ(e->GetComponent<AIShipCtrl>()->stopDistance, 200);
    EXPECT_FLOAT_EQ(e->GetComponent<AIShipCtrl>()->stopAngle, 5);
  }
  // The order is for escorts; the flagship's own target must stay what it was.
  EXPECT_EQ(AttackTarget(flagship), flagshipTarget);
  EXPECT_FALSE(panel->isJihuoAtc);
  EXPECT_EQ(eng::Cursor::image().rgba, normal.rgba);
  EXPECT_EQ(Rig()->camRigTarget.get(), rigTarget) << "the camera does not move";
}

// One frame with the input `feed` leaves, as the platform would give it.
template <class F>
void Step(F feed) {
  // The order matters: a new input frame is opened, the event is fed into it, and only then do
  // input and game run, so the game sees the event in that same frame.
  eng::Input::BeginFrame();
  feed();
  eng::Input::Update(1.0f / 60);
  eng::Application::RunFrame(1.0f / 60);
}

// A left click over the interface with a ship behind the pointer disarms focus fire, but not the
// click that armed it.
TEST_F(BattlePanel, AClickOverTheInterfaceWithAShipBehindDisarmsFocusFireButNotTheOneThatArmedIt) {
  ShipDateX* enemy = AddAttacker();
  Fight();
  Play(0.1f);
  Rig()->set_enabled(false);  // the camera stays where the test puts it
  eng::Camera* cam = eng::Camera::main();
  const Vector3 at = enemy->transform()->position();
  // From 300 units away and facing the ship, the camera has it in the middle of the view, which
  // gives a screen point that surely lies on it.
  cam->transform()->set_position(at + Vector3(0, 0, -300));
  cam->transform()->LookAt(at);
  GameObject* cover = GameObject::Create("cover");
  cover->transform()->SetParent(screens->transform(), false);
  auto* rect = cover->AddComponent<eng::RectTransform>();
  // Anchors at both corners with no extra size stretch the cover over its whole parent; as a
  // raycast target it puts the interface between the pointer and the ship.
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  rect->sizeDelta = {0, 0};
  cover->AddComponent<eng::Image>()->raycastTarget = true;
  const Vector3 screen = cam->WorldToScreenPoint(at);
  Step([&] { eng::Input::SimulateMouseMove({screen.x, screen.y}); });
  ASSERT_TRUE(eng::EventSystem::IsPointerOverGameObject());

  // The press comes before arming and the release after it, so one click spans the change. That
  // release must not count as a disarming click; the next full click must.
  Step([] { eng::Input::SimulateMouseButtonDown(0); });
  panel->jizhongAtcBtn->set_isOn(true);  // as the arm button's own click does on the release
  Step([] { eng::Input::SimulateMouseButtonUp(0); });
  EXPECT_TRUE(panel->isJihuoAtc) << "the arming click";

  Step([] { eng::Input::SimulateMouseButtonDown(0); });
  Step([] { eng::Input::SimulateMouseButtonUp(0); });
  EXPECT_FALSE(panel->isJihuoAtc);
  // Input is static as well, so the simulated pointer position is cleared for the tests that
  // follow.
  eng::Input::Reset();
}

TEST_F(BattlePanel, WithOnlyTheFlagshipFocusFireOnlyDisarms) {
  ShipDateX* a = AddAttacker();
  AddAttacker();
  Fight();
  ShowShipInfo();
  panel->jizhongAtcBtn->set_isOn(true);
  eng::Transform* before = AttackTarget(flagship);
  EnemySlot(1)->GetComponent<eng::Toggle>()->set_isOn(true);
  // With no escort to command, the click still uses the order up, but neither the flagship's
  // target nor the chosen attacker changes.
  EXPECT_FALSE(panel->isJihuoAtc);
  EXPECT_EQ(AttackTarget(flagship), before);
  EXPECT_EQ(panel->warChooseEnemyShipdate.get(), ships->attackTOplayerlist.back().get()) << "not chosen";

  // Unarmed, a click chooses the attacker and turns the camera to it.
  Singleton::uIManager->UIManagerDoAppear(panel->playerWarfighterUIInterface);
  // The same toggle now takes the other path, since focus fire is no longer armed. It also closes
  // the drone bay panel opened just above.
  EnemySlot(0)->GetComponent<eng::Toggle>()->set_isOn(true);
  EXPECT_EQ(panel->warChooseEnemyShipdate.get(), a);
  EXPECT_EQ(Rig()->camRigTarget.get(), a->transform());
  EXPECT_FLOAT_EQ(Rig()->carmeraMinDistance, 10);
  EXPECT_FALSE(Shown(panel->playerWarfighterUIInterface));
}

TEST_F(BattlePanel, FreeAttackDrawsAMoveAndAnAttackTargetPerEscort) {
  std::vector<ShipDateX*> escorts = {AddEscort(), AddEscort(), AddEscort()};
  std::vector<ShipDateX*> attackers = {AddAttacker(), AddAttacker(), AddAttacker()};
  Fight();
  eng::Transform* flagshipTarget = AttackTarget(flagship);
  // The expected targets are found by drawing the same random numbers in advance. This only works
  // while the panel draws exactly twice per escort, in fleet order, and draws nothing else in
  // between.
  for (uint64_t seed : {3u, 17u, 99u}) {
    eng::Random::InitState(seed);
    std::vector<std::pair<int, int>> draws;  // move, attack
    for (size_t i = 0; i < escorts.size(); ++i) {
      // The move target is drawn first and the attack target second. The bound 3 is the number of
      // attackers, and each draw is an index into that list.
      const int move = eng::Random::Range(0, 3);
      draws.push_back({move, eng::Random::Range(0, 3)});
    }
    // Turned off silently, so that the next set_isOn is a real change and sends the order. This is
    // done before reseeding, which leaves nothing between the seed and the order.
    panel->freeAtcBtn->SetIsOnWithoutNotify(false);
    eng::Random::InitState(seed);
    panel->freeAtcBtn->set_isOn(true);
    for (size_t i = 0; i < escorts.size(); ++i) {
      EXPECT_EQ(MoveTarget(escorts[i]), attackers[(size_t)draws[i].first]->transform()) << "seed " << seed;
      EXPECT_EQ(AttackTarget(escorts[i]), attackers[(size_t)draws[i].second]->transform()) << "seed " << seed;
      EXPECT_FLOAT_EQ(escorts[i]->GetComponent<AIShipCtrl>()->stopDistance, 200);
    }
    EXPECT_EQ(AttackTarget(flagship), flagshipTarget);
  }
  // Without attackers nothing changes.
  eng::Transform* kept = MoveTarget(escorts[0]);
  // With an empty list there is nothing to draw from, so the order has to leave the earlier
  // targets alone.
  ships->attackTOplayerlist.clear();
  panel->freeAtcBtn->SetIsOnWithoutNotify(false);
  panel->freeAtcBtn->set_isOn(true);
  EXPECT_EQ(MoveTarget(escorts[0]), kept);
}

TEST_F(BattlePanel, RegroupBringsTheEscortsToTheFlagshipStillFighting) {
  std::vector<ShipDateX*> escorts = {AddEscort(), AddEscort()};
  ShipDateX* a = AddAttacker();
  Fight();
  // Set by hand so that there is a known attack target that regrouping could wrongly clear.
  escorts[1]->GetComponent<AIShipCtrl>()->aiAtacktarget = a->transform();
  panel->nearMainShipBtn->set_isOn(true);
  for (ShipDateX* e : escorts) {
    EXPECT_EQ(MoveTarget(e), flagship->transform());
    // Regrouping draws the escorts in to 70, closer than the 200 used by focus fire and free
    // attack.
    EXPECT_FLOAT_EQ(e->GetComponent<AIShipCtrl>()->stopDistance, 70);
    EXPECT_FLOAT_EQ(e->GetComponent<AIShipCtrl>()->stopAngle, 5);
    EXPECT_EQ(AttackTarget(e), a->transform()) << "the attack target stays";
  }
}

// ---- weapon groups and drone orders ----

TEST_F(BattlePanel, WeaponGroupsSwitchTheFlagshipsWeaponsAndTheCentreToggleNeedsACentreWeapon) {
  ShipEquip* equip = flagship->GetComponent<ShipEquip>();
  auto gun = [](const char* name) {
    GameObject* g = GameObject::Create(name);
    g->SetActive(false);  // records only: nothing fires
    return g;
  };
  GameObject* main = gun("main");
  auto* mainFlag = main->AddComponent<FireVulcan>();
  GameObject* centre = gun("centre");
  auto* centreFlag = centre->AddComponent<FireVulcan>();
  GameObject* pd = gun("point defence");
  auto* pdFlag = pd->AddComponent<FireFangkongVulcan>();
  // Replaces whatever the design mounted with one known weapon per group, and starts without a
  // centre weapon.
  equip->ship_weaponList = {main};
  equip->ship_fankong = {pd};
  equip->mainWeapon = nullptr;
  AddAttacker();
  ships->PlayerFightSetUI();
  EXPECT_FALSE(panel->centerweaponBtn->interactable);
  equip->mainWeapon = centre;
  // Whether the centre toggle can be used is worked out during the set-up, so the set-up runs
  // again after the weapon is mounted.
  ships->PlayerFightSetUI();
  EXPECT_TRUE(panel->centerweaponBtn->interactable);

  // A pointer to the flag lets one loop cover both weapon types, whose flags have different names.
  struct Case {
    eng::Ref<eng::Toggle> toggle;
    bool* flag;
  };
  for (const Case& c : {Case{panel->mainweaponBtn, &mainFlag->isFireVulcan}, Case{panel->centerweaponBtn, &centreFlag->isFireVulcan},
                        Case{panel->jingfangBtn, &pdFlag->isVulcanFireFangkong}}) {
    // Before each step the flag is set to the opposite of what is expected, so a pass proves that
    // the toggle wrote it.
    for (bool on : {false, true, false}) {
      *c.flag = !on;
      c.toggle->set_isOn(on);
      EXPECT_EQ(*c.flag, on) << c.toggle->gameObject()->name;
    }
  }
}

TEST_F(BattlePanel, DroneOrdersAndTheirCues) {
  auto* carrier = flagship->GetComponent<FighterContrl>();
  // Added when the design brings none, so the test does not depend on the flagship carrying
  // drones.
  if (!carrier) carrier = flagship->gameObject()->AddComponent<FighterContrl>();
  Singleton::uIManager->UIManagerDoAppear(panel->warBtnListInterface);
  Play(0.02f);
  // Leaves the standard weapon first; otherwise the return to type 0 on re-enabling could not be
  // seen.
  panel->changeMissileBtn->set_isOn(true);
  EXPECT_EQ(carrier->warFighterWeaponType, 1);
  const int cues = Cues();
  // Re-enabled, the panel orders the standard weapon again, with its cue.
  panel->gameObject()->SetActive(false);
  panel->gameObject()->SetActive(true);
  EXPECT_EQ(carrier->warFighterWeaponType, 0);
  EXPECT_EQ(Cues(false), cues + 1);
  EXPECT_FALSE(panel->changeMissileBtn->isOn());
  EXPECT_TRUE(panel->rebackWeaponBtn->isOn());
  EXPECT_EQ(panel->warChooseEnemyShipdate.get(), nullptr);

  struct Case {
    eng::Ref<eng::Toggle> toggle;
    bool enemyChosen;
    int cues;
  };
  ShipDateX* a = AddAttacker();
  // The attack order stays silent unless an enemy is chosen. Defending and returning need no
  // enemy, so they give their cue without one.
  for (const Case& c : {Case{panel->atcEnemyshipBtn, false, 0}, Case{panel->atcEnemyshipBtn, true, 1},
                        Case{panel->defineMothershipBtn, false, 1}, Case{panel->backMotherShipBtn, false, 1}}) {
    // No engagement is announced in this test, so the chosen attacker is set directly.
    panel->warChooseEnemyShipdate = c.enemyChosen ? a : nullptr;
    c.toggle->SetIsOnWithoutNotify(false);
    const int before = Cues();
    c.toggle->set_isOn(true);
    EXPECT_EQ(Cues(false) - before, c.cues) << c.toggle->gameObject()->name << (c.enemyChosen ? " chosen" : "");
  }
}

// ---- hangar bays ----

TEST_F(BattlePanel, AnOwnSlotOpensTheBaysOfAShipOfThePlayersCamp) {
  ShipDateX* carrier = AddEscort();
  ShipDateX* recruit = AddEscort();
  recruit->ShipDateX_captainer->captainDateX_CampId = 2;  // a recruited captain keeps his camp
  // The three lists are read side by side, one index per bay. Bay 1 has room for 5, drone id 2 and
  // 1 aboard; bay 2 has room for 0, which means not built; bay 3 has room for 10 but no drone.
  carrier->ShipDateX_fighterMaxNumList = {10, 5, 0, 10};
  carrier->ShipDateX_fighterIDList = {3, 2, 0, 0};
  carrier->ShipDateX_fighterNumList = {10, 1, 0, 0};
  AddAttacker();
  ships->PlayerFightSetUI();
  ShowShipInfo();

  // The recruit's slot: his camp is not the player's, so the click must open nothing and record no
  // ship.
  OwnSlot(2)->GetComponent<eng::Toggle>()->set_isOn(true);
  EXPECT_FALSE(Shown(panel->playerWarfighterUIInterface));
  EXPECT_EQ(panel->fighterCotrlUIShipdate.get(), nullptr);

  OwnSlot(1)->GetComponent<eng::Toggle>()->set_isOn(true);
  EXPECT_TRUE(Shown(panel->playerWarfighterUIInterface));
  EXPECT_EQ(panel->fighterCotrlUIShipdate.get(), carrier);
  EXPECT_EQ(Rig()->camRigTarget.get(), carrier->transform());
  Play(0.02f);  // the bays' panel wakes

  struct Bay {
    GameUI::SpriteRef picture, fill, mark;
    bool usable;
  };
  const GameUI& g = *screens;
  // A null fill or mark means that the picture is not checked for that bay. The fifth entry lies
  // past the four bays of the ship's lists, so it cannot be used and its id is not checked.
  const std::vector<Bay> want = {
      {g.stationFighterImgList[3], g.gameUIFighterSlotIsImgA, g.gameUICangkuSlotLVImgB, true},  // full type-B bay
      {g.stationFighterImgList[2], g.gameUIFighterSlotIsImgB, g.gameUICangkuSlotLVImgA, true},  // type-A, drones out
      {g.gameUICangkuSlotIsImgA, nullptr, nullptr, true},                                       // not built
      {g.stationFighterImgList[0], nullptr, g.gameUICangkuSlotLVImgB, true},                    // empty type-B bay
      {g.gameUICangkuSlotIsImgB, nullptr, nullptr, false},                                      // no bay
  };
  for (size_t i = 0; i < want.size(); ++i) {
    WarCangkuFighterSlotUI* bay = panel->warCangkuFighterSlotUIList.at(i).get();
    EXPECT_EQ(bay->fighterSlotImg->sprite, want[i].picture) << "bay " << i;
    if (want[i].fill) {
      EXPECT_EQ(bay->fighterSlotRwImg->sprite, want[i].fill) << "bay " << i;
    }
    if (want[i].mark) {
      EXPECT_EQ(bay->fighterSlotLVImg->sprite, want[i].mark) << "bay " << i;
    }
    EXPECT_EQ(bay->GetComponent<eng::Toggle>()->interactable, want[i].usable) << "bay " << i;
    if (i < 4) {
      EXPECT_EQ(bay->warToogleId, (int)i);
    }
  }

  // Bay 1 (type A, 1 of 5 aboard): one green place, four red, the rest locked.
  panel->warCangkuFighterSlotUIList[1]->GetComponent<eng::Toggle>()->set_isOn(true);
  EXPECT_TRUE(Shown(panel->playerWarcangkuFitherLUIInterface));
  const auto& places = panel->fighterCotrfighterImgList;
  // The full bay below is checked over ten places, so the list must hold at least that many.
  ASSERT_GE(places.size(), 10u);
  EXPECT_EQ(places[0]->sprite, g.fighterGreenImggList[2]);
  for (size_t j = 1; j < 5; ++j) EXPECT_EQ(places[j]->sprite, g.fighterRedImggList[2]) << j;
  for (size_t j = 5; j < places.size(); ++j) EXPECT_EQ(places[j]->sprite, g.gameUICangkuSlotJinguImg) << j;
  // A full bay shows every place green; a drone id past the picture lists shows the stand-in.
  panel->SetWarCangkuFighterImg(0, 3);
  // Bay 0 has 10 of 10 aboard, so none of the ten places is red or locked.
  for (size_t j = 0; j < 10; ++j) EXPECT_EQ(places[j]->sprite, g.fighterGreenImggList[3]) << j;
  panel->SetWarCangkuFighterImg(0, 99);
  EXPECT_EQ(places[0]->sprite, nullptr);
}

// ---- status widgets and what the clock and the war mode call ----

TEST_F(BattlePanel, APursuitShowsAWidgetPerCaptainAndItsEndHidesThem) {
  ShipDateX* escort = AddEscort();
  for (const auto& w : panel->shipstateUIlist) ASSERT_FALSE(Shown(w->GetComponent<eng::AnimatedPanel>()));
  // Brings the next pursuit to 0.01 s away, so the 0.05 s played below starts it through the
  // clock. The test adds no attackers of its own.
  Singleton::timeManager->gameTypeWarTimer = 0.01f;
  Play(0.05f);
  ASSERT_FALSE(ships->attackTOplayerlist.empty()) << "no pursuit started";
  // Two captains, the flagship's and the escort's, so widgets 0 and 1 show and the others stay
  // hidden.
  for (size_t i = 0; i < panel->shipstateUIlist.size(); ++i)
    EXPECT_EQ(Shown(panel->shipstateUIlist[i]->GetComponent<eng::AnimatedPanel>()), i < 2) << "widget " << i;
  PlayerWarHpenergy* w = panel->shipstateUIlist[1].get();
  EXPECT_EQ(w->playershipdate.get(), escort);
  escort->ShipDateX_NowHP = 1234.56f;
  escort->ShipDateX_MaxHP = 2500;
  escort->ShipDateX_shieldMaxNum = 800.5f;
  escort->ShipDateX_shieldNowNum = 0;
  Play(0.02f);
  // The present value is rounded to one decimal, 1234.56 to 1234.6, and a zero still shows as 0.0.
  // The maximum is written as it is, 2500 or 800.5. The slider gets the unrounded value.
  EXPECT_EQ(w->playerHptext->text, "1234.6/2500");
  EXPECT_EQ(w->playerShieldtext->text, "0.0/800.5");
  EXPECT_FLOAT_EQ(w->playerHpslider->value(), 1234.56f);

  // The text sent with the event tells how the war ended; this one hides the widgets, while the
  // flagship's loss is announced with another text.
  EventCenter::BroadWarcast(OneEventType::Event_gameWarType_endWar, std::string("AiDie"));
  for (const auto& r : panel->shipstateUIlist) EXPECT_FALSE(Shown(r->GetComponent<eng::AnimatedPanel>()));
}

TEST_F(BattlePanel, LosingTheFlagshipFadesTheScreen) {
  ASSERT_FALSE(screens->fadeImage->gameObject()->activeSelf());
  EventCenter::BroadWarcast(OneEventType::Event_gameWarType_endWar, std::string("playerDie"));
  EXPECT_TRUE(screens->fadeImage->gameObject()->activeSelf());
}

}  // namespace
