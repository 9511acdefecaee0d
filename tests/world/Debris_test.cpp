// Debris places: a graveyard's wreck field and visit counter, a proximity site's presence, and the
// wreck spawner that keeps one enlarged wreck ahead of the flagship until it is left behind.
#include "support/ShipFixtures.h"

#include "core/AudioManager.h"
#include "core/NewOrLoad.h"
#include "core/UIManager.h"
#include "engine/assets/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/log/Log.h"
#include "interface/GameUI.h"
#include "interface/PlayerUI.h"
#include "interface/ShipPosUI.h"
#include "support/ContentVariant.h"
#include "world/Rubish.h"
#include "world/RubishCreate.h"
#include "world/ZhanshiHome.h"

namespace battle_test {
namespace {

// Site checks run by placing the flagship a chosen distance from kSiteAt and broadcasting the
// distance event; the counter, field or presence flag is read straight after the call. Music fades
// and the removal of objects need frames to pass first. The wreck spawner is driven by its own
// request event, while its clean-up follows the flagship's distance from frame to frame. The
// fixtures stack: DebrisTest adds the HUD and the audio to the battle set-up, and SpawnerTest adds
// the spawner and a known flagship pose.
inline const Vector3 kSiteAt{3000, 0, 3000};

class DebrisTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    // Starts 2000 units out, well past the 700 at which a site counts the flagship as gone, so a
    // test's own first check is what brings it in.
    flagship = AddFleetShip(kSiteAt + Vector3(0, 0, -2000));
    prefab->shipPosUiPrefab = eng::Resources::Load("UI/ShipPosUI");
    GameObject* uiOb = GameObject::Create("UIManager");
    Singleton::uIManager = ui = uiOb->AddComponent<UIManager>();
    GameObject* gameOb = GameObject::Create("GameUI");
    // The object is switched off before GameUI is added, so the component joins an inactive
    // object. It is needed here only as the link from the UIManager to the PlayerUI.
    gameOb->SetActive(false);
    ui->gameUI = gameOb->AddComponent<GameUI>();
    hud = GameObject::Create("PlayerUI")->AddComponent<PlayerUI>();
    ui->gameUI->playerUI = hud;

    eng::Audio::Start(true);
    // This static value outlives the fixture, which is why TearDown sets it back to 0.
    NewOrLoad::musicNum = 0.5f;
    GameObject* made = eng::Resources::Instantiate("managers/AudioManager");
    ASSERT_NE(made, nullptr);
    Singleton::audioManager = audio = made->GetComponent<AudioManager>();
    Frames(1);
  }
  // The shared audio pointer is cleared before the base tear-down, and the audio engine stops
  // last, after the scene and the loaded resources that may use it have gone.
  void TearDown() override {
    Singleton::audioManager = nullptr;
    BattleTest::TearDown();
    eng::Resources::UnloadAll();
    eng::Audio::Shutdown();
    NewOrLoad::musicNum = 0;
  }
  // The offset runs along -z alone, so the argument is the exact distance: 400 puts the flagship
  // at (3000, 0, 2600).
  void FlagshipAt(float distance) {
    ShipManager::PlaceShip(flagship.go, kSiteAt + Vector3(0, 0, -distance));
  }
  // The flagship must be moved before the broadcast, because the listeners measure the distance
  // during the call. Calling this twice with one distance counts as two checks.
  void Check(float distance) {
    FlagshipAt(distance);
    EventCenter::BroadWarcast(OneEventType::Event_Player_distance, std::string());
  }
  // The music playing at full volume, so that a fade shows.
  void Music() {
    audio->musicplay->volume = 0.5f;
    audio->musicplay->Play();
  }
  // Gives empty text when the HUD holds no banner, so tests can compare without testing the
  // pointer first.
  std::string Banner() const { return hud->shipPosUI ? hud->shipPosUI->shipPosUITxt->text : ""; }
  // Removes the present banner and lets a frame pass, so that text read later can only come from a
  // new one. Does nothing but run the frame when there is none.
  void DropBanner() {
    if (hud->shipPosUI) eng::Destroy(hud->shipPosUI->gameObject());
    Frames(1);
  }

  TestShip flagship;
  UIManager* ui = nullptr;
  PlayerUI* hud = nullptr;
  AudioManager* audio = nullptr;
};

// Stands at kSiteAt so that the distances given to Check apply to it. The object's name reappears
// in the content error expected further down.
Rubish* MakeGraveyard() {
  GameObject* g = GameObject::Create("Graveyard (2)");
  g->transform()->set_position(kSiteAt);
  return g->AddComponent<Rubish>();
}

