// The side of a lit surface turned from every light reads the scene's ambient light times its
// colour, in every lit shader, drawn one by one and as an instanced run, in a real window.
// Skipped without GL.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "render_window_fixture.h"
#include "support/Screenshots.h"

namespace eng::test {
namespace {

class AmbientTest : public RenderWindowTest {
 protected:
  void TearDown() override {
    GlRenderer::SetInstancing(true);
    RenderSettings::Reset();
    RenderWindowTest::TearDown();
  }
};

TEST_F(AmbientTest, TheSideAwayFromTheLightReadsAmbientTimesColourOnEveryLitPath) {
  PlatformOptions o;
  o.width = 480;
  o.height = 320;
  ENG_START_WINDOW_OR_SKIP(o);

  GameObject* camObj = GameObject::Create("Main Camera");
  camObj->tag = "MainCamera";
  camObj->transform()->set_position({0, 0, -12});
  auto* cam = camObj->AddComponent<Camera>();
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = Color::black();
  // The light comes from behind the shapes, towards the camera: every face seen is unlit.
  GameObject* sun = GameObject::Create("Sun");
  sun->AddComponent<Light>()->intensity = 1.2f;
  sun->transform()->set_eulerAngles({0, 180, 0});

  const Color hull{0.62f, 0.67f, 0.74f, 1};
  const Color ambient = RenderSettings::ambientLight;
  struct Case {
    const char* shader;
    float y;
  };
  const Case cases[] = {{"Standard", 3}, {"FX/Hull Marks", 1}, {"FX/Build Reveal", -1}};
  for (const Case& c : cases) {
    auto m = std::make_shared<Material>(c.shader);
    ASSERT_FALSE(m->standIn()) << c.shader;
    m->set_color(hull);
    m->SetFloat("_Glossiness", 0);
    // Three of one mesh and material side by side: a run the renderer may draw in one call.
    for (float x : {-3.0f, 0.0f, 3.0f}) {
      GameObject* g = GameObject::Create(c.shader);
      g->transform()->set_position({x, c.y, 0});
      g->transform()->set_localScale({2, 1.5f, 2});
      g->AddComponent<MeshFilter>()->sharedMesh = Mesh::Find("Cube");
      g->AddComponent<MeshRenderer>()->set_sharedMaterial(m);
    }
  }

  for (bool instanced : {true, false}) {
    GlRenderer::SetInstancing(instanced);
    RenderSystem::DrawNow();
    Picture pic;
    ASSERT_TRUE(Screenshot::Read(pic.w, pic.h, pic.px));
    for (const Case& c : cases)
      for (float x : {-3.0f, 0.0f, 3.0f}) {
        SCOPED_TRACE(std::string(c.shader) + (instanced ? " in a run" : " one by one") + " at x " +
                     std::to_string((int)x));
        const Color seen = pic.MeanAround(cam->WorldToScreenPoint({x, c.y, -1}), 2);
        EXPECT_NEAR(seen.r, ambient.r * hull.r, 2.5f / 255);
        EXPECT_NEAR(seen.g, ambient.g * hull.g, 2.5f / 255);
        EXPECT_NEAR(seen.b, ambient.b * hull.b, 2.5f / 255);
      }
  }
}

}  // namespace
}  // namespace eng::test
