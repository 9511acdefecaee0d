// The title screen: slot captions from the store, the ways into a game and what each hands over,
// the camp choice, delete, the settings panel and the developer key.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/app/Application.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"
#include "interface/ButtonMouseState.h"
#include "interface/MianButton.h"
#include "tests/interface/title_fixture.h"
#include "support/TempDir.h"

namespace {

using titletest::TitleTest;

// Pressing load on an empty slot requests no scene and plays no sound, yet it still writes the
// load value. The flag is set to 1 first so that the change to 2 can be seen.
TEST_F(TitleTest, AnEmptyStoreShowsThreeEmptySlotsAndNoLoadButtonLoads) {
  ASSERT_NE(OpenTitle(), nullptr);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"空", "空", "空"}));
  NewOrLoad::newOrloads = 1;
  Press(title->loadGame0Btn);
  Press(title->loadGame1Btn);
  Press(title->loadGame2Btn);
  EXPECT_TRUE(Requested().empty());
  EXPECT_EQ(NewOrLoad::newOrloads, 2) << "an empty slot still sets the load value";
  EXPECT_EQ(title->mianaudio->oneShotCount(), 0) << "an empty slot loads without a click";
}

// Slots 0 and 2 are filled and slot 1 is left out, so a caption put on the wrong slot would show.
// Month and day appear without leading zeros.
TEST_F(TitleTest, ASavedSlotShowsItsDateAndLoadsItsScene) {
  SaveSlot(0, "Solar01", 2620, 1, 1);
  SaveSlot(2, "SolarWargame", 2621, 12, 30);
  ASSERT_NE(OpenTitle(), nullptr);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"无限战役\n 星际时间 -2620-1-1", "空",
                                                  "无限战役\n 星际时间 -2621-12-30"}));
  EXPECT_EQ(title->st0, "Solar01");
  // An impossible index, so the 0 found with the request must have been written by the button.
  NewOrLoad::loadindex = -1;
  Press(title->loadGame0Btn);
  ASSERT_EQ(Requested(), std::vector<std::string>{"Solar01"});
  EXPECT_EQ(requests[0].values.loadindex, 0);
  EXPECT_EQ(requests[0].values.newOrloads, 2);
  EXPECT_EQ(requests[0].values.newOrloadsSence, "Solar01");
}

// Caption and loading are judged separately, because they depend on different keys: the scene
// header decides whether the slot loads, and the date decides what it shows. Slot 1 is used
// throughout.
TEST_F(TitleTest, SlotsThatHoldNoPlayableGameShowAsEmptyOrDamagedAndDoNotLoad) {
  struct Case {
    const char* what;
    std::function<void()> write;
    const char* caption;
    bool loads;
  };
  const Case cases[] = {
      {"a scene the game does not have", [] { SaveSlot(1, "Solar02", 2620, 1, 1); }, "空", false},
      {"the title scene itself", [] { SaveSlot(1, "MainUI", 2620, 1, 1); }, "空", false},
      {"a header of the wrong type", [] { eng::Prefs::SetInt("SceneManager1", 7); }, "存档损坏", false},
      {"a date of the wrong type",
       [] {
         // A valid slot is written first and then only its year is replaced by text. The header
         // stays good, so the slot reads as damaged but still loads.
         SaveSlot(1, "Solar01", 2620, 1, 1);
         eng::Prefs::SetString("timeYear_1_Solar01", "2620");
       },
       "存档损坏", true},
      // The date alone labels the slot; the header alone decides whether it loads.
      {"a header without a date", [] { eng::Prefs::SetString("SceneManager1", "Solar01"); }, "空", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // World, store and request list are emptied before each case writes its slot. Keys left from
    // the previous case would change the caption, and old requests would spoil the count.
    eng::World::Clear();
    eng::Prefs::DeleteAll();
    requests.clear();
    c.write();
    ASSERT_NE(OpenTitle(), nullptr);
    EXPECT_EQ(title->loadtxt1->text, c.caption);
    Press(title->loadGame1Btn);
    EXPECT_EQ(Requested().size(), c.loads ? 1u : 0u);
  }
}

// Opening a file that is no database must neither stop the title screen nor block later saves; the
// save at the end has to read back from the same store.
TEST_F(TitleTest, ADamagedStoreFileShowsEmptySlotsAndTakesTheNextSave) {
  const std::filesystem::path dir =
      FreshTempPath("title_store");
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "prefs.sqlite3").string();
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // store opens the file.
  std::ofstream(path) << "not a store at all";
  eng::Prefs::Open(path);
  ASSERT_NE(OpenTitle(), nullptr);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"空", "空", "空"}));
  SaveSlot(0, "Solar01", 2620, 1, 1);
  EXPECT_EQ(eng::Prefs::GetString("SceneManager0"), "Solar01");
  // Moves the store off the file before its directory is deleted.
  eng::Prefs::OpenMemory();
  std::filesystem::remove_all(dir);
}