// The counter goes 1, 2, 1, 2. The field and banner appear only on an arrival that finds the
// counter at 0 or below, so the last visit, which finds it at 1, shows neither.
TEST_F(DebrisTest, GraveyardChecksAt400_400_800_400CountOneTwoOneTwoAndShowTheFieldOnce) {
  Rubish* site = MakeGraveyard();
  Music();
  Check(400);
  EXPECT_FLOAT_EQ(site->rubishtimer, 1);
  ASSERT_TRUE(site->rubushOB);
  // Holds the first field separately, because the site drops its own reference on leaving and the
  // test still has to ask whether the object went.
  eng::Ref<GameObject> field = site->rubushOB;
  EXPECT_EQ(field->transform()->parent(), site->transform());
  EXPECT_GT(field->transform()->childCount(), 0) << "the field is the whole template";
  EXPECT_EQ(Banner(), "进入飞船垃圾坟场");
  const eng::Color c = hud->shipPosUI->shipPosUITxt->color;
  // Alpha is replaced by 1 before comparing, so only the hue counts and the banner may be at any
  // stage of fading.
  EXPECT_EQ(eng::Color(c.r, c.g, c.b, 1), eng::Color::yellow());
  DropBanner();

  Check(400);
  EXPECT_FLOAT_EQ(site->rubishtimer, 2);
  EXPECT_EQ(site->rubushOB.get(), field.get()) << "no second field";
  EXPECT_EQ(Banner(), "");

  Check(800);
  EXPECT_FLOAT_EQ(site->rubishtimer, 1);
  // The site lets go of the field during the check itself; the object is given 30 frames to
  // disappear.
  EXPECT_FALSE(site->rubushOB);
  Frames(30);
  EXPECT_TRUE(Gone(field.get()));
  EXPECT_LT(audio->musicplay->volume, 0.5f) << "the music fades";

  Check(400);
  EXPECT_FLOAT_EQ(site->rubishtimer, 2);
  EXPECT_FALSE(site->rubushOB) << "too soon: the counter was still above 0";
  EXPECT_EQ(Banner(), "");
}

// The counter runs 1, then stays at 1 through the middle band, then 2, 1, 0 and -1. The return at
// 450 finds it below 0, so the field and the banner come back.
TEST_F(DebrisTest, BetweenFiveAndSevenHundredNothingChangesAndTheFieldComesBackOnceTheCounterIsDown) {
  Rubish* site = MakeGraveyard();
  Check(400);
  ASSERT_TRUE(site->rubushOB);
  GameObject* field = site->rubushOB.get();
  // 700 itself still belongs to the unchanged band; leaving begins beyond it, as the checks at 701
  // show.
  for (float d : {500.5f, 600.0f, 700.0f}) {
    Check(d);
    EXPECT_FLOAT_EQ(site->rubishtimer, 1) << d;
    EXPECT_EQ(site->rubushOB.get(), field) << d;
  }
  Check(500);  // 500 itself is within
  EXPECT_FLOAT_EQ(site->rubishtimer, 2);
  Check(701);
  Check(701);
  EXPECT_FLOAT_EQ(site->rubishtimer, 0);
  Check(5000);
  EXPECT_FLOAT_EQ(site->rubishtimer, -1) << "the counter keeps falling while away";
  DropBanner();
  Check(450);
  EXPECT_TRUE(site->rubushOB);
  EXPECT_EQ(Banner(), "进入飞船垃圾坟场");
}

// Presence depends on the last state as well as the distance: 600 does not bring the flagship in,
// yet once it is in, 700 does not put it out. The gap stops the flag flickering at a single
// border.
TEST_F(DebrisTest, AProximitySiteCountsTheFlagshipInAt500AndOutBeyond700WithAMusicFade) {
  GameObject* g = GameObject::Create("ProximitySite (0)");
  g->transform()->set_position(kSiteAt);
  auto* site = g->AddComponent<ZhanshiHome>();
  Music();
  Check(600);
  EXPECT_FALSE(site->isInzhanshiHoume);
  Check(500);
  EXPECT_TRUE(site->isInzhanshiHoume);
  Check(700);
  EXPECT_TRUE(site->isInzhanshiHoume);
  Frames(30);
  EXPECT_FLOAT_EQ(audio->musicplay->volume, 0.5f) << "no fade while present";
  Check(701);
  EXPECT_FALSE(site->isInzhanshiHoume);
  Frames(30);
  EXPECT_LT(audio->musicplay->volume, 0.5f);
}

class SpawnerTest : public DebrisTest {
 protected:
  void SetUp() override {
    DebrisTest::SetUp();
    spawner = GameObject::Create("RubishCreate")->AddComponent<RubishCreate>();
    // From here the point 300 units ahead is (100, 0, 400), which the placement test subtracts to
    // get the wreck's random offset.
    ShipManager::PlaceShip(flagship.go, {100, 0, 100});  // facing +z
  }
  void Request() { EventCenter::BroadWarcast(OneEventType::Event_Rubish_create, std::string()); }
  RubishCreate* spawner = nullptr;
};

