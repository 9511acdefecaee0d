// The demo scene in a real window (Xvfb under ./test, SDL's offscreen driver without a display): the
// saved picture shows a scene, the interface's Chinese text is drawn with real glyphs in its rich-text
// colours, and the rear-view thumbnail shows the second camera's picture. The game executable is run on
// the same scene with --screenshot. Skipped, saying why, when no GL context can be made.
#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sys/wait.h>

#include "app/demo/DemoScene.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFonts.h"
#include "support/EngineFixture.h"
#include "support/Screenshots.h"

namespace eng::test {
namespace {

namespace fs = std::filesystem;

float MaxChannel(const Color& c) { return std::max({c.r, c.g, c.b}); }
bool Reddish(const Color& c) { return c.r > 0.7f && c.g < 0.3f && c.b < 0.3f; }
bool Greenish(const Color& c) { return c.g > 0.7f && c.r < 0.45f && c.b < 0.3f; }

// A box of the picture in its rows (top first), from a rectangle in screen space.
struct Box {
  int x0, y0, x1, y1;
};
Box ToRows(const Picture& pic, float left, float bottom, float right, float top) {
  return {(int)std::floor(left), pic.h - (int)std::ceil(top), (int)std::ceil(right), pic.h - (int)std::floor(bottom)};
}

// One character of a drawn text: where its glyph lands on the screen.
struct Cell {
  uint32_t codepoint;
  int run;
  Box box;
};

// Lays the text out the way the interface draws it (the font picked for its size on screen) and
// returns each character's box in the picture.
std::vector<Cell> CellsOf(const Text& text, const Picture& pic) {
  RectTransform* rt = text.rectTransform();
  rt->UpdateLayout();
  Matrix4x4 m = rt->transform()->localToWorldMatrix();
  Vector3 up = m.MultiplyVector({0, 1, 0});
  float scale = std::sqrt(up.x * up.x + up.y * up.y);
  ImFont* font = UIFonts::Pick(text.fontSize * scale);
  if (!font) return {};
  const TextMetrics& metrics = UIFonts::MetricsFor(font);
  std::vector<Cell> cells;
  for (const TextLine& line : text.Layout(metrics).lines)
    for (const TextPiece& piece : line.pieces) {
      float top = line.top - (line.height - piece.size) * 0.5f;
      float x = piece.x;
      for (size_t i = 0; i < piece.text.size();) {
        uint32_t cp = DecodeUtf8(piece.text, i);
        float adv = metrics.Advance(cp, piece.size);
        Vector3 a = m.MultiplyPoint3x4({x, top - piece.size, 0}), b = m.MultiplyPoint3x4({x + adv, top, 0});
        cells.push_back({cp, piece.run, ToRows(pic, a.x, a.y, b.x, b.y)});
        x += adv;
      }
    }
  return cells;
}

bool Ideograph(uint32_t cp) { return cp >= 0x3400 && cp <= 0x9FFF; }

// A cell's ink (bright pixels over the dark panel) on a coarse grid, so that two cells can be compared
// whatever their sub-pixel offsets.
std::vector<bool> InkGrid(const Picture& pic, const Box& b, int n = 12) {
  std::vector<bool> grid(n * n, false);
  for (int y = b.y0; y < b.y1; ++y)
    for (int x = b.x0; x < b.x1; ++x)
      if (MaxChannel(pic.At(x, y)) > 0.5f) {
        int gx = std::min(n - 1, (x - b.x0) * n / std::max(1, b.x1 - b.x0));
        int gy = std::min(n - 1, (y - b.y0) * n / std::max(1, b.y1 - b.y0));
        grid[gy * n + gx] = true;
      }
  return grid;
}

int InkPixels(const Picture& pic, const Box& b) {
  int n = 0;
  for (int y = b.y0; y < b.y1; ++y)
    for (int x = b.x0; x < b.x1; ++x) n += MaxChannel(pic.At(x, y)) > 0.5f;
  return n;
}

// Of a run's strongly inked pixels (the glyphs' cores, not their blended edges), the share `pred` holds.
template <class Pred>
float ShareOfRun(const Picture& pic, const std::vector<Cell>& cells, int run, Pred pred, int* inked = nullptr) {
  int strong = 0, hits = 0;
  for (const Cell& c : cells) {
    if (c.run != run || !Ideograph(c.codepoint)) continue;
    for (int y = c.box.y0; y < c.box.y1; ++y)
      for (int x = c.box.x0; x < c.box.x1; ++x) {
        Color p = pic.At(x, y);
        if (MaxChannel(p) < 0.7f) continue;
        ++strong;
        hits += pred(p);
      }
  }
  if (inked) *inked = strong;
  return strong ? (float)hits / strong : 0;
}

class DemoScreenshotTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Physics::Install();
    Tweens::Install();
    Audio::Start(/*headless=*/true);
  }
  void TearDown() override {
    EngineFixture::TearDown();
    Resources::UnloadAll();
    RenderSettings::Reset();
    Platform::Shutdown();
  }
};