// Choosing a camp does three things at once: it records camp and ship, lights that camp's picture
// and caption at alpha 1 while the others stay at 0.7, and swaps the camp panel for the agreement.
TEST_F(TitleTest, CampsRecordTheirShipAndLightTheirPicture) {
  ASSERT_NE(OpenTitle(), nullptr);
  Press(title->newGameBtn);
  Settle();
  EXPECT_TRUE(title->choseinterface->isShownOrAppearing());
  EXPECT_FALSE(title->mainUIinterface->isShownOrAppearing());
  // Cleared first, so that the 8 below must come from the camp button.
  NewOrLoad::chooshipId = 0;
  Press(title->choosecamplsit[1]);
  EXPECT_EQ(NewOrLoad::choosecamp, 1);
  EXPECT_EQ(NewOrLoad::chooshipId, 8);
  EXPECT_FLOAT_EQ(title->feichuan1->color.a, 1.0f);
  EXPECT_FLOAT_EQ(title->feichuan1Text->color.a, 1.0f);
  EXPECT_FLOAT_EQ(title->feichuan0->color.a, 0.7f);
  EXPECT_FLOAT_EQ(title->feichuan2Text->color.a, 0.7f);
  EXPECT_TRUE(title->xieyiinterface->isShownOrAppearing());
  EXPECT_FALSE(title->choseinterface->isShownOrAppearing());

  // Back to the camp panel for camp 3: it changes neither the ship nor the pictures.
  title->choseinterface->AppearImmediate();
  Press(title->choosecamplsit[3]);
  EXPECT_EQ(NewOrLoad::choosecamp, 3);
  EXPECT_EQ(NewOrLoad::chooshipId, 8);
  EXPECT_FLOAT_EQ(title->feichuan1->color.a, 1.0f);
  EXPECT_TRUE(title->xieyiinterface->isShownOrAppearing());
}

// The array index is the camp number, so camp 2 must give ship 18. Camp 3 is left out because it
// sets no ship. The title is reopened for each camp, so no earlier choice carries over.
TEST_F(TitleTest, EachCampButtonSetsItsShip) {
  const int ships[] = {2, 8, 18};
  for (int c = 0; c < 3; ++c) {
    eng::World::Clear();
    ASSERT_NE(OpenTitle(), nullptr);
    title->choseinterface->AppearImmediate();
    Press(title->choosecamplsit[c]);
    EXPECT_EQ(NewOrLoad::choosecamp, c);
    EXPECT_EQ(NewOrLoad::chooshipId, ships[c]);
  }
}

// Walks the whole path: new game, camp, agreement, with time between presses for the panels to
// change. The scene name and game type are set as leftovers of an earlier game, and the start must
// replace them: type 1 becomes 0.
TEST_F(TitleTest, AcceptingTheAgreementStartsANewCampaign) {
  ASSERT_NE(OpenTitle(), nullptr);
  NewOrLoad::newOrloadsSence = "Solar01";
  NewOrLoad::gameType = 1;
  Press(title->newGameBtn);
  Settle();
  Press(title->choosecamplsit[0]);
  Settle();
  Press(title->xieyibtn);
  ASSERT_EQ(Requested(), std::vector<std::string>{"Solar01"});
  EXPECT_EQ(requests[0].values.newOrloads, 1);
  EXPECT_EQ(requests[0].values.newOrloadsSence, "");
  EXPECT_EQ(requests[0].values.gameType, 0);
  EXPECT_EQ(requests[0].values.chooshipId, 2);
}

// The war game skips the camp and agreement panels. The leftover load value 2 must become 0, which
// differs from the 1 of a new campaign and the 2 of a load.
TEST_F(TitleTest, TheWarGameLeavesStraightFromTheMainPanel) {
  ASSERT_NE(OpenTitle(), nullptr);
  NewOrLoad::newOrloads = 2;
  Press(title->warGameBtn);
  EXPECT_EQ(title->mianaudio->oneShotCount(), 1) << "one click";
  ASSERT_EQ(Requested(), std::vector<std::string>{"SolarWargame"});
  EXPECT_EQ(requests[0].values.newOrloads, 0);
}

