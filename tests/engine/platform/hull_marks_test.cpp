// Hit marks drawn on a lit quad in a real window: a dirt mark darkens the surface where it is, a hot
// mark glows, and nothing shows outside a mark's radius or in an emptied slot. The quad is scaled,
// so the marks are placed in the mesh's own space and sized in world units. Skipped without GL.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/HullMarksShader.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "render_window_fixture.h"
#include "support/Screenshots.h"

namespace eng::test {
namespace {

using HullMarksTest = RenderWindowTest;

TEST_F(HullMarksTest, MarksShowWhereTheyAreAndNowhereElse) {
  const std::string path = (std::filesystem::current_path() / "render_hull_marks.png").string();
  std::filesystem::remove(path);
  PlatformOptions o;
  o.width = 480;
  o.height = 320;
  o.frames = 2;
  o.screenshot = path;
  ENG_START_WINDOW_OR_SKIP(o);

  GameObject* camObj = GameObject::Create("Main Camera");
  camObj->tag = "MainCamera";
  camObj->transform()->set_position({0, 0, -10});
  auto* cam = camObj->AddComponent<Camera>();
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = {0, 0, 0, 1};
  GameObject* sun = GameObject::Create("Sun");
  sun->AddComponent<Light>()->intensity = 1.0f;  // straight along +z, onto the quad

  // Local points: x ±0.5 spans 10 units, so local ±0.3 is 3 units either side of the middle.
  std::vector<Vector4> points(HullMarksShader::kSlots), data(HullMarksShader::kSlots);
  points[0] = {-0.3f, 0, 0, 1 - 1.0f};  // dirt, radius 1 unit
  data[0] = {1, 0, 0, 0.7f};
  points[1] = {0.3f, 0, 0, 1 - 1.0f};  // heat
  data[1] = {0, 1, 0, 0.7f};
  points[2] = {0, 0.3f, 0, 1 - 1.0f};  // a slot emptied since
  auto Hull = [&](const char* name, float y, int count) {
    auto m = std::make_shared<Material>("FX/Hull Marks");
    m->set_color({0.35f, 0.35f, 0.4f, 1});
    m->SetFloat("_Glossiness", 0);
    m->SetVectorArray("_Points", points);
    m->SetVectorArray("_Data", data);
    m->SetInt("_PointsCount", count);
    GameObject* quad = GameObject::Create(name);
    quad->transform()->set_position({0, y, 0});
    quad->transform()->set_localScale({10, 4, 1});
    quad->AddComponent<MeshFilter>()->sharedMesh = Mesh::Find("Quad");
    quad->AddComponent<MeshRenderer>()->set_sharedMaterial(m);
    return m;
  };
  ASSERT_FALSE(Hull("hull", 2.5f, 3)->standIn());
  // After the 200th mark the next slot is 0 again, and it holds a mark: every slot still draws.
  Hull("wrapped hull", -2.5f, 0);

  ASSERT_EQ(Platform::RunWindowed(), Platform::kOk);
  Picture pic;
  ASSERT_TRUE(pic.Load(path));
  for (float y : {2.5f, -2.5f}) {
    SCOPED_TRACE(y > 0 ? "marks below the count" : "a wrapped ring");
    const Color plain = pic.MeanAround(cam->WorldToScreenPoint({0, y - 1.2f, 0}), 1);
    const Color dirt = pic.MeanAround(cam->WorldToScreenPoint({-3, y, 0}), 1);
    const Color hot = pic.MeanAround(cam->WorldToScreenPoint({3, y, 0}), 1);
    const Color beside = pic.MeanAround(cam->WorldToScreenPoint({-3, y + 1.4f, 0}), 1);
    const Color emptied = pic.MeanAround(cam->WorldToScreenPoint({0, y + 1.2f, 0}), 1);
    ASSERT_GT(Sum(plain), 0.3f) << "the quad is not lit";
    EXPECT_LT(Sum(dirt), 0.5f * Sum(plain)) << "a dirt mark darkens";
    EXPECT_GT(hot.r, plain.r + 0.1f) << "a hot mark glows";
    EXPECT_GT(hot.r, hot.b + 0.2f) << "and glows warm";
    EXPECT_LT(Difference(beside, plain), 0.05f) << "nothing beyond a mark's radius";
    EXPECT_LT(Difference(emptied, plain), 0.05f) << "an empty slot draws nothing";
  }
}

}  // namespace
}  // namespace eng::test