TEST_F(DemoScreenshotTest, TheDemoSceneDrawsItsShipSunTextAndThumbnail) {
  const std::string path = (fs::current_path() / "demo_screenshot.png").string();  // kept to look at
  fs::remove(path);
  PlatformOptions o;
  o.width = 1280;
  o.height = 720;
  o.screenshot = path;
  o.frames = 30;
  o.title = "demo screenshot test";
  ENG_START_WINDOW_OR_SKIP(o);

  LogCapture log;
  ASSERT_TRUE(Assets::LoadSceneNow("Demo")) << Assets::lastError();
  demo::ConnectDemoScene();
  ASSERT_EQ(Platform::RunWindowed(), Platform::kOk);
  // A missing material, texture, clip or glyph is reported rather than failing: none may be.
  for (const LogLine& line : log.lines())
    EXPECT_LT((int)line.level, (int)LogLevel::Warning) << line.text;
  ASSERT_TRUE(fs::exists(path)) << "no screenshot saved";
  Picture pic;
  ASSERT_TRUE(pic.Load(path));
  ASSERT_EQ(pic.w, Screen::width());
  ASSERT_EQ(pic.h, Screen::height());

  // A scene, not a clear colour: the ship stands out from the sky and the sun glows warm.
  EXPECT_GT(pic.Colours(0, 0, pic.w, pic.h), 500u) << "the picture is (nearly) one colour";
  Camera* cam = Camera::main();
  ASSERT_TRUE(cam);
  GameObject* ship = GameObject::Find("Ship");
  ASSERT_TRUE(ship);
  Vector3 shipAt = cam->WorldToScreenPoint(ship->transform()->position());
  Color hull = pic.AtScreen({shipAt.x, shipAt.y});
  Color sky = pic.AtScreen({shipAt.x, shipAt.y + 150});
  EXPECT_GT(MaxChannel(hull), 0.25f) << "the lit hull is dark";
  EXPECT_GT(Difference(hull, sky), 0.3f)
      << "the ship does not stand out from the sky";
  GameObject* sun = GameObject::Find("Sun");
  ASSERT_TRUE(sun);
  Vector3 sunAt = cam->WorldToScreenPoint(sun->transform()->position());
  ASSERT_GT(sunAt.z, 0) << "the sun is behind the camera";
  Color sunPx = pic.AtScreen({sunAt.x, sunAt.y});
  EXPECT_GT(sunPx.r, 0.9f) << "the sun is not drawn";
  Color glow = pic.AtScreen({sunAt.x, sunAt.y - 90});  // beyond the sphere, inside the glow
  EXPECT_GT(glow.r, sky.r + 0.15f) << "no glow around the sun";
  EXPECT_GT(glow.r, glow.b + 0.1f) << "the sun's glow is not warm";

  // The status line: every character has a glyph of its own and the tagged words have their colours.
  GameObject* hud = GameObject::Find("Hud");
  ASSERT_TRUE(hud);
  Transform* statusAt = hud->transform()->Find("Fleet panel/Status");
  ASSERT_TRUE(statusAt);
  Text* status = statusAt->GetComponent<Text>();
  ASSERT_TRUE(status);
  std::vector<TextRun> runs = status->runs();
  int redRun = -1, greenRun = -1, plainRun = -1;
  for (int i = 0; i < (int)runs.size(); ++i) {
    if (!runs[i].hasColor) plainRun = plainRun < 0 ? i : plainRun;
    else if (runs[i].color.r > 0.9f && runs[i].color.g < 0.1f) redRun = i;
    else if (runs[i].color.g > 0.9f && runs[i].color.r < 0.2f) greenRun = i;
  }
  ASSERT_GE(redRun, 0) << "no red run in: " << status->text;
  ASSERT_GE(greenRun, 0) << "no green run in: " << status->text;
  ASSERT_GE(plainRun, 0);

  ImFont* font = UIFonts::Pick(24);
  ASSERT_TRUE(font) << "the interface's font was not built";
  for (Text* t : World::FindObjectsOfType<Text>()) {
    std::string plain = RichText::Strip(t->text);
    for (size_t i = 0; i < plain.size();) {
      uint32_t cp = DecodeUtf8(plain, i);
      if (cp <= ' ') continue;
      EXPECT_TRUE(font->FindGlyphNoFallback((ImWchar)cp)) << "no glyph for U+" << std::hex << cp << " in " << t->name();
    }
  }

  std::vector<Cell> cells = CellsOf(*status, pic);
  ASSERT_FALSE(cells.empty());
  std::map<uint32_t, std::vector<bool>> grids;
  for (const Cell& c : cells) {
    if (!Ideograph(c.codepoint)) continue;
    EXPECT_GT(InkPixels(pic, c.box), 20) << "no glyph drawn for U+" << std::hex << c.codepoint;
    grids.emplace(c.codepoint, InkGrid(pic, c.box));
  }
  ASSERT_GE(grids.size(), 8u);
  // A missing glyph draws the same box (or "?") for every character it stands for.
  for (auto a = grids.begin(); a != grids.end(); ++a)
    for (auto b = std::next(a); b != grids.end(); ++b) {
      int differ = 0;
      for (size_t i = 0; i < a->second.size(); ++i) differ += a->second[i] != b->second[i];
      EXPECT_GT(differ, 8) << "U+" << std::hex << a->first << " and U+" << b->first << " draw alike";
    }
  int inked = 0;
  EXPECT_GT(ShareOfRun(pic, cells, redRun, Reddish, &inked), 0.85f) << "the red words are not red";
  EXPECT_GT(inked, 40);
  EXPECT_GT(ShareOfRun(pic, cells, greenRun, Greenish, &inked), 0.85f) << "the green words are not green";
  EXPECT_GT(inked, 40);
  EXPECT_LT(ShareOfRun(pic, cells, plainRun, [](const Color& c) { return Reddish(c) || Greenish(c); }), 0.05f)
      << "the untagged words took a tag's colour";

  // The thumbnail shows the rear camera's picture: neither black nor a plain rectangle.
  Transform* viewAt = hud->transform()->Find("Rear view/View");
  ASSERT_TRUE(viewAt);
  auto* view = viewAt->GetComponent<RawImage>();
  ASSERT_TRUE(view);
  ASSERT_TRUE(std::dynamic_pointer_cast<RenderTexture>(view->texture)) << "the thumbnail shows no camera";
  Rect r = view->rectTransform()->worldRect();
  Box inner = ToRows(pic, r.x + 4, r.y + 4, r.xMax() - 4, r.yMax() - 4);
  ASSERT_GT(inner.x1 - inner.x0, 100);
  double lum = 0;
  for (int y = inner.y0; y < inner.y1; ++y)
    for (int x = inner.x0; x < inner.x1; ++x) {
      Color p = pic.At(x, y);
      lum += (p.r + p.g + p.b) / 3;
    }
  lum /= (double)(inner.x1 - inner.x0) * (inner.y1 - inner.y0);
  EXPECT_GT(lum, 0.04) << "the thumbnail is black";
  EXPECT_LT(lum, 0.9) << "the thumbnail is a plain light rectangle";
  EXPECT_GT(pic.Colours(inner.x0, inner.y0, inner.x1, inner.y1), 200u) << "the thumbnail shows no picture";
}

