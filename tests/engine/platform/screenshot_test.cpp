// Draws a small scene in a real window (Xvfb under ./test, SDL's offscreen driver without a display)
// and checks the saved picture. Skipped, saying why, when no GL context can be made.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "render_window_fixture.h"
#include "support/Screenshots.h"

namespace eng::test {
namespace {

// The layer is an index, not a mask: an object on layer 8 is seen by a camera whose cullingMask
// has the bit 1 << 8. The material is shared with the caller, and several objects could use the
// same one.
GameObject* Shape(const char* name, const char* mesh, const Vector3& pos, std::shared_ptr<Material> mat, int layer = 0) {
  GameObject* g = GameObject::Create(name);
  g->layer = layer;
  g->transform()->set_position(pos);
  g->AddComponent<MeshFilter>()->sharedMesh = Mesh::Find(mesh);
  g->AddComponent<MeshRenderer>()->set_sharedMaterial(std::move(mat));
  return g;
}

using ScreenshotTest = RenderWindowTest;

// Puts one object for each way of drawing into the scene (lit, unlit, line, particles, render
// texture), lets the frames run and then samples the saved file. The sample points come from the
// same camera's WorldToScreenPoint, so moving an object moves its check along with it, except
// where a position is written out again below.
TEST_F(ScreenshotTest, ASmallSceneDrawsWhatItShould) {
  const std::string path = (std::filesystem::current_path() / "render_screenshot.png").string();
  // A picture left by an earlier run would let the exists check below pass without anything having
  // been saved.
  std::filesystem::remove(path);
  PlatformOptions o;
  o.width = 480;
  o.height = 320;
  o.screenshot = path;
  o.frames = 4;
  o.title = "screenshot test";
  // Ends the test as skipped when no window can be made, so the code after it can count on a GL
  // context.
  ENG_START_WINDOW_OR_SKIP(o);

  const Color background{0.05f, 0.05f, 0.12f, 1};
  GameObject* camObj = GameObject::Create("Main Camera");
  camObj->tag = "MainCamera";
  camObj->transform()->set_position({0, 0, -7});
  auto* cam = camObj->AddComponent<Camera>();
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = background;
  // Every layer but 8, so that the thumbnail's subject never shows in the main view.
  cam->cullingMask = ~(1 << 8);

  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->set_eulerAngles({30, 20, 0});
  sun->AddComponent<Light>()->intensity = 1.2f;

  auto lit = std::make_shared<Material>("Standard");
  lit->set_color({0.9f, 0.6f, 0.3f, 1});
  GameObject* box = Shape("lit box", "Cube", {-2, 0.3f, 0}, lit);
  box->transform()->set_eulerAngles({20, 35, 0});
  box->transform()->set_localScale({1.5f, 1.5f, 1.5f});

  auto green = std::make_shared<Material>("Unlit/Color");
  green->set_color(Color::green());
  Shape("unlit sphere", "Sphere", {2, 1.2f, 0}, green);

  auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
  line->SetPositions({{-3, -1.8f, 0}, {3, -1.8f, 0}});
  line->SetWidth(0.15f, 0.15f);
  line->SetColors(Color::yellow(), Color::red());

  auto* sparks = GameObject::Create("sparks")->AddComponent<ParticleSystem>();
  sparks->transform()->set_position({0, 1.6f, 0});
  sparks->main.startSpeed = 0.5f;
  sparks->main.startSize = 0.4f;
  // No check samples the sparks by position; they only add to the number of colours counted below.
  sparks->emission.bursts = {{0, 40, 1, 0.01f}};

  // A thumbnail camera sees only layer 8 (a red cube far away) and draws into a texture shown on a quad.
  auto target = std::make_shared<RenderTexture>(128, 128);
  auto red = std::make_shared<Material>("Unlit/Color");
  red->set_color(Color::red());
  Shape("thumb subject", "Cube", {100, 0, 0}, red, 8);
  GameObject* thumbObj = GameObject::Create("thumb camera");
  thumbObj->transform()->set_position({100, 0, -3});
  auto* thumb = thumbObj->AddComponent<Camera>();
  thumb->cullingMask = 1 << 8;
  thumb->clearFlags = CameraClearFlags::SolidColor;
  thumb->backgroundColor = {0.1f, 0.2f, 0.9f, 1};
  // The camera writes this texture and the quad's material reads it. The local pointer keeps it
  // alive for the TextureName checks at the end.
  thumb->targetTexture = target;
  auto screenMat = std::make_shared<Material>("Unlit/Texture");
  screenMat->set_mainTexture(target);
  GameObject* quad = Shape("monitor", "Quad", {1.8f, -0.6f, 0}, screenMat);
  quad->transform()->set_localScale({1.6f, 1.6f, 1});

  // Comes back after the frames have run and the picture is written. The scene must still exist
  // then, because the camera and the objects' transforms are used to find the sample points.
  ASSERT_EQ(Platform::RunWindowed(), Platform::kOk);
  ASSERT_TRUE(std::filesystem::exists(path)) << "no screenshot saved";

  Picture pic;
  ASSERT_TRUE(pic.Load(path));
  // Sample points are in screen pixels, so a picture of another size would be read at the wrong
  // places.
  ASSERT_EQ(pic.w, Screen::width());
  ASSERT_EQ(pic.h, Screen::height());

  std::set<uint32_t> colours;
  // A pixel is four bytes, so a step of 28 bytes takes one pixel in seven: 21943 samples of the
  // 153600 in a 480 by 320 picture. Alpha is left out of the colour.
  for (size_t i = 0; i < pic.px.size(); i += 4 * 7)
    colours.insert(pic.px[i] | pic.px[i + 1] << 8 | pic.px[i + 2] << 16);
  EXPECT_GT(colours.size(), 20u) << "the picture is (nearly) one colour";

  Color corner = pic.MeanAround({2, 2, 0}, 1);
  EXPECT_LT(Difference(corner, background), 0.05f) << "the clear colour shows at the corner";
  // The shade of the lit box depends on the light and the angle of its faces, so only its distance
  // from the background is checked, not a particular colour.
  Color boxPx = pic.MeanAround(cam->WorldToScreenPoint(box->transform()->position()), 1);
  EXPECT_GT(Difference(boxPx, background), 0.3f) << "the lit box is not drawn";
  Color spherePx = pic.MeanAround(cam->WorldToScreenPoint({2, 1.2f, 0}), 1);
  // An unlit material is not shaded by the sun, so here the colour itself can be checked.
  EXPECT_GT(spherePx.g, 0.8f);
  EXPECT_LT(spherePx.r + spherePx.b, 0.2f);
  // At x = -2.5 the line is one twelfth of the way from yellow to red. Both ends have full red, so
  // the red channel is high wherever the gradient stands.
  Color linePx = pic.MeanAround(cam->WorldToScreenPoint({-2.5f, -1.8f, 0}), 1);
  EXPECT_GT(linePx.r, 0.7f) << "the line is not drawn";
  Color monitor = pic.MeanAround(cam->WorldToScreenPoint(quad->transform()->position()), 1);
  EXPECT_GT(monitor.r + monitor.g + monitor.b, 0.3f) << "the render texture shows black";
  // The check above would pass on the thumbnail's clear colour alone, whose channels add up to
  // 1.2. Its red is only 0.1, so this one needs the cube.
  EXPECT_GT(monitor.r, 0.7f) << "the thumbnail camera's red cube should fill the middle of the quad";
  // The quad reaches 0.8 from its centre on each axis, so an offset of 0.7 is still inside it,
  // seven eighths of the way to the border.
  Color edge = pic.MeanAround(cam->WorldToScreenPoint(quad->transform()->position() + Vector3{0.7f, 0.7f, 0}), 1);
  EXPECT_GT(edge.b, 0.6f) << "the thumbnail's clear colour should show near its corner";

  // The interface shows render textures through the renderer's own texture names.
  unsigned name = GlRenderer::TextureName(target.get());
  EXPECT_NE(name, 0u);
  // Asking again must give the same name, not make another GL texture. Zero, ruled out above, is
  // GL's name for no texture.
  EXPECT_EQ(GlRenderer::TextureName(target.get()), name);
  EXPECT_NE(GlRenderer::TextureName(nullptr), name);
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

// The picture is not compared with anything: the test fails on an error logged while the frames
// run, or on a shader name that Material does not know.
TEST_F(ScreenshotTest, EveryBuiltInShaderCompilesAndDraws) {
  PlatformOptions o;
  o.width = 640;
  o.height = 360;
  o.frames = 2;
  o.screenshot = (std::filesystem::current_path() / "render_shaders.png").string();  // to look at
  ENG_START_WINDOW_OR_SKIP(o);
  GameObject* camObj = GameObject::Create("Main Camera");
  camObj->tag = "MainCamera";
  camObj->transform()->set_position({0, 0, -12});
  camObj->AddComponent<Camera>();  // clears with the sky
  GameObject::Create("lamp")->AddComponent<Light>()->type = LightType::Point;
  float x = -5;
  for (const std::string& name : BuiltinShaders::Names()) {
    // rfind with position 0 tries only the start of the name, so this is a prefix test. Sky
    // shaders are not put on spheres; the camera's clear uses the sky.
    if (name.rfind("Skybox/", 0) == 0) continue;
    auto m = std::make_shared<Material>(name);
    // A substituted material could draw without any error, and the log check below would then say
    // nothing about the named shader.
    ASSERT_FALSE(m->standIn()) << name;
    m->SetVector("_Pos_0", {0, 0, -0.5f, 0.8f});
    Shape(name.c_str(), "Sphere", {x, 0, 0}, m);
    x += 1.1f;
  }
  // Starts after the scene is built, so only messages from the run itself are counted.
  LogCapture log;
  ASSERT_EQ(Platform::RunWindowed(), Platform::kOk);
  EXPECT_EQ(log.count(LogLevel::Error), 0) << (log.lines().empty() ? "" : log.lines()[0].text);
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

// One side grows (320 to 400) and the other shrinks (240 to 200), so swapped sides or a resize
// that works in one direction only would show. The new size is checked after a frame has run, not
// straight after the call.
TEST_F(ScreenshotTest, SetResolutionResizesTheWindowAndTheScreen) {
  PlatformOptions o;
  o.width = 320;
  o.height = 240;
  o.frames = 1;
  ENG_START_WINDOW_OR_SKIP(o);
  EXPECT_EQ(Screen::width(), 320);
  EXPECT_EQ(Screen::height(), 240);
  Screen::SetResolution(400, 200, false);
  ASSERT_EQ(Platform::RunWindowed(), Platform::kOk);
  EXPECT_EQ(Screen::width(), 400);
  EXPECT_EQ(Screen::height(), 200);
  int w = 0, h = 0;
  std::vector<uint8_t> px;
  // Reads pixels back, which shows that the drawn area has the new size and not just the figures
  // kept by Screen.
  ASSERT_TRUE(Screenshot::Read(w, h, px));
  EXPECT_EQ(w, 400);
  EXPECT_EQ(h, 200);
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

// A particle's material that names no texture still draws a soft round dot: bright in the middle,
// nothing at the corners of its quad. Beside it, the same material with "white" draws the square.
TEST_F(ScreenshotTest, AParticleMaterialWithoutATextureDrawsASoftDot) {
  const std::string path = (std::filesystem::current_path() / "render_particle_dot.png").string();
  std::filesystem::remove(path);
  PlatformOptions o;
  o.width = 400;
  o.height = 200;
  o.screenshot = path;
  o.frames = 2;
  ENG_START_WINDOW_OR_SKIP(o);
  GameObject* camObj = GameObject::Create("Main Camera");
  camObj->tag = "MainCamera";
  camObj->transform()->set_position({0, 0, -10});
  auto* cam = camObj->AddComponent<Camera>();
  cam->clearFlags = CameraClearFlags::SolidColor;
  // Additive drawing adds to what is there, so over black a pixel holds the particle's own light
  // and nothing else.
  cam->backgroundColor = Color::black();

  auto bare = std::make_shared<Material>("Particles/Additive");
  // The three channels of this tint add up to 1.5, while the checks below ask for more than 2.4,
  // so they also rely on the shader brightening the tint.
  bare->SetColor("_TintColor", {0.5f, 0.5f, 0.5f, 1});
  auto square = std::make_shared<Material>("Particles/Additive");
  square->SetColor("_TintColor", {0.5f, 0.5f, 0.5f, 1});
  square->SetTexture("_MainTex", Texture2D::white());
  const float size = 3;
  // Makes a system with exactly one motionless particle at x: no rate, no speed, no shape to
  // scatter it, and a lifetime of 100 that outlasts the two frames. Emit comes last because the
  // particle is made there, from the start values set before it.
  auto dot = [&](const char* name, float x, std::shared_ptr<Material> m) {
    auto* ps = GameObject::Create(name)->AddComponent<ParticleSystem>();
    ps->transform()->set_position({x, 0, 0});
    ps->main.startSpeed = 0;
    ps->main.startSize = size;
    ps->main.startLifetime = 100;
    ps->emission.rateOverTime = 0;
    ps->shape.enabled = false;
    ps->sharedMaterials = {std::move(m)};
    ps->Emit(1);
  };
  dot("soft", -2.5f, bare);
  dot("square", 2.5f, square);
  ASSERT_EQ(Platform::RunWindowed(), Platform::kOk);
  Picture pic;
  ASSERT_TRUE(pic.Load(path));

  // The quads are 3 wide and centred at -2.5 and 2.5, so they cover -4 to -1 and 1 to 4 and do not
  // overlap.
  for (float x : {-2.5f, 2.5f}) {
    SCOPED_TRACE(x);
    const Color middle = pic.MeanAround(cam->WorldToScreenPoint({x, 0, 0}), 1);
    EXPECT_GT(Sum(middle), 2.4f) << "the particle is drawn";
    // Inside the quad, near its corner: outside the dot's circle.
    const Color corner = pic.MeanAround(cam->WorldToScreenPoint({x - 0.42f * size, 0.42f * size, 0}), 1);
    // The sample lies 0.42 * 3 = 1.26 from the centre on both axes, inside the quad's half width
    // of 1.5. Its straight distance is about 1.78, outside a circle of radius 1.5.
    if (x < 0) {
      EXPECT_LT(Sum(corner), 0.05f) << "the soft dot leaves its quad's corners dark";
    } else {
      EXPECT_GT(Sum(corner), 2.4f) << "a white texture fills the quad";
    }
  }
}

}  // namespace
}  // namespace eng::test