// Delete wipes the whole store and not just the slots: the unrelated setting written here must
// disappear as well. Afterwards the load buttons find nothing, and a new save still works.
TEST_F(TitleTest, DeleteEmptiesEveryCaptionAndTheStoreTakesTheNextSave) {
  SaveSlot(0, "Solar01", 2620, 1, 1);
  SaveSlot(1, "Solar01", 2620, 2, 3);
  eng::Prefs::SetInt("someSetting", 4);
  ASSERT_NE(OpenTitle(), nullptr);
  // Makes sure there was a caption to clear; otherwise the empty captions below would prove
  // nothing.
  ASSERT_NE(Captions()[0], "空");
  Press(title->destroyBtn);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"空", "空", "空"}));
  EXPECT_TRUE(eng::Prefs::Keys().empty());
  Press(title->loadGame0Btn);
  Press(title->loadGame1Btn);
  EXPECT_TRUE(Requested().empty());
  SaveSlot(2, "Solar01", 2620, 1, 2);
  EXPECT_EQ(eng::Prefs::GetInt("timeday_2_Solar01"), 2);
}

TEST_F(TitleTest, EveryStartPutsTheVolumesBackToTheirDefaults) {
  NewOrLoad::musicNum = 0.1f;
  NewOrLoad::uiaudioNum = 0.2f;
  NewOrLoad::yuyinaudioNum = 0.3f;
  ASSERT_NE(OpenTitle(), nullptr);
  EXPECT_FLOAT_EQ(NewOrLoad::musicNum, 0.5f);
  EXPECT_FLOAT_EQ(NewOrLoad::uiaudioNum, 0.6f);
  EXPECT_FLOAT_EQ(NewOrLoad::yuyinaudioNum, 0.7f);
  EXPECT_FLOAT_EQ(title->mianMusic->volume, 0.5f);
  EXPECT_FLOAT_EQ(title->mianaudio->volume, 0.6f);
  EXPECT_FLOAT_EQ(title->yuyinAudioSlider->value(), 0.7f);
}

// Values flow both ways: opening the panel loads the sliders from the current volumes, and while
// it is open a frame copies the sliders back to the statics and the audio sources.
TEST_F(TitleTest, TheSettingsPanelDrivesTheVolumesWhileItIsOpen) {
  ASSERT_NE(OpenTitle(), nullptr);
  title->musicSlider->set_value(0.9f);
  Step();
  EXPECT_FLOAT_EQ(NewOrLoad::musicNum, 0.5f) << "a closed panel's sliders do nothing";
  // The 0.9 set while the panel was closed is overwritten by the current 0.5 here, so a stale
  // slider position cannot reach the volume.
  Press(title->mainsettingBtn);
  EXPECT_FLOAT_EQ(title->musicSlider->value(), 0.5f) << "opening reads the music source";
  EXPECT_FLOAT_EQ(title->uiAudioSlider->value(), 0.6f);
  title->musicSlider->set_value(0.2f);
  title->uiAudioSlider->set_value(0.3f);
  title->yuyinAudioSlider->set_value(0.4f);
  Step();
  EXPECT_FLOAT_EQ(NewOrLoad::musicNum, 0.2f);
  EXPECT_FLOAT_EQ(NewOrLoad::uiaudioNum, 0.3f);
  EXPECT_FLOAT_EQ(NewOrLoad::yuyinaudioNum, 0.4f);
  EXPECT_FLOAT_EQ(title->mianMusic->volume, 0.2f);
  EXPECT_FLOAT_EQ(title->mianaudio->volume, 0.3f);

  Settle();
  // The toggles run opposite to their numbers: toggle 1 writes 0 and toggle 0 writes 1. Starting
  // from 1 makes both changes visible.
  NewOrLoad::nanmenerRuqin = 1;
  title->toggleNanmaner1->set_isOn(true);
  EXPECT_EQ(NewOrLoad::nanmenerRuqin, 0);
  title->toggleNanmaner0->set_isOn(true);
  EXPECT_EQ(NewOrLoad::nanmenerRuqin, 1);

  // A new campaign closes it.
  Press(title->newGameBtn);
  Settle();
  EXPECT_FALSE(title->mainsettinginterface->gameObject()->activeSelf());
}

