// Widgets set from a template file: the field names content uses, enum names, colours, references
// (a toggle's group, a button's bound call) and a click reaching the method named in the file.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/ui/AnimatedPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "support/TempDir.h"
#include "ui_fixture.h"

namespace eng::test {

// Receives the calls that the template binds by name. It sits on the template's root and counts
// what arrives, which shows both that a method was found and which copy of the menu it was called
// on.
class MenuLogic : public MonoBehaviour {
  ENG_COMPONENT(MenuLogic)
 public:
  int oks = 0;
  std::vector<bool> sounds;
  void OnclickOk() { ++oks; }
  void OnclickSound(bool on) { sounds.push_back(on); }
};
// The strings registered here are what the template's "method" entries are matched against, so
// renaming one means changing both places.
ENG_REGISTER(MenuLogic, MonoBehaviour) {
  t.method("OnclickOk", &MenuLogic::OnclickOk).method("OnclickSound", &MenuLogic::OnclickSound);
}

namespace {

// The bound calls must land on the root, which carries MenuLogic, while the toggle finds its group
// through the child path "panel". Colours appear in two forms, a hex string on the image and an
// array with alpha on the label. Anchors and pivot at zero make anchoredPosition the offset of a
// widget's lower corner from its parent's, which keeps the expected rectangles easy to work out.
const char* kPanel = R"({
  "name": "menu",
  "components": [
    {"type": "RectTransform"},
    {"type": "Canvas", "fields": {"sortingOrder": 3}},
    {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080]}},
    {"type": "MenuLogic"}
  ],
  "children": [
    {"name": "panel", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
      {"type": "AnimatedPanel", "fields": {"startShown": true, "appearTime": 0.3}},
      {"type": "ToggleGroup", "fields": {"allowSwitchOff": false}}
    ], "children": [
      {"name": "ok", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                             "sizeDelta": [200, 80], "anchoredPosition": [100, 100]}},
        {"type": "Image", "fields": {"color": "#2040FF", "type": "Filled", "fillMethod": "Horizontal", "fillAmount": 0.5}},
        {"type": "Button", "fields": {"interactable": true,
                                      "onClick": {"calls": [{"target": {"ref": ""}, "method": "OnclickOk"}]}}}
      ], "children": [
        {"name": "label", "components": [
          {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
          {"type": "Text", "fields": {"text": "确定<color=#29FF00>!</color>", "fontSize": 26, "alignment": "MiddleCenter",
                                      "color": [1, 1, 1, 0.5], "raycastTarget": false, "lineSpacing": 1.2}}
        ]}
      ]},
      {"name": "sound", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                             "sizeDelta": [50, 50], "anchoredPosition": [400, 100]}},
        {"type": "Image"},
        {"type": "Toggle", "fields": {"isOn": false, "group": {"ref": "panel"},
                                      "onValueChanged": {"calls": [{"target": {"ref": ""}, "method": "OnclickSound"}]}}}
      ]},
      {"name": "volume", "components": [
        {"type": "RectTransform"},
        {"type": "Slider", "fields": {"minValue": 0, "maxValue": 10, "wholeNumbers": true, "value": 7, "interactable": false}}
      ]}
    ]}
  ]
})";

// Gives each test its own content folder on disk holding the template, and points Resources at it
// for as long as the test runs.
class ContentWidgets : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    dir_ = std::make_unique<TempDir>("ui-content");
    root_ = dir_->path();
    // Resources finds "UI/menu" as resources/UI/menu.json below the content root, so the folders
    // and the extension have to match that layout.
    std::filesystem::create_directories(root_ + "/content/resources/UI");
    // The temporary stream is closed at the end of this statement, so the file is fully written
    // before anything loads it.
    std::ofstream(root_ + "/content/resources/UI/menu.json", std::ios::binary) << kPanel;
    Resources::SetContentRoot(root_ + "/content");
  }
  void TearDown() override {
    // The base class is torn down while the content folder still exists. The root is then reset
    // before the folder is deleted, so Resources is not left pointing at a removed directory.
    UiTest::TearDown();
    Resources::SetContentRoot("");
    dir_.reset();
  }
  std::unique_ptr<TempDir> dir_;
  std::string root_;
};