// Follows one wreck through its life: spawned, kept on a second request, removed by distance, then
// replaced on a new request.
TEST_F(SpawnerTest, OneWreckFourTimesEnlargedAheadOfTheFlagshipAndTheContainerStays) {
  Request();
  ASSERT_TRUE(spawner->rubishCreateRubsh);
  GameObject* wreck = spawner->rubishCreateRubsh.get();
  EXPECT_EQ(wreck->transform()->localScale(), Vector3(4, 4, 4));
  // 300 ahead along +z, then (10a, 2b, 0) with |a|, |b| in 10 to 29.
  const Vector3 off = wreck->transform()->position() - Vector3(100, 0, 400);
  // For example a = -12 and b = 25 give an offset of (-120, 50, 0). The absolute values accept
  // either sign, and the small margin absorbs float rounding.
  EXPECT_GE(std::abs(off.x), 100 - 1e-3f);
  EXPECT_LE(std::abs(off.x), 290 + 1e-3f);
  EXPECT_GE(std::abs(off.y), 20 - 1e-3f);
  EXPECT_LE(std::abs(off.y), 58 + 1e-3f);
  EXPECT_NEAR(off.z, 0, 1e-3f);
  // The children are counted a frame later, giving the wrecks that were not chosen time to leave
  // the container.
  Frames(1);
  ASSERT_EQ(spawner->transform()->childCount(), 1);
  eng::Transform* container = spawner->transform()->children()[0];
  EXPECT_EQ(container->childCount(), 1) << "the container keeps only the chosen wreck";
  EXPECT_EQ(wreck->transform()->parent(), container);

  Request();
  Frames(1);
  EXPECT_EQ(spawner->rubishCreateRubsh.get(), wreck) << "one spawned wreck at a time";
  EXPECT_EQ(spawner->transform()->childCount(), 1);

  // Left behind: more than 400 units away, it goes; the emptied container stays.
  ShipManager::PlaceShip(flagship.go, wreck->transform()->position() + Vector3(0, 0, 401));
  // No request is sent here: the spawner notices the distance of 401 by itself while frames run.
  Frames(2);
  EXPECT_FALSE(spawner->rubishCreateRubsh);
  ASSERT_EQ(spawner->transform()->childCount(), 1);
  EXPECT_EQ(spawner->transform()->children()[0]->childCount(), 0);

  Request();
  EXPECT_TRUE(spawner->rubishCreateRubsh) << "the next request spawns again";
}

// Being docked is what declines the request; with the war flag still set but the flagship out of
// the station, the same request spawns.
TEST_F(SpawnerTest, AWreckWithinFourHundredStaysAndARequestAtWarAndDockedIsDeclined) {
  flagship.move->isWar = true;
  flagship.move->isInStation = true;
  Request();
  EXPECT_FALSE(spawner->rubishCreateRubsh);
  flagship.move->isInStation = false;
  Request();  // at war alone: spawned
  ASSERT_TRUE(spawner->rubishCreateRubsh);
  GameObject* wreck = spawner->rubishCreateRubsh.get();
  // One unit short of the limit, against 401 in the test above, and five frames give the spawner
  // several chances to remove the wreck wrongly.
  ShipManager::PlaceShip(flagship.go, wreck->transform()->position() + Vector3(0, 0, 399));
  Frames(5);
  EXPECT_EQ(spawner->rubishCreateRubsh.get(), wreck);
}

// Covers the same fault twice: the content check names the object and field, and play carries on
// without a wreck after a single error line.
TEST_F(DebrisTest, AWreckTemplateWithoutWrecksIsReportedAndSkippedInPlayWithOneLine) {
  Rubish* site = MakeGraveyard();
  EXPECT_EQ(Rubish::CheckContent("content/scenes/Solar01.json", *site).size(), 1u) << "no picture";
  // The replacement template is an object with a name and no children, so there is nothing to pick
  // a wreck from.
  test_support::ContentVariant empty({{"resources/others/rubs.json", std::string(R"({"name": "rubs"})")}});
  // Templates already loaded must be dropped before the root changes, or the check could be
  // answered from the old copy.
  eng::Resources::UnloadAll();
  eng::Resources::SetContentRoot(empty.root());
  // Supplies the picture whose absence made the earlier single error, leaving the empty template
  // as the only thing to report.
  site->rubishSp = std::make_shared<eng::Sprite>();
  const auto errors = Rubish::CheckContent("content/scenes/Solar01.json", *site);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0],
            "content/scenes/Solar01.json: object \"Graveyard (2)\", component Rubish, field \"rubushOB\": the wreck "
            "template \"others/rubs\" holds no wreck");

  auto* spawner = GameObject::Create("RubishCreate")->AddComponent<RubishCreate>();
  // Capture starts after the content check, so the one error counted belongs to the three
  // requests.
  eng::LogCapture log;
  for (int i = 0; i < 3; ++i) EventCenter::BroadWarcast(OneEventType::Event_Rubish_create, std::string());
  EXPECT_FALSE(spawner->rubishCreateRubsh);
  EXPECT_EQ(log.count(eng::LogLevel::Error), 1);
  // Drops what was loaded from the variant and moves the root away from it, so later tests do not
  // meet the empty template.
  eng::Resources::UnloadAll();
  eng::Resources::SetContentRoot("");
}

}  // namespace
}  // namespace battle_test
