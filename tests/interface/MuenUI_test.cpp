// The in-game menu in the war-game scene: Escape and the paused label, the save panel against a
// real store, back to the title, and the settings panel's sources and sky; in the campaign, the
// settings panel closed through the menu the station screens name.
#include <gtest/gtest.h>

#include "support/GameSceneReset.h"

#include <filesystem>

#include "core/AudioManager.h"
#include "core/CaptainDateX.h"
#include "core/EventCenter.h"
#include "core/GameDateManager.h"
#include "core/PlayerManager.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/SystemManager.h"
#include "core/TimeManager.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "interface/MuenButton.h"
#include "interface/MuenSettingUI.h"
#include "interface/MuenUI.h"
#include "ships/WargameReporter.h"
#include "station/menu/ShipStationUI.h"
#include "support/Solar01Docked.h"
#include "support/TempDir.h"
#include "tests/interface/title_fixture.h"

namespace {

// Loads real game scenes, presses their own buttons and sliders, and checks which panels show,
// what the preference store holds and how loud each audio source is. MenuTest gives every test the
// same starting volumes and an emptied store on disk. OpenGame must succeed before the small
// helpers are used, because they read through `menu` without a check. The tests alternate an
// action with Step or Settle, so that frames pass before the result is read. The one campaign test
// runs on another fixture, presses the buttons directly and passes time with Play.
class MenuTest : public titletest::TitleTest {
 protected:
  void SetUp() override {
    TitleTest::SetUp();
    eng::Physics::Install();
    GameDateManager::Unload();
    EventCenter::ResetForTests();
    WargameReporter::echo = false;
    NewOrLoad::newOrloads = 0;
    // Three different values, so a slider wired to the wrong number shows up. They are statics and
    // outlive a test, hence the fresh assignment each time.
    NewOrLoad::musicNum = 0.5f;
    NewOrLoad::uiaudioNum = 0.6f;
    NewOrLoad::yuyinaudioNum = 0.7f;
    // A file, not memory: a store that keeps nothing refuses saves.
    dir_ = FreshTempPath("menu_test");
    // The directory has to exist before the store can create its file inside it.
    std::filesystem::create_directories(dir_);
    ASSERT_TRUE(eng::Prefs::Open((dir_ / "prefs.sqlite3").string()));
    eng::Prefs::DeleteAll();
  }
  void TearDown() override {
    TitleTest::TearDown();
    EventCenter::ResetForTests();
    eng::Resources::UnloadAll();
    GameDateManager::Unload();
    // Removed last, because the preference file lives in it.
    std::filesystem::remove_all(dir_);
  }
  // Returns null when the scene does not load or holds no MuenUI, so callers assert on the result
  // before touching `menu`. The Step gives the scene a frame before the first check.
  MuenUI* OpenGame() {
    if (!eng::Assets::LoadSceneNow("SolarWargame")) return nullptr;
    menu = eng::World::FindObjectOfType<MuenUI>();
    Step();
    return menu;
  }
  // Key down and key up get a step each, so two calls in a row count as two separate presses.
  static void Escape() {
    Step([] { eng::Input::SimulateKeyDown(eng::KeyCode::Escape); });
    Step([] { eng::Input::SimulateKeyUp(eng::KeyCode::Escape); });
  }
  // Counts a panel that is still on its way in, so it can be asked straight after Escape, without
  // a Settle.
  bool MenuOpen() const { return menu->muenUIInterface->isShownOrAppearing(); }
  bool LabelShown() const { return menu->zantingText->activeSelf(); }
  // The captions come in slot order, so one comparison covers the changed slot and its neighbours.
  std::vector<std::string> Captions() const {
    return {menu->save0text->text, menu->save1text->text, menu->save2text->text};
  }