// The resolution toggles follow the platform flag, which has to be set before the title opens. The
// other toggle stays usable in both passes, so the panel is not simply disabled as a whole.
TEST_F(TitleTest, OnAPhoneTheResolutionTogglesCannotBeUsed) {
  for (int phone : {0, 1}) {
    eng::World::Clear();
    NewOrLoad::phoneOrPc = phone;
    ASSERT_NE(OpenTitle(), nullptr);
    EXPECT_EQ(title->toggleResol1->interactable, phone == 0);
    EXPECT_EQ(title->toggleResol3->interactable, phone == 0);
    EXPECT_TRUE(title->toggleNanmaner0->interactable);
  }
}

// The first three presses leave the id at 0; from the fourth on, the id equals the number of
// presses, so a fifth gives 5.
TEST_F(TitleTest, TheFourthF2PressSetsTheShipId) {
  ASSERT_NE(OpenTitle(), nullptr);
  NewOrLoad::chooshipId = 0;
  auto f2 = [] {
    // Key down and key up go into separate frames, so that each call counts as one complete press.
    Step([] { eng::Input::SimulateKeyDown(eng::KeyCode::F2); });
    Step([] { eng::Input::SimulateKeyUp(eng::KeyCode::F2); });
  };
  for (int i = 0; i < 3; ++i) f2();
  EXPECT_EQ(NewOrLoad::chooshipId, 0);
  f2();
  EXPECT_EQ(NewOrLoad::chooshipId, 4);
  f2();
  EXPECT_EQ(NewOrLoad::chooshipId, 5);
}

// The slot is filled so that a change to its caption would show. One sound is expected, the click
// itself.
TEST_F(TitleTest, QuitClicksAndQuitsLeavingTheCaptionsAlone) {
  SaveSlot(1, "Solar01", 2620, 1, 1);
  ASSERT_NE(OpenTitle(), nullptr);
  const auto before = Captions();
  Press(title->quitgameBtn);
  EXPECT_TRUE(eng::Application::quitRequested());
  EXPECT_EQ(Captions(), before);
  EXPECT_EQ(title->mianaudio->oneShotCount(), 1);
}

// The pointer over a camp button: its picture lights, the hover sound plays; leaving dims it.
TEST_F(TitleTest, HoveringACampButtonLightsItsPicture) {
  ASSERT_NE(OpenTitle(), nullptr);
  Press(title->newGameBtn);
  Settle();
  // Counted after the new-game click, so the one extra sound below belongs to the hover.
  const int clicks = title->mianaudio->oneShotCount();
  eng::Button* camp1 = title->choosecamplsit[1].get();
  ASSERT_NE(camp1->GetComponent<ButtonMouseState>(), nullptr);
  const eng::Vector2 over = camp1->GetComponent<eng::RectTransform>()->worldRect().center();
  Step([&] { eng::Input::SimulateMouseMove(over); });
  Step();
  EXPECT_FLOAT_EQ(title->feichuan1->color.a, 1.0f);
  EXPECT_FLOAT_EQ(title->feichuan0->color.a, 0.7f);
  EXPECT_EQ(title->mianaudio->oneShotCount(), clicks + 1);
  Step([&] { eng::Input::SimulateMouseMove({10, 10}); });
  Step();
  EXPECT_FLOAT_EQ(title->feichuan1->color.a, 0.7f);
}

// Two scales are checked with the pointer held over the button: 1.2 while hovering and 0.9 while
// pressed, so the press wins over the hover. The settling frames let the scaling finish.
TEST_F(TitleTest, TheBigButtonsGrowUnderThePointer) {
  ASSERT_NE(OpenTitle(), nullptr);
  Settle();
  MianButton* button = title->warGameBtn.get();
  const eng::Vector2 over = button->GetComponent<eng::RectTransform>()->worldRect().center();
  Step([&] { eng::Input::SimulateMouseMove(over); });
  Settle(20);
  EXPECT_NEAR(button->transform()->localScale().x, 1.2f, 1e-3f);
  Step([&] { eng::Input::SimulateMouseButtonDown(0); });
  Settle(10);
  EXPECT_NEAR(button->transform()->localScale().x, 0.9f, 1e-3f);
}

}  // namespace