// The game itself, as a player would start it, saves a picture of the demo.
TEST(DemoGameScreenshotTest, TheGameSavesAPictureOfTheDemo) {
  fs::path game = fs::read_symlink("/proc/self/exe").parent_path() / "starfleet";
  if (!fs::exists(game)) GTEST_SKIP() << "the game is not built next to the tests (" << game << ")";
  fs::path out = fs::current_path() / "demo_game.png";
  fs::path home = fs::current_path() / "demo_game_home";
  fs::remove(out);
  fs::create_directories(home);
  // The child keeps its saves, settings and log away from the player's, and plays no sound.
  std::string cmd = "XDG_DATA_HOME='" + home.string() + "' XDG_STATE_HOME='" + home.string() +
                    "' SDL_AUDIODRIVER=dummy '" + game.string() + "' --scene Demo --screenshot '" + out.string() +
                    "' --frames 10 --size 960x540 > '" + (home / "output.txt").string() + "' 2>&1";
  int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status)) << cmd;
  int rc = WEXITSTATUS(status);
  if (rc == Platform::kNoWindow) GTEST_SKIP() << "the game could make no GL window here";
  ASSERT_EQ(rc, 0) << "see " << (home / "output.txt");
  Picture pic;
  ASSERT_TRUE(pic.Load(out.string())) << "no picture at " << out;
  EXPECT_EQ(pic.w, 960);
  EXPECT_EQ(pic.h, 540);
  EXPECT_GT(pic.Colours(0, 0, pic.w, pic.h), 500u) << "the picture is (nearly) one colour";
}

}  // namespace
}  // namespace eng::test