  MuenUI* menu = nullptr;
  std::filesystem::path dir_;
};

// The label follows `iszanting`, which flips with each Escape, while the menu can also be closed
// by its own button. After the back button the two disagree: the next Escape only turns the flag
// off, and it takes one more to open the menu again.
TEST_F(MenuTest, EscapeAloneDrivesThePausedLabel) {
  ASSERT_NE(OpenGame(), nullptr);
  EXPECT_FALSE(MenuOpen());
  EXPECT_FALSE(LabelShown());
  EXPECT_FALSE(menu->iszanting);
  Escape();
  EXPECT_TRUE(menu->iszanting);
  EXPECT_TRUE(LabelShown());
  EXPECT_TRUE(MenuOpen());
  Settle();
  Press(menu->backGameBtn);
  Settle();
  EXPECT_FALSE(MenuOpen());
  EXPECT_TRUE(LabelShown()) << "the back button leaves the label";
  EXPECT_TRUE(menu->iszanting);
  Escape();
  EXPECT_FALSE(MenuOpen()) << "this Escape only clears the label";
  EXPECT_FALSE(LabelShown());
  EXPECT_FALSE(menu->iszanting);
  Escape();
  EXPECT_TRUE(MenuOpen());
  EXPECT_TRUE(LabelShown());
  EXPECT_FALSE(eng::Application::quitRequested()) << "Escape no longer quits";
}

TEST_F(MenuTest, SavingIntoSlot1WritesAndRelabelsSlot1Only) {
  // The slots on either side get different dates, so a save that lands in the wrong slot changes a
  // caption or a stored value.
  SaveSlot(0, "Solar01", 2620, 3, 4);
  SaveSlot(2, "Solar01", 2621, 5, 6);
  // Keeps the keys that do not belong to slot 1. A key such as timeday_1_SolarWargame carries the
  // slot between underscores, but SceneManager1 does not and has to be excluded by name.
  const auto others = [] {
    std::map<std::string, eng::PrefValue> out;
    for (auto& [k, v] : eng::Prefs::Snapshot())
      if (k.find("_1_") == std::string::npos && k != "SceneManager1") out.emplace(k, v);
    return out;
  };
  // Taken before the scene loads, so the later comparison also catches stray writes made while the
  // game opens.
  const auto before = others();
  ASSERT_NE(OpenGame(), nullptr);
  // A known date, so both the caption (2622-7-8) and the stored day (8) can be predicted.
  Singleton::timeManager->timeYear = 2622;
  Singleton::timeManager->timemoth = 7;
  Singleton::timeManager->timeday = 8;
  Escape();
  Settle();
  Press(menu->saveGameBtn);
  Settle();
  EXPECT_FALSE(MenuOpen());
  EXPECT_TRUE(menu->savePlaneInterface->isShownOrAppearing());
  EXPECT_EQ(Captions(), (std::vector<std::string>{"无限战役\n 时间 -2620-3-4", "空", "无限战役\n 时间 -2621-5-6"}));

  // The caption has to change on the press itself, with no Settle in between. Its wording counts
  // slots from one, so slot 1 reads 存档2.
  Press(menu->save1btn);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"无限战役\n 时间 -2620-3-4", "存档2\n 星际时间 -2622-7-8",
                                                  "无限战役\n 时间 -2621-5-6"}));
  EXPECT_EQ(eng::Prefs::GetString("SceneManager1"), "SolarWargame");
  EXPECT_EQ(eng::Prefs::GetInt("timeday_1_SolarWargame"), 8);
  EXPECT_EQ(others(), before) << "slots 0 and 2 are untouched";
  Settle();
  EXPECT_FALSE(menu->savePlaneInterface->isShownOrAppearing());
  EXPECT_FALSE(MenuOpen()) << "the menu stays closed after a save";

  // Opening the panel again reads the slot back from the store (this Escape clears the label, the next opens).
  Escape();
  Escape();
  Settle();
  Press(menu->saveGameBtn);
  // This wording differs from the 存档2 caption shown right after the save, so the text was built
  // anew and is not a leftover.
  EXPECT_EQ(menu->save1text->text, "无限战役\n 时间 -2622-7-8");
}

