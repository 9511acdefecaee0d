// Draws a panel in a real window (Xvfb under ./test, SDL's offscreen driver without a display) and
// checks the picture: the widgets show in their colours, Chinese text has real glyphs (no
// replacement boxes) and rich-text colours come out red and green. Skipped, saying why, when no GL
// context can be made.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/AnimatedPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIFonts.h"
#include "engine/ui/UIRenderer.h"
#include "support/Screenshots.h"
#include "ui_fixture.h"

namespace eng::test {
namespace {

// Builds scenes in a real window, runs a few frames and checks the result. The first test lays out
// widgets, text, textures, a camera thumbnail and a mask, saves a picture and samples it at places
// worked out from the layout. Ink and Mask turn a rectangle of that picture into coloured pixels
// or a yes/no pattern, and MaskDistance compares two patterns to tell real glyphs from the
// replacement character. The second test runs the same scene again after a scale change and in a
// new window. The window has to start before the scene is built.
const Color kBackground{0.15f, 0.15f, 0.2f, 1};

// Pixels in a rectangle that differ from the panel's background: ink.
std::vector<Color> Ink(const Picture& p, const Rect& r) {
  // The threshold leaves out faint pixels at glyph edges, which are mostly background and would
  // blur the colour counts.
  std::vector<Color> out;
  for (int y = (int)r.yMin(); y < (int)r.yMax(); ++y)
    for (int x = (int)r.xMin(); x < (int)r.xMax(); ++x)
      if (Difference(p.AtScreen(x, y), kBackground) > 0.45f) out.push_back(p.AtScreen(x, y));
  return out;
}

std::vector<bool> Mask(const Picture& p, const Rect& r) {
  // Pixels are stored row by row from the bottom, so masks of equally large rectangles can be
  // compared index by index.
  std::vector<bool> m;
  for (int y = (int)r.yMin(); y < (int)r.yMax(); ++y)
    for (int x = (int)r.xMin(); x < (int)r.xMax(); ++x) m.push_back(Difference(p.AtScreen(x, y), kBackground) > 0.45f);
  return m;
}

// 0 for identical masks, 1 for masks with no ink in common.
float MaskDistance(const std::vector<bool>& a, const std::vector<bool>& b) {
  // Differing pixels are divided by those inked in either mask, so the empty area of a cell does
  // not water down the result. Two masks of 10 pixels sharing 5 give 10 / 15, about 0.67. b must
  // be at least as long as a.
  int differ = 0, either = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    differ += a[i] != b[i];
    either += a[i] || b[i];
  }
  // Two empty masks count as identical, which also avoids dividing by zero.
  return either ? (float)differ / either : 0;
}

class UiScreenshot : public UiTest {
 protected:
  void TearDown() override {
    // The interface goes first and the platform last, so the window is still there while the
    // renderer and the scene are taken down. This also runs after a skipped test.
    UIRenderer::Shutdown();
    UiTest::TearDown();
    Platform::Shutdown();
  }
  Image* Box(GameObject* parent, const char* name, Rect r, Color c) {
    // Positions are relative to the parent's bottom-left corner, in canvas units.
    Image* img = MakeImage(parent, name, r.position(), r.size());
    img->color = c;
    return img;
  }
  Text* Label(GameObject* parent, const char* name, Rect r, const std::string& text, TextAnchor a) {
    auto* t = MakeRect(parent, name, r.position(), r.size())->AddComponent<Text>();
    t->text = text;
    t->fontSize = 32;
    t->color = Color::white();
    t->alignment = a;
    t->raycastTarget = false;
    return t;
  }
};

TEST_F(UiScreenshot, APanelWithWidgetsAndChineseText) {
  const std::string path = (std::filesystem::current_path() / "ui_screenshot.png").string();
  // A picture left by an earlier run would otherwise satisfy the check that one was saved.
  std::filesystem::remove(path);
  PlatformOptions o;
  o.width = 960;
  o.height = 540;
  o.screenshot = path;
  o.frames = 3;
  o.title = "interface screenshot test";
  // This may leave the test at once, so it comes before any object is made.
  ENG_START_WINDOW_OR_SKIP(o);

  GameObject* camObj = GameObject::Create("Main Camera");
  camObj->tag = "MainCamera";
  auto* cam = camObj->AddComponent<Camera>();
  cam->clearFlags = CameraClearFlags::SolidColor;
  // Black differs from the panel's colour, so the background check fails if the panel is not
  // drawn.
  cam->backgroundColor = {0, 0, 0, 1};

  GameObject* canvas = MakeCanvas();
  // Its corner is at (20, 20), so everything placed in the panel appears 20 further right and up
  // in the picture.
  Image* panelBg = Box(canvas, "panel", {20, 20, 920, 500}, kBackground);
  GameObject* panel = panelBg->gameObject();
  // Shown at once, so the few frames of the run do not catch the panel half way through appearing.
  panel->AddComponent<AnimatedPanel>()->AppearImmediate();

  Image* buttonImg = Box(panel, "ok", {20, 400, 200, 70}, {0.1f, 0.3f, 0.9f, 1});
  buttonImg->gameObject()->AddComponent<Button>();
  Label(buttonImg->gameObject(), "ok label", {0, 0, 200, 70}, "确定", TextAnchor::MiddleCenter);

  auto* group = panel->AddComponent<ToggleGroup>();
  Toggle* toggles[2];
  for (int i = 0; i < 2; ++i) {
    // On screen the boxes start at x 280 and 360 and y 430. The checkmarks are 10 further in, at
    // (290, 440) and (370, 440), which is where the picture is sampled.
    Image* bg = Box(panel, i ? "off toggle" : "on toggle", {260.0f + 80 * i, 410, 50, 50}, {0.5f, 0.5f, 0.5f, 1});
    Image* check = Box(bg->gameObject(), "check", {10, 10, 30, 30}, {0, 0.8f, 0, 1});
    toggles[i] = bg->gameObject()->AddComponent<Toggle>();
    toggles[i]->graphic = Ref<Graphic>(check);
    toggles[i]->SetIsOnWithoutNotify(i == 0);
    // Each toggle has its state before it joins, so the group never holds two that are on.
    toggles[i]->set_group(group);
  }

  Image* track = Box(panel, "volume", {440, 420, 400, 30}, {0.3f, 0.3f, 0.3f, 1});
  auto* slider = track->gameObject()->AddComponent<Slider>();
  GameObject* area = MakeRect(track->gameObject(), "Fill Area", {0, 0}, {400, 30});
  // With no size of its own, the fill gets its whole extent from its anchors.
  Image* fill = Box(area, "Fill", {0, 0, 0, 0}, {1, 0.5f, 0, 1});
  fill->rectTransform()->anchorMax = {0, 1};
  slider->fillRect = Ref<RectTransform>(fill->rectTransform());
  // Set once the fill is known. 0.6 of 400 is 240, so the fill runs from x 460 to 700; the samples
  // at 480 and 820 lie on either side of its end.
  slider->set_value(0.6f);

  Label(panel, "plain", {20, 310, 400, 50}, "星际时间帧", TextAnchor::MiddleLeft);
  Label(panel, "red", {20, 240, 400, 50}, "<color=#FF0000>遭遇敌方旗舰</color>", TextAnchor::MiddleLeft);
  Label(panel, "green", {440, 240, 400, 50}, "<color=#00FF00>俘虏敌舰</color>", TextAnchor::MiddleLeft);
  Label(panel, "mixed", {440, 310, 400, 50}, "获得<color=#FF0000>红</color>和<color=#00FF00>绿</color>",
        TextAnchor::MiddleLeft);

  // One character per cell, ending with the replacement character and one the font cannot have.
  const std::string chars = "确定星际时间帧遭遇敌方旗舰俘虏获得ͷϟ\xEF\xBF\xBD\xEE\x80\x80";
  std::vector<Rect> cells;
  for (size_t i = 0; i < chars.size();) {
    size_t start = i;
    // DecodeUtf8 moves i past one character, so the bytes from start to i are exactly that
    // character.
    DecodeUtf8(chars, i);
    // Cells are children of the canvas and not of the panel, so the same rectangle serves for
    // layout and for reading the picture. They lie between the pictures, which end at y 120, and
    // the coloured labels, which start at 260.
    Rect cell{30.0f + 40 * cells.size(), 130, 40, 44};
    Label(canvas, "cell", cell, chars.substr(start, i - start), TextAnchor::MiddleCenter);
    cells.push_back(cell);
  }

  // Textures: bottom row red, top row blue, drawn the way up they are; a sprite of the top row only;
  // a radial fill of a quarter from the top, clockwise; a horizontal fill of half from the left.
  auto tex = std::make_shared<Texture2D>(2, 2);
  // Without blending, each texel stays a flat block of 40 × 40 pixels and the samples meet pure
  // colours.
  tex->filterMode = FilterMode::Point;
  for (int x = 0; x < 2; ++x) {
    tex->SetPixel(x, 0, Color::red());
    tex->SetPixel(x, 1, Color::blue());
  }
  tex->Apply();
  MakeRect(panel, "raw", {20, 20}, {80, 80})->AddComponent<RawImage>()->texture = tex;
  Image* top = Box(panel, "sprite", {120, 20, 80, 80}, Color::white());
  // Texels from row 1 up, two wide and one high: the blue row. The image is white, so the
  // texture's colours are not tinted.
  top->sprite = Sprite::Create(tex, SpriteRect{0, 1, 2, 1}, {0.5f, 0.5f});
  Image* radial = Box(panel, "radial", {220, 20, 80, 80}, Color::white());
  radial->type = ImageType::Filled;
  radial->fillMethod = FillMethod::Radial360;
  radial->fillOrigin = 2;
  // The image covers (240, 40) to (320, 120), so the filled quarter is the one above and right of
  // (280, 80).
  radial->fillAmount = 0.25f;
  Image* half = Box(panel, "half", {320, 20, 80, 80}, Color::white());
  half->type = ImageType::Filled;
  half->fillMethod = FillMethod::Horizontal;
  // The image starts at x 340 and the fill ends at 380, between the samples at 350 and 400.
  half->fillAmount = 0.5f;

  // A live thumbnail: a camera that sees only a red cube far away draws into a texture on a raw image.
  auto target = std::make_shared<RenderTexture>(64, 64);
  GameObject* cube = GameObject::Create("thumb subject");
  // The layer keeps the two views apart: the thumbnail's camera draws only layer 8, and the main
  // camera draws everything else.
  cube->layer = 8;
  cube->transform()->set_position({100, 0, 0});
  cube->AddComponent<MeshFilter>()->sharedMesh = Mesh::Find("Cube");
  // An unlit material shows its plain red although the scene has no light.
  auto redMaterial = std::make_shared<Material>("Unlit/Color");
  redMaterial->set_color(Color::red());
  cube->AddComponent<MeshRenderer>()->set_sharedMaterial(redMaterial);
  GameObject* thumbObj = GameObject::Create("thumb camera");
  thumbObj->transform()->set_position({100, 0, -3});
  auto* thumb = thumbObj->AddComponent<Camera>();
  thumb->cullingMask = 1 << 8;
  thumb->clearFlags = CameraClearFlags::SolidColor;
  thumb->backgroundColor = {0.1f, 0.2f, 0.9f, 1};
  // The camera and the raw image share one texture, so what the camera draws is what the panel
  // shows.
  thumb->targetTexture = target;
  cam->cullingMask = ~(1 << 8);
  MakeRect(panel, "thumbnail", {620, 20}, {80, 80})->AddComponent<RawImage>()->texture = target;

  // A mask cuts off what reaches out of its frame.
  GameObject* frame = MakeRect(panel, "frame", {500, 20}, {100, 60});
  frame->AddComponent<RectMask2D>();
  // The box is 80 high in a frame of 60: on screen it would reach y 120 but must stop at 100, so
  // the sample at 105 shows background.
  Box(frame, "overflow", {0, 0, 100, 80}, Color::white());

  ASSERT_EQ(Platform::RunWindowed(), Platform::kOk);
  EXPECT_GT(UIRenderer::lastVertexCount(), 0);
  ASSERT_TRUE(std::filesystem::exists(path)) << "no screenshot saved";
  Picture pic;
  ASSERT_TRUE(pic.Load(path));
  // The checks below use layout coordinates as pixels, which holds only if the picture has the
  // window's size.
  ASSERT_EQ(pic.w, 960);
  ASSERT_EQ(pic.h, 540);

  EXPECT_LT(Difference(pic.Mean({900, 30, 20, 20}), kBackground), 0.05f) << "the panel's background";
  // Sampled near the button's corner, clear of the centred label.
  EXPECT_LT(Difference(pic.Mean({45, 425, 20, 20}), {0.1f, 0.3f, 0.9f, 1}), 0.08f) << "the button";
  EXPECT_LT(Difference(pic.Mean({295, 445, 10, 10}), {0, 0.8f, 0, 1}), 0.08f) << "the on toggle's checkmark";
  EXPECT_LT(Difference(pic.Mean({375, 445, 10, 10}), {0.5f, 0.5f, 0.5f, 1}), 0.08f) << "the off toggle shows no check";
  EXPECT_LT(Difference(pic.Mean({480, 445, 20, 10}), {1, 0.5f, 0, 1}), 0.08f) << "the slider's fill";
  EXPECT_LT(Difference(pic.Mean({820, 445, 20, 10}), {0.3f, 0.3f, 0.3f, 1}), 0.08f) << "the slider's track past the value";

  EXPECT_LT(Difference(pic.Mean({50, 50, 20, 10}), Color::red()), 0.1f) << "a texture's bottom row at the bottom";
  EXPECT_LT(Difference(pic.Mean({50, 100, 20, 10}), Color::blue()), 0.1f) << "and its top row at the top";
  EXPECT_LT(Difference(pic.Mean({150, 50, 20, 40}), Color::blue()), 0.1f) << "a sprite shows its own rectangle";
  EXPECT_LT(Difference(pic.Mean({285, 85, 10, 10}), Color::white()), 0.1f) << "the radial fill's quarter";
  EXPECT_LT(Difference(pic.Mean({248, 48, 10, 10}), kBackground), 0.1f) << "the radial fill's empty part";
  EXPECT_LT(Difference(pic.Mean({350, 50, 15, 30}), Color::white()), 0.1f) << "the filled half";
  EXPECT_LT(Difference(pic.Mean({400, 50, 15, 30}), kBackground), 0.1f) << "the empty half";

  // The image covers 640 to 720 across and 40 to 120 up, so these are its middle and its lower
  // left corner.
  Color thumbMid = pic.Mean({675, 75, 10, 10}), thumbCorner = pic.Mean({643, 43, 6, 6});
  EXPECT_GT(thumbMid.r, 0.7f) << "the thumbnail shows the red cube";
  EXPECT_LT(thumbMid.g + thumbMid.b, 0.3f);
  EXPECT_GT(thumbCorner.b, 0.7f) << "and its camera's clear colour round it";
  EXPECT_LT(Difference(pic.Mean({560, 60, 20, 20}), Color::white()), 0.1f) << "inside the mask";
  EXPECT_LT(Difference(pic.Mean({560, 105, 20, 10}), kBackground), 0.1f) << "cut off by the mask";

  std::vector<Color> plain = Ink(pic, {40, 330, 400, 50});
  EXPECT_GT(plain.size(), 400u) << "the Chinese text has no glyph pixels";

  auto share = [](const std::vector<Color>& ink, auto pred) {
    int hits = 0;
    for (const Color& c : ink) hits += pred(c);
    // No ink gives 0, so a blank area fails the checks that ask for more than a share.
    return ink.empty() ? 0.0f : (float)hits / ink.size();
  };
  // The limits leave room for edge pixels blended with the bluish background; blue may go a little
  // higher for that reason.
  auto red = [](const Color& c) { return c.r > 0.5f && c.g < 0.35f && c.b < 0.4f; };
  auto green = [](const Color& c) { return c.g > 0.5f && c.r < 0.35f && c.b < 0.4f; };
  std::vector<Color> redInk = Ink(pic, {40, 260, 400, 50});
  ASSERT_GT(redInk.size(), 300u);
  EXPECT_GT(share(redInk, red), 0.85f) << "the red text's pixels are red";
  std::vector<Color> greenInk = Ink(pic, {460, 260, 400, 50});
  ASSERT_GT(greenInk.size(), 200u);
  EXPECT_GT(share(greenInk, green), 0.85f) << "the green text's pixels are green";
  // Of the five characters one is red, one green and three are white, so a tenth each is a low bar
  // that still needs all three colours.
  std::vector<Color> mixed = Ink(pic, {460, 330, 400, 50});
  EXPECT_GT(share(mixed, red), 0.1f);
  EXPECT_GT(share(mixed, green), 0.1f);
  EXPECT_GT(share(mixed, [](const Color& c) { return c.r > 0.7f && c.g > 0.7f && c.b > 0.7f; }), 0.1f)
      << "the untagged part stays white";

  // A character without a glyph draws as the replacement character: every cell must differ from it,
  // and the one that cannot have a glyph must match it (or the comparison proves nothing).
  const size_t replacement = cells.size() - 2, impossible = cells.size() - 1;
  std::vector<bool> stand = Mask(pic, cells[replacement]);
  EXPECT_LT(MaskDistance(Mask(pic, cells[impossible]), stand), 0.02f);
  for (size_t i = 0; i < replacement; ++i) {
    std::vector<bool> m = Mask(pic, cells[i]);
    // An empty cell would pass the next check, since it shares no ink with the replacement
    // character.
    EXPECT_GT(std::count(m.begin(), m.end(), true), 20) << "cell " << i << " is empty";
    EXPECT_GT(MaskDistance(m, stand), 0.2f) << "cell " << i << " shows the replacement character";
    // Neighbours must differ as well, or one wrong glyph drawn in every cell would go unnoticed.
    if (i > 0) {
      EXPECT_GT(MaskDistance(m, Mask(pic, cells[i - 1])), 0.1f) << "cells " << i - 1 << " and " << i;
    }
  }
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

TEST_F(UiScreenshot, TheAtlasFollowsTheScaleAndANewWindow) {
  PlatformOptions o;
  o.width = 640;
  o.height = 360;
  o.frames = 2;
  ENG_START_WINDOW_OR_SKIP(o);
  GameObject* canvas = MakeCanvas();
  Label(canvas, "title", {20, 20, 400, 60}, "无限战役", TextAnchor::MiddleLeft);
  // Starts after the first window is up and lasts to the end of the test body, so errors from all
  // three runs and from the second window's start are counted.
  LogCapture log;
  ASSERT_EQ(Platform::RunWindowed(), Platform::kOk);
  EXPECT_FLOAT_EQ(UIFonts::builtScale(), 1);
  int before = UIRenderer::lastVertexCount();
  EXPECT_GT(before, 0);

  canvas->GetComponent<CanvasScaler>()->scaleFactor = 2;
  ASSERT_EQ(Platform::RunWindowed(), Platform::kOk);
  // Nothing here asks for new fonts: the run itself has to notice the scale and build them again
  // at 2.
  EXPECT_FLOAT_EQ(UIFonts::builtScale(), 2);
  EXPECT_GT(UIRenderer::lastVertexCount(), 0);

  // The window goes and another comes, without telling the interface: it starts again in the new one.
  Platform::Shutdown();
  // The canvas and its label are still the old objects, so the new window has to draw a scene made
  // under the previous one.
  ASSERT_EQ(Platform::Start(o), Platform::kOk);
  ASSERT_EQ(Platform::RunWindowed(), Platform::kOk);
  EXPECT_GT(UIRenderer::lastVertexCount(), 0);
  EXPECT_EQ(log.count(LogLevel::Error), 0) << (log.lines().empty() ? "" : log.lines()[0].text);
}

}  // namespace
}  // namespace eng::test
