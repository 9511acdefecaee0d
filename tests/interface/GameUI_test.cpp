// The interface root's hologram switch, screen fade and phone text rule, and the self-managing
// display objects: floating messages, arrival banners, tip entries and world labels.
#include <gtest/gtest.h>

#include "core/NewOrLoad.h"
#include "core/PreFabManeger.h"
#include "core/Singleton.h"
#include "core/UIManager.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Resources.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/AnimatedPanel.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "interface/GameUI.h"
#include "interface/MuenUI.h"
#include "interface/PlayerUI.h"
#include "interface/PlayerinfosoltUI.h"
#include "interface/ShipPosUI.h"
#include "interface/TipsTxt.h"
#include "interface/UIdestroy.h"
#include "support/EngineFixture.h"
#include "world/CamRig.h"

namespace {

using eng::GameObject;

// Shared ground for the interface tests: project settings loaded, tweens installed and emptied,
// the phone flag off and a bare Canvas for objects to hang under. A test builds the component it
// needs, wires its public fields by hand, steps frames with Seconds or Frames and then reads the
// fields back.
class InterfaceTest : public eng::test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    eng::Resources::SetContentRoot("");
    eng::Assets::LoadProjectSettings();
    eng::Tweens::Install();
    eng::Tweens::Clear();
    NewOrLoad::phoneOrPc = 0;
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<eng::Canvas>();
  }
  // The phone flag is a static, so a test that sets it would otherwise pass it on to the next one.
  // Tweens are cleared before the base teardown runs.
  void TearDown() override {
    eng::Tweens::Clear();
    NewOrLoad::phoneOrPc = 0;
    EngineFixture::TearDown();
  }
  // Assumes 60 frames a second. Adding a half rounds to the nearest frame, so a product that lands
  // just under a whole number does not lose one: 7.9 s is 474 frames and 1.05 s is 63.
  static void Seconds(float s) { Frames((int)(s * 60 + 0.5f)); }
  // An emptied Ref and an object marked as destroyed both count as gone, so the check holds on
  // either side of the actual removal.
  static bool Gone(const eng::Ref<GameObject>& g) { return !g || g->isDestroyed(); }
  GameObject* canvas = nullptr;
};

TEST_F(InterfaceTest, FloatingMessagesHoldEightSecondsFadeEightAndGo) {
  std::vector<eng::Ref<GameObject>> made;
  for (const char* text : {"一", "二", "三"}) {
    GameObject* ob = eng::Resources::Instantiate("UI/warinfoText", canvas->transform());
    ASSERT_NE(ob, nullptr);
    ob->GetComponent<UIdestroy>()->destroyText->text = text;
    made.push_back(ob);
  }
  Seconds(7.9f);
  for (auto& ob : made) {
    auto* m = ob->GetComponent<UIdestroy>();
    EXPECT_FLOAT_EQ(m->destroyText->color.a, 1);
    EXPECT_EQ(m->destroyText->fontSize, 26);
    EXPECT_FLOAT_EQ(m->destroyText->rectTransform()->sizeDelta.x, 400);
  }
  Seconds(4.1f);  // 12 s: fading, text and background together
  for (auto& ob : made) {
    auto* m = ob->GetComponent<UIdestroy>();
    EXPECT_GT(m->destroyText->color.a, 0);
    EXPECT_LT(m->destroyText->color.a, 1);
    EXPECT_LT(m->dimage->color.a, 0.85f);
  }
  Seconds(4.1f);
  for (auto& ob : made) EXPECT_TRUE(Gone(ob));
}

// Follows one fade through its stages: dark by 2.05 s, still dark at 3.95 s, clear by 6.15 s. The
// image object starts inactive, so both its activation at the start and its deactivation at the
// end can be seen.
TEST_F(InterfaceTest, TheScreenFadeDarkensHoldsAndClears) {
  GameObject* root = GameObject::Create("GameUI");
  auto* ui = root->AddComponent<GameUI>();
  GameObject* fade = GameObject::Create("Fade");
  fade->transform()->SetParent(canvas->transform(), false);
  auto* image = fade->AddComponent<eng::Image>();
  image->color = eng::Color(0, 0, 0, 0);
  fade->SetActive(false);
  ui->fadeImage = image;
  ui->FadeSecen();
  EXPECT_TRUE(fade->activeSelf());
  Seconds(1);
  // 0.125 is 0.5 cubed: halfway through a two-second darkening on a cubic ease-in. A linear fade
  // would read 0.5 here.
  EXPECT_NEAR(image->color.a, 0.125f, 0.01f);
  Seconds(1.05f);
  EXPECT_NEAR(image->color.a, 1, 1e-4f);
  Seconds(1.9f);  // 3.95 s
  EXPECT_NEAR(image->color.a, 1, 1e-4f);
  Seconds(2.2f);
  EXPECT_NEAR(image->color.a, 0, 1e-4f);
  EXPECT_FALSE(fade->activeSelf());
}