TEST_F(MenuTest, ASaveTheStoreRefusesSaysSoAndKeepsTheSlot) {
  SaveSlot(0, "Solar01", 2620, 3, 4);
  const auto before = eng::Prefs::Snapshot();
  ASSERT_NE(OpenGame(), nullptr);
  Escape();
  Settle();
  Press(menu->saveGameBtn);
  Settle();
  // The failure comes at write 3, part way through a save that stores several keys. The unchanged
  // snapshot below therefore shows that no half-written slot is left behind.
  eng::Prefs::Store().SetWriteFailureAt(3);
  Press(menu->save0btn);
  Settle();
  EXPECT_EQ(menu->save0text->text, "保存失败");
  EXPECT_TRUE(menu->savePlaneInterface->isShownOrAppearing()) << "the failure stays in view";
  EXPECT_TRUE(menu->save0text->isActiveAndEnabled());
  EXPECT_EQ(eng::Prefs::Snapshot(), before);
  Press(menu->closeSaveBtn);
  Settle();
  EXPECT_FALSE(menu->savePlaneInterface->isShownOrAppearing());
}

TEST_F(MenuTest, BackToTheTitleDestroysTheFleetBeforeTheTitleLoads) {
  ASSERT_NE(OpenGame(), nullptr);
  // An eng::Ref reads as null once its object is destroyed, which the loader below relies on; a
  // raw pointer would dangle.
  std::vector<eng::Ref<eng::GameObject>> ships;
  for (const auto& captain : Singleton::playerManager->_PlayerCaptainList) {
    eng::GameObject* ship = captain->captainDateX_shipDatx->gameObject();
    eng::World::DontDestroyOnLoad(ship);  // so only the menu's own destroy can remove it
    ships.emplace_back(ship);
  }
  // std::all_of is true for an empty range, so without a ship the check below would pass while
  // proving nothing.
  ASSERT_GE(ships.size(), 1u);
  bool goneAtLoad = false;
  // Stands in for the scene loader and looks at the fleet at the moment the title is requested. A
  // check after the Step could not tell a fleet destroyed before the load from one destroyed after
  // it. If no load is requested, `goneAtLoad` stays false.
  eng::World::SetSceneLoader([&](const std::string& name) {
    requests.push_back({name, titletest::HandOver::Now()});
    goneAtLoad = std::all_of(ships.begin(), ships.end(), [](auto& s) { return s.get() == nullptr; });
    return true;
  });
  Escape();
  Press(menu->tomainGameBtn);
  Step();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].scene, "MainUI");
  EXPECT_TRUE(goneAtLoad);
}

// The campaign scene brings a fleet for a new game; a load puts the saved fleet in its place.
TEST_F(MenuTest, ACampaignSlotLoadsInPlaceOfTheScenesOwnFleet) {
  NewOrLoad::newOrloads = 1;
  ASSERT_TRUE(eng::Assets::LoadSceneNow("Solar01"));
  Step();
  PlayerManager* pm = Singleton::playerManager.get();
  ASSERT_EQ(pm->_PlayerCaptainList.size(), 1u);
  // A marker amount: after the reload it tells the saved captain from the one the scene brings.
  pm->_PlayerCaptainList[0]->captainDateX_money = 12345;
  ASSERT_TRUE(Singleton::systemManager->SaveGame(0, "Solar01"));

  ASSERT_TRUE(test_scene::ReloadFromSlot(0, "Solar01"));
  Step();
  // Fetched again, since the reload replaces the scene and the earlier pointer may no longer hold.
  pm = Singleton::playerManager.get();
  ASSERT_EQ(pm->_PlayerCaptainList.size(), 1u) << "the scene's own captain stayed beside the loaded one";
  ASSERT_EQ(pm->_PlayerShipList.size(), 1u);
  EXPECT_FLOAT_EQ(pm->_PlayerCaptainList[0]->captainDateX_money, 12345.0f);
  EXPECT_EQ(pm->_PlayerShipList[0].get(), pm->_PlayerCaptainList[0]->captainDateX_shipDatx->gameObject());
  // The manager's lists can be right while a spare captain still stands in the world, so the live
  // objects are counted too. Destroyed ones may still be listed and are skipped.
  int captains = 0;
  for (eng::GameObject* g : eng::World::objects())
    captains += !g->isDestroyed() && g->GetComponent<CaptainDateX>() && g->name.starts_with("canptan");
  EXPECT_EQ(captains, 1);
}