TEST_F(ContentWidgets, ATemplateSetsEveryWidgetField) {
  // Half of the template's 1920 x 1080 reference in both directions, hence the scale factor of 0.5
  // below.
  Screen::SetSize(960, 540);
  GameObject* menu = Resources::Instantiate("UI/menu");
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->GetComponent<Canvas>()->sortingOrder, 3);
  EXPECT_FLOAT_EQ(menu->GetComponent<Canvas>()->scaleFactor(), 0.5f);

  Transform* panel = menu->transform()->Find("panel");
  ASSERT_TRUE(panel);
  // The file sets startShown, so the panel is Shown without any call to Appear.
  EXPECT_EQ(panel->GetComponent<AnimatedPanel>()->state(), PanelState::Shown);

  auto* img = panel->Find("ok")->GetComponent<Image>();
  EXPECT_EQ(img->type, ImageType::Filled);
  EXPECT_EQ(img->fillMethod, FillMethod::Horizontal);
  EXPECT_FLOAT_EQ(img->fillAmount, 0.5f);
  // The last two hex digits of #2040FF are FF, which is full blue.
  EXPECT_NEAR(img->color.b, 1.0f, 1e-3f);
  Rect r = img->rectTransform()->worldRect();  // reference pixels at half scale
  // The file's offset of 100 and width of 200 are halved by the canvas scale to 50 and 100.
  EXPECT_NEAR(r.x, 50, 1e-3f);
  EXPECT_NEAR(r.width, 100, 1e-3f);

  auto* label = panel->Find("ok/label")->GetComponent<Text>();
  EXPECT_EQ(label->text, "确定<color=#29FF00>!</color>");
  EXPECT_EQ(label->fontSize, 26);
  EXPECT_EQ(label->alignment, TextAnchor::MiddleCenter);
  EXPECT_FALSE(label->raycastTarget);
  // The fourth element of the colour array is the alpha.
  EXPECT_FLOAT_EQ(label->color.a, 0.5f);
  EXPECT_FLOAT_EQ(label->lineSpacing, 1.2f);

  auto* toggle = panel->Find("sound")->GetComponent<Toggle>();
  EXPECT_EQ(toggle->group(), panel->GetComponent<ToggleGroup>());

  auto* slider = panel->Find("volume")->GetComponent<Slider>();
  EXPECT_FLOAT_EQ(slider->maxValue(), 10);
  EXPECT_TRUE(slider->wholeNumbers());
  EXPECT_FLOAT_EQ(slider->value(), 7);
  EXPECT_FALSE(slider->interactable);
}

TEST_F(ContentWidgets, CallsBoundInTheFileReachTheirMethods) {
  Screen::SetSize(960, 540);
  GameObject* menu = Resources::Instantiate("UI/menu");
  ASSERT_TRUE(menu);
  auto* logic = menu->GetComponent<MenuLogic>();
  // The group starts its only toggle, which fires through the bound call.
  Step();
  // The file has the toggle off, but its group does not allow that, so the first frame turns it
  // on. The single true also shows that the event's bool argument reaches the method named in the
  // file.
  EXPECT_EQ(logic->sounds, (std::vector<bool>{true}));
  Click({100, 70});  // the button's screen rectangle is (50, 50) .. (150, 90)
  EXPECT_EQ(logic->oks, 1);

  // A second copy binds to its own root, not the first.
  GameObject* again = Resources::Instantiate("UI/menu");
  // Pressed directly because both copies cover the same part of the screen, where a click would
  // reach just one of them.
  again->transform()->Find("panel/ok")->GetComponent<Button>()->Press();
  EXPECT_EQ(again->GetComponent<MenuLogic>()->oks, 1);
  EXPECT_EQ(logic->oks, 1);
}

}  // namespace
}  // namespace eng::test