// The test gives GameUI its PlayerUI but no camera, so Openmap has to reach the main camera
// itself. The mask, the flag and the label must change together.
TEST_F(InterfaceTest, TheHologramSwitchSetsTheMaskAndTheLabel) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  auto* camera = cam->AddComponent<eng::Camera>();
  cam->AddComponent<CamRig>();
  GameObject* root = GameObject::Create("GameUI");
  auto* ui = root->AddComponent<GameUI>();
  auto* hud = root->AddComponent<PlayerUI>();
  GameObject* label = GameObject::Create("label");
  hud->lookquanxiTxt = label;
  ui->playerUI = hud;
  ui->Openmap(false);  // off when it was never on still restores the flight mask
  EXPECT_EQ(camera->cullingMask, CamRig::kFlightMask);
  EXPECT_FALSE(label->activeSelf());
  // Switching on twice must leave the same state as switching on once; a handler that flipped the
  // flag would end the second pass switched off.
  for (int i = 0; i < 2; ++i) {
    ui->Openmap(true);
    EXPECT_EQ(camera->cullingMask, CamRig::kHologramMask);
    EXPECT_TRUE(ui->islookquanxi);
    EXPECT_TRUE(label->activeSelf());
  }
  ui->Openmap(false);
  EXPECT_EQ(camera->cullingMask, CamRig::kFlightMask);
  EXPECT_FALSE(ui->islookquanxi);
}

// The same label is tried in PC mode and in phone mode, expecting 20 and 24. The text is tagged
// and sized before GameUI exists, so it is there when GameUI first runs.
TEST_F(InterfaceTest, OnAPhoneEveryTxtTextGrowsByFourOnce) {
  for (int phone : {0, 1}) {
    // Removes the label and GameUI of the previous pass, which would otherwise still be in the
    // world under the new flag.
    eng::World::Clear();
    NewOrLoad::phoneOrPc = phone;
    GameObject* t = GameObject::Create("label");
    t->tag = "TXT";
    auto* text = t->AddComponent<eng::Text>();
    text->fontSize = 20;
    GameObject::Create("GameUI")->AddComponent<GameUI>();
    // Several frames are run to show that the growth happens once: adding 4 in each of the three
    // would give 32 instead of 24.
    Frames(3);
    EXPECT_EQ(text->fontSize, phone ? 24 : 20) << phone;
  }
}

// Alpha 0.45 after 1.5 s means 0.3 a second, so full strength comes after about 3.3 s. The later
// samples fall at 3.5 s in the hold, at 6.5 s in the fade-out and at 9 s, past the total of about
// 8.7 s.
TEST_F(InterfaceTest, ABannerFadesInHoldsFadesOutWithOneAlpha) {
  GameObject* ob = eng::Resources::Instantiate("UI/ShipPosUI", canvas->transform());
  ASSERT_NE(ob, nullptr);
  auto* banner = ob->GetComponent<ShipPosUI>();
  // The banner destroys itself, so the end is checked through a Ref; the raw pointers must not be
  // used after that.
  eng::Ref<GameObject> ref(ob);
  Seconds(1.5f);
  EXPECT_NEAR(banner->shipPosUIColor, 0.45f, 0.02f);
  EXPECT_FLOAT_EQ(banner->shipPosUITxt->color.a, banner->shipPosUIimg->color.a);
  Seconds(2);  // 3.5 s: fully shown, holding
  EXPECT_TRUE(banner->isShipPosUI);
  // Exactly 1 shows that the value is clamped: 0.3 × 3.5 would be 1.05.
  EXPECT_FLOAT_EQ(banner->shipPosUIColor, 1);
  Seconds(3);
  EXPECT_LT(banner->shipPosUIColor, 1);
  EXPECT_FLOAT_EQ(banner->shipPosUITxt->color.a, banner->shipPosUIimg->color.a);
  Seconds(2.5f);  // about 3.3 + 2 + 3.3 s in all
  EXPECT_TRUE(Gone(ref));
}