TEST_F(MenuTest, TheSettingsPanelDrivesTheSourcesAndTheSky) {
  // Set before the scene loads, because the slider and the music source take their starting value
  // from it. It differs from the fixture's 0.5.
  NewOrLoad::musicNum = 0.25f;
  ASSERT_NE(OpenGame(), nullptr);
  AudioManager* audio = Singleton::audioManager.get();
  MuenSettingUI* settings = menu->muenSettingUI.get();
  ASSERT_NE(settings, nullptr);
  EXPECT_FLOAT_EQ(settings->muenmusiceVolume->value(), 0.25f);
  EXPECT_FLOAT_EQ(settings->muenaudioVolume->value(), 0.6f);
  EXPECT_FLOAT_EQ(settings->muenyuyinVolume->value(), 0.7f);
  EXPECT_FLOAT_EQ(audio->musicBgplay->volume, 0.25f);

  // Changed before the panel opens, so the slider's 1.3 can only come from the sky itself.
  eng::RenderSettings::skybox()->SetFloat("_Exposure", 1.3f);
  Escape();
  Press(menu->setGameBtn);
  Step();
  EXPECT_FALSE(MenuOpen());
  EXPECT_TRUE(settings->isActiveAndEnabled());
  EXPECT_FLOAT_EQ(settings->glaxlightSlider->value(), 1.3f) << "the sky slider starts at the sky's exposure";
  EXPECT_FLOAT_EQ(settings->colorSlider->value(), 2.0f);
  EXPECT_FLOAT_EQ(settings->lightColorSlider->value(), 0.5f);
  EXPECT_TRUE(settings->mouseViewOpen->isOn());

  // Remembered before the voice slider moves, to show that these two sources stay where they were.
  const float ui = audio->AudioUISourceplay->volume, music = audio->musicplay->volume;
  settings->muenyuyinVolume->set_value(0.15f);
  settings->glaxlightSlider->set_value(0.4f);
  Step();
  EXPECT_FLOAT_EQ(audio->AudioNorSourceplay->volume, 0.15f);
  EXPECT_FLOAT_EQ(audio->AudioWarTunrSourceplay->volume, 0.15f);
  EXPECT_FLOAT_EQ(audio->AudioUISourceplay->volume, ui) << "the voice slider moves the voice sources only";
  EXPECT_FLOAT_EQ(audio->musicplay->volume, music);
  EXPECT_FLOAT_EQ(eng::RenderSettings::skybox()->GetFloat("_Exposure"), 0.4f);
  // The second slider reaches a different pair of sources. The stored number keeps the fixture's
  // 0.6 although the slider now stands at 0.35.
  settings->muenaudioVolume->set_value(0.35f);
  Step();
  EXPECT_FLOAT_EQ(audio->AudioUISourceplayB->volume, 0.35f);
  EXPECT_FLOAT_EQ(audio->AudioWarSourceplay->volume, 0.35f);
  EXPECT_FLOAT_EQ(NewOrLoad::uiaudioNum, 0.6f) << "the game's sliders do not write back";

  // `mouseViewOpen` is already on, so the other toggle goes first; otherwise reading 1 at the end
  // would prove little.
  settings->mouseViewClose->set_isOn(true);
  EXPECT_EQ(NewOrLoad::mouseViewCtrl, 0);
  settings->mouseViewOpen->set_isOn(true);
  EXPECT_EQ(NewOrLoad::mouseViewCtrl, 1);

  ASSERT_EQ(Singleton::uIManager->gameUI->shipStationUI->muenUI.get(), menu) << "the close goes through it";
  Press(settings->closegamesetting);
  Settle();
  EXPECT_FALSE(menu->muenSettingInterface->isShownOrAppearing());
  // Leaves the sky at exposure 1 instead of the 0.4 set above.
  eng::RenderSettings::skybox()->SetFloat("_Exposure", 1.0f);
}

