// Frame cost of the renderer: a window (or SDL's offscreen driver) showing 500 lit meshes, a few lines
// and a particle system, one full frame per iteration (draw and swap), and the same scene's draw
// list built headless (culling and sorting only). Skips the GL case cleanly when no context can be made.
#include <benchmark/benchmark.h>

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderList.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace {

using namespace eng;

Camera* BuildScene(int meshes) {
  World::Clear();
  GameObject* camObj = GameObject::Create("Main Camera");
  camObj->tag = "MainCamera";
  camObj->transform()->set_position({0, 20, -60});
  camObj->transform()->LookAt({0, 0, 0});
  Camera* cam = camObj->AddComponent<Camera>();
  GameObject::Create("Sun")->AddComponent<Light>();
  const char* shapes[] = {"Cube", "Sphere", "Cylinder", "Capsule", "Cone"};
  std::vector<std::shared_ptr<Material>> mats;
  for (int i = 0; i < 8; ++i) {
    // Only the last of the eight materials is transparent. Meshes take them by i % 8, so of 500
    // meshes the 62 with i % 8 == 7 (7, 15, up to 495) use it and the other 438 use "Standard".
    auto m = std::make_shared<Material>(i == 7 ? "Unlit/Transparent" : "Standard");
    m->set_color({0.3f + 0.1f * i, 0.5f, 1.0f - 0.1f * i, 0.6f});
    mats.push_back(m);
  }
  for (int i = 0; i < meshes; ++i) {
    GameObject* g = GameObject::Create("mesh");
    // A grid of 25 columns 3 apart, 4 rows 3 apart, and a new layer 8 further back for every 100
    // meshes. Mesh 499 lands in column 24, row 3, layer 4, which is (36, 5, 32). More than 500
    // meshes only add layers in depth.
    g->transform()->set_position({(float)(i % 25) * 3 - 36, (float)((i / 25) % 4) * 3 - 4, (float)(i / 100) * 8});
    g->transform()->set_eulerAngles({(float)i * 7, (float)i * 13, 0});
    g->AddComponent<MeshFilter>()->sharedMesh = Mesh::Find(shapes[i % 5]);
    // Five shapes against eight materials share no factor, so a shape and material pair comes back
    // only after 40 meshes.
    g->AddComponent<MeshRenderer>()->set_sharedMaterial(mats[i % mats.size()]);
  }
  for (int i = 0; i < 10; ++i) {
    auto* l = GameObject::Create("line")->AddComponent<LineRenderer>();
    l->SetPositions({{-30, (float)i, 0}, {0, (float)i + 5, 10}, {30, (float)i, 0}});
    l->SetWidth(0.2f, 0.05f);
  }
  auto* ps = GameObject::Create("sparks")->AddComponent<ParticleSystem>();
  ps->emission.rateOverTime = 200;
  return cam;
}

void BM_WindowedFrame500Meshes(benchmark::State& state) {
  PlatformOptions o;
  o.width = 1280;
  o.height = 720;
  o.vsync = false;
  // Leaves before the scene is built, so this path has nothing to clear or shut down.
  if (Platform::Start(o) != Platform::kOk) {
    state.SkipWithError("no GL context here");
    return;
  }
  RenderSystem::Install();
  BuildScene(500);
  for (int i = 0; i < 10; ++i) Application::RunFrame(1.0f / 60);  // uploads and shader compiles
  for (auto _ : state) Application::RunFrame(1.0f / 60);
  state.counters["draw calls"] = Graphics::drawCalls();
  // The world goes first, while the platform is still up, so whatever its components release on
  // the way out still finds it running.
  World::Clear();
  Platform::Shutdown();
}
BENCHMARK(BM_WindowedFrame500Meshes)->Unit(benchmark::kMillisecond);

// Hands the camera straight to RenderList::Build and runs no frame, so it needs no window. The
// list is built anew and dropped in each iteration, and both are part of the time.
void BM_DrawListHeadless500Meshes(benchmark::State& state) {
  Camera* cam = BuildScene(500);
  size_t n = 0;
  for (auto _ : state) {
    auto items = RenderList::Build(*cam);
    n = items.size();
    benchmark::DoNotOptimize(items.data());
  }
  state.counters["items"] = (double)n;
  World::Clear();
}
BENCHMARK(BM_DrawListHeadless500Meshes)->Unit(benchmark::kMicrosecond);

}  // namespace