// Banners and tips follow different rules: a second banner request is dropped while the first one
// lives, whereas tips stack up as separate rows, each with its own close button and lifetime.
TEST_F(InterfaceTest, OneBannerAtATimeAndTipEntriesLiveEightSeconds) {
  PreFabManeger* pf = GameObject::Create("Managers")->AddComponent<PreFabManeger>();
  // The prefabs reach the HUD through this global alone. It is cleared at the end of the test
  // because it outlives the test's world.
  Singleton::preFabManeger = pf;
  pf->shipPosUiPrefab = eng::Resources::Load("UI/ShipPosUI");
  pf->playerTipsPrefab = eng::Resources::Load("UI/PlayerTips");
  GameObject* hudOb = GameObject::Create("PlayerUI");
  hudOb->transform()->SetParent(canvas->transform(), false);
  auto* hud = hudOb->AddComponent<PlayerUI>();
  GameObject* tips = GameObject::Create("tips");
  tips->transform()->SetParent(hudOb->transform(), false);
  hud->playerUItipsOB = tips->transform();
  hud->PlayerEnterSlorTipsUI("欢迎来到：站", eng::Color::white());
  hud->PlayerEnterSlorTipsUI("进入禁地：站", eng::Color::red());
  ASSERT_NE(hud->shipPosUI.get(), nullptr);
  EXPECT_EQ(hud->shipPosUI->shipPosUITxt->text, "欢迎来到：站");
  EXPECT_EQ(hudOb->GetComponentsInChildren<ShipPosUI>().size(), 1u);

  hud->AismallWarEventTips(nullptr, "第 1 次追击", eng::Color::yellow());
  hud->AismallWarEventTips(nullptr, "任务更新", eng::Color::green());
  auto rows = tips->GetComponentsInChildren<PlayerinfosoltUI>();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->playertipsInfotxt->text, "第 1 次追击");
  // Refs are taken before anything closes, because the row pointers are no use once their objects
  // are destroyed.
  eng::Ref<GameObject> closed(rows[1]->gameObject()), timed(rows[0]->gameObject());
  Frames(1);
  rows[1]->playertipsInfocloseBtn->Press();
  Frames(1);
  EXPECT_TRUE(Gone(closed));
  // With the two single frames before it this makes 470 frames, about 7.83 s; the next 18 bring it
  // to about 8.13 s, so the two checks bracket the eight-second limit.
  Seconds(7.8f);
  EXPECT_FALSE(Gone(timed));
  Seconds(0.3f);
  EXPECT_TRUE(Gone(timed));
  Singleton::preFabManeger = nullptr;
}

// Wires the chain the button depends on: the UIManager singleton, its GameUI, that GameUI's MuenUI
// and finally the animated panel. The panel starts hidden, and half a second is allowed for it to
// reach Shown rather than merely appearing.
TEST_F(InterfaceTest, TheMenuButtonShowsTheInGameMenu) {
  UIManager* ui = GameObject::Create("UIManager")->AddComponent<UIManager>();
  Singleton::uIManager = ui;
  GameObject* panelOb = GameObject::Create("menu");
  panelOb->transform()->SetParent(canvas->transform(), false);
  auto* panel = panelOb->AddComponent<eng::AnimatedPanel>();
  panel->startShown = false;
  GameObject* menuOb = GameObject::Create("MuenCanvas");
  menuOb->SetActive(false);  // only its panel matters here
  auto* menu = menuOb->AddComponent<MuenUI>();
  menu->muenUIInterface = panel;
  GameObject* root = GameObject::Create("GameUI");
  ui->gameUI = root->AddComponent<GameUI>();
  ui->gameUI->muenUI = menu;
  auto* hud = root->AddComponent<PlayerUI>();
  ui->gameUI->playerUI = hud;
  Frames(1);
  EXPECT_FALSE(panelOb->activeSelf());
  hud->OnclickMenu();
  Frames(30);
  EXPECT_TRUE(panelOb->activeSelf());
  EXPECT_EQ(panel->state(), eng::PanelState::Shown);
  Singleton::uIManager = nullptr;
}

// A point behind the camera can still project to a screen position, mirrored, so the label has to
// stop following there.
TEST_F(InterfaceTest, AWorldLabelFreezesWhileItsTargetIsBehindTheCamera) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<eng::Camera>();
  GameObject* target = GameObject::Create("target");
  target->transform()->set_position({0, 0, 50});
  GameObject* ob = eng::Resources::Instantiate("UI/TipsTxt", canvas->transform());
  auto* label = ob->GetComponent<TipsTxt>();
  label->targetUIobtran = target->transform();
  Frames(2);
  const eng::Vector3 inFront = ob->transform()->localPosition();
  EXPECT_NEAR(inFront.y, 100, 1);  // centred target, 100 up
  // The target moves sideways as well as behind, so a label that went on projecting would land
  // somewhere else. The exact comparison shows that its position was not touched.
  target->transform()->set_position({30, 0, -50});
  Frames(2);
  EXPECT_EQ(ob->transform()->localPosition(), inFront);
}

}  // namespace