using CampaignMenu = Solar01Docked;

TEST_F(CampaignMenu, TheSettingsPanelClosesThroughTheMenuTheStationScreensName) {
  MuenUI* menu = eng::World::FindObjectOfType<MuenUI>();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(game->muenUI.get(), menu);
  EXPECT_EQ(screens->muenUI.get(), menu) << "the scene points the station screens at its menu";
  const std::string scene = "content/scenes/Solar01.json";
  EXPECT_EQ(ShipStationUI::CheckContent(scene, *screens), std::vector<std::string>{});
  MuenSettingUI* settings = menu->muenSettingUI.get();
  // Returns whether the panel came up, so each half of the test can assert its own starting point:
  // the first half ends with the panel closed.
  auto open = [&] {
    hud->OnclickMenu();  // docked, the HUD's menu button is hidden; Escape does the same
    Play(0.5f);
    menu->setGameBtn->Press();
    Play(0.5f);
    return menu->muenSettingInterface->isShownOrAppearing();
  };
  ASSERT_TRUE(open());
  settings->closegamesetting->Press();
  Play(0.5f);
  EXPECT_FALSE(menu->muenSettingInterface->isShownOrAppearing());

  // Without that link the button has no panel to close: it says so, and start-up names the field.
  ASSERT_TRUE(open());
  screens->muenUI = {};
  // Capture starts after the link is cleared and just before the press, so the warning belongs to
  // this close.
  eng::LogCapture log;
  settings->closegamesetting->Press();
  Play(0.5f);
  EXPECT_TRUE(menu->muenSettingInterface->isShownOrAppearing());
  EXPECT_TRUE(log.contains("ShipStationUI.muenUI names no menu", eng::LogLevel::Warning));
  const auto faults = ShipStationUI::CheckContent(scene, *screens);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0], scene +
                           ": object \"GameUI/ShipStationUI\", component ShipStationUI, field \"muenUI\": "
                           "names no in-game menu, so the settings panel cannot be closed");
}

TEST_F(MenuTest, MenuButtonsTakeTheirStatesColourAndScale) {
  ASSERT_NE(OpenGame(), nullptr);
  Escape();
  Settle();
  // The cast gives null if the scene holds another kind of button here, and the test stops before
  // using it.
  auto* button = dynamic_cast<MuenButton*>(menu->saveGameBtn.get());
  ASSERT_NE(button, nullptr);
  auto* image = button->GetComponent<eng::Image>();
  struct Case {
    eng::SelectionState state;
    eng::Color color;
    float scale;
  };
  // Normal follows Pressed on purpose: it has to bring the green from 1 back to 156/255, about
  // 0.61, and the scale from 0.9 back to 1.
  const Case cases[] = {
      {eng::SelectionState::Highlighted, {0, 210 / 255.0f, 1, 1}, 1.2f},
      {eng::SelectionState::Pressed, {1, 1, 0, 1}, 0.9f},
      {eng::SelectionState::Normal, {0, 156 / 255.0f, 1, 1}, 1.0f},
      {eng::SelectionState::Disabled, {0, 156 / 255.0f, 1, 1}, 1.0f},
  };
  for (const Case& c : cases) {
    // The change is not asked for at once, so the frames in Settle let colour and scale arrive
    // before they are compared.
    button->DoStateTransition(c.state, false);
    Settle(20);
    EXPECT_NEAR(image->color.g, c.color.g, 1e-4f) << int(c.state);
    EXPECT_NEAR(image->color.r, c.color.r, 1e-4f) << int(c.state);
    EXPECT_NEAR(button->transform()->localScale().x, c.scale, 1e-3f) << int(c.state);
  }
}

}  // namespace
