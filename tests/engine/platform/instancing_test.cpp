// Repeated meshes drawn as instanced runs, and specks too small to make a fragment left out, in a real
// window: the picture is the one drawing every item one by one makes, to the pixel, in fewer calls.
// Skipped without GL.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/math/Quaternion.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Graphics.h"
#include "engine/render/HullMarksShader.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderList.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Random.h"
#include "render_window_fixture.h"
#include "support/Screenshots.h"

namespace eng::test {
namespace {

class InstancingTest : public RenderWindowTest {
 protected:
  void TearDown() override {
    GlRenderer::SetInstancing(true);
    RenderList::SetPixelCentreCulling(true);
    RenderWindowTest::TearDown();
  }
  static GameObject* Shape(const char* mesh, const Vector3& pos, const Vector3& euler, const Vector3& scale,
                           std::shared_ptr<Material> mat) {
    GameObject* g = GameObject::Create(mesh);
    g->transform()->set_position(pos);
    g->transform()->set_eulerAngles(euler);
    g->transform()->set_localScale(scale);
    g->AddComponent<MeshFilter>()->sharedMesh = Mesh::Find(mesh);
    g->AddComponent<MeshRenderer>()->set_sharedMaterial(std::move(mat));
    return g;
  }
  struct Shot {
    std::vector<uint8_t> px;
    int calls = 0;
  };
  static Shot Draw() {
    Shot s;
    int w = 0, h = 0;
    RenderSystem::DrawNow();
    EXPECT_TRUE(Screenshot::Read(w, h, s.px));
    s.calls = Graphics::drawCalls();
    return s;
  }
  static size_t Differing(const Shot& a, const Shot& b) {
    size_t n = 0;
    for (size_t i = 0; i + 3 < a.px.size() && i + 3 < b.px.size(); i += 4)
      n += a.px[i] != b.px[i] || a.px[i + 1] != b.px[i + 1] || a.px[i + 2] != b.px[i + 2];
    return n + (a.px.size() != b.px.size());
  }
};

TEST_F(InstancingTest, RunsOfOneMeshAndMaterialDrawTheSamePictureInFewerCalls) {
  PlatformOptions o = TestWindow("instancing test", 480, 320);
  ENG_START_WINDOW_OR_SKIP(o);
  GameObject* camObj = GameObject::Create("Main Camera");
  camObj->tag = "MainCamera";
  camObj->transform()->set_position({0, 3, -16});
  camObj->transform()->LookAt({0, 0, 0});
  auto* cam = camObj->AddComponent<Camera>();
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = {0.05f, 0.05f, 0.1f, 1};
  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->set_eulerAngles({40, 30, 0});
  sun->AddComponent<Light>();
  GameObject* lamp = GameObject::Create("lamp");
  lamp->transform()->set_position({-3, 2, -3});
  lamp->AddComponent<Light>()->type = LightType::Point;

  // A grid of turned, scaled hull plates: one run.
  auto plate = std::make_shared<Material>("Standard");
  plate->set_color({0.6f, 0.65f, 0.7f, 1});
  for (int i = 0; i < 24; ++i)
    Shape("Cube", {(float)(i % 6) * 1.6f - 4, (float)(i / 6) * 1.4f - 2, (float)(i % 3)},
          {(float)i * 17, (float)i * 29, 0}, Vector3{1, 0.4f, 0.8f} * (0.6f + 0.05f * (float)(i % 4)), plate);
  // Flattened barrels (their normals need the inverse transpose) and glows made in turns, each kind
  // with its own material: two runs.
  auto barrel = std::make_shared<Material>("Standard");
  barrel->set_color({0.3f, 0.3f, 0.35f, 1});
  auto glow = std::make_shared<Material>("Unlit/Color");
  glow->set_color({1, 0.5f, 0.1f, 1});
  for (int i = 0; i < 10; ++i) {
    Shape("Cylinder", {(float)i - 5, 3, 1}, {90, 0, (float)i * 9}, {0.5f, 0.4f, 0.2f}, barrel);
    Shape("Sphere", {(float)i - 5, -3.2f, 0}, {0, 0, 0}, {0.5f, 0.5f, 0.5f}, glow);
  }
  // Two meshes sharing a material alternate: runs of one, drawn one by one.
  auto trim = std::make_shared<Material>("Standard");
  trim->set_color({0.2f, 0.5f, 0.3f, 1});
  for (int i = 0; i < 6; ++i)
    Shape(i % 2 ? "Cube" : "Cylinder", {5.5f, (float)i - 2.5f, 0}, {0, 0, 0}, {0.5f, 0.5f, 0.5f}, trim);
  // Marked hulls read their model matrix in the fragment stage: no instanced form.
  auto marked = std::make_shared<Material>("FX/Hull Marks");
  std::vector<Vector4> points(HullMarksShader::kSlots), data(HullMarksShader::kSlots);
  points[0] = {0, 0, -0.5f, 0.7f};
  data[0] = {0, 1, 0, 0.5f};
  marked->SetVectorArray("_Points", points);
  marked->SetVectorArray("_Data", data);
  marked->SetInt("_PointsCount", 1);
  for (int i = 0; i < 3; ++i) Shape("Cube", {-6.5f, (float)i * 1.5f - 1.5f, 0}, {0, 20, 0}, {1, 1, 1}, marked);
  // Overlapping glass, sorted farthest first, each turned so that its texture differs where they
  // overlap: blending shows any change of order.
  auto glass = std::make_shared<Material>("Unlit/Transparent");
  glass->set_color({0.3f, 0.8f, 1, 0.8f});
  glass->set_mainTexture(Texture2D::Find("Default-Particle"));
  for (int i = 0; i < 8; ++i)
    Shape("Quad", {(float)i * 0.3f - 1, (float)i * 0.2f, -2 - (float)i * 0.4f}, {0, 0, (float)i * 40}, {2, 2, 2},
          glass);
  // Specks far off, many between pixel centres.
  Random::InitState(7);
  auto speck = std::make_shared<Material>("Unlit/Color");
  for (int i = 0; i < 300; ++i)
    Shape("Cube", {Random::Range(-40.0f, 40.0f), Random::Range(-25.0f, 25.0f), Random::Range(60.0f, 120.0f)}, {0, 0, 0},
          {0.04f, 0.04f, 0.04f}, speck);

  GlRenderer::SetInstancing(false);
  RenderList::SetPixelCentreCulling(false);
  Draw();  // shaders compiled, meshes uploaded
  const Shot oneByOne = Draw();
  GlRenderer::SetInstancing(true);
  const Shot instanced = Draw();
  RenderList::SetPixelCentreCulling(true);
  const Shot culled = Draw();
  Screenshot::WritePng(ScreenshotPath("render_instancing.png"), Screen::width(), Screen::height(), culled.px);

  ASSERT_EQ(oneByOne.px.size(), (size_t)Screen::width() * Screen::height() * 4);
  EXPECT_EQ(Differing(oneByOne, instanced), 0u);
  EXPECT_EQ(Differing(instanced, culled), 0u);
  std::set<uint32_t> colours;
  for (size_t i = 0; i < culled.px.size(); i += 4 * 5)
    colours.insert(culled.px[i] | culled.px[i + 1] << 8 | culled.px[i + 2] << 16);
  EXPECT_GT(colours.size(), 50u) << "the scene is not drawn";
  // One by one, a call an item (24 + 20 + 6 + 3 + 8 + 300 when all are in view). Instanced: the plates,
  // barrels, glows, glass and specks are a call each; the trim and the marked hulls one an item.
  EXPECT_GT(oneByOne.calls, 300);
  EXPECT_EQ(instanced.calls, 5 + 6 + 3);
  EXPECT_EQ(culled.calls, instanced.calls) << "some specks hold a pixel centre";
  RenderList list;
  list.Gather();
  std::vector<DrawItem> kept, all;
  list.ItemsFor(*cam, kept);
  RenderList::SetPixelCentreCulling(false);
  list.ItemsFor(*cam, all);
  EXPECT_LT(kept.size() + 50, all.size()) << "most specks lie between pixel centres";
}

}  // namespace
}  // namespace eng::test
