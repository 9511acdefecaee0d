// Frame cost of the demo scene: a window (or SDL's offscreen driver) at 1280x720 showing the ship, the
// sun with its particles, the sky, the course line, the rear-view camera's texture and the interface;
// one full frame per iteration (simulation, both cameras, the interface, swap). CPU time is the
// figure to watch: the wall time is mostly the software rasteriser. Skips cleanly with no GL context.
#include <benchmark/benchmark.h>

#include "bench/support/BenchMain.h"
#include "app/demo/DemoScene.h"
#include "engine/app/Application.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/UISystem.h"

namespace {

using namespace eng;

void BM_DemoSceneWindowedFrame(benchmark::State& state) {
  if (!bench::StartWindow(state)) return;
  UISystem::Install();
  Physics::Install();
  Tweens::Install();
  RenderSystem::Install();
  Audio::Start(/*headless=*/true);
  if (!Assets::LoadSceneNow("Demo")) {
    state.SkipWithError("the demo scene did not load");
    Platform::Shutdown();
    return;
  }
  demo::ConnectDemoScene();
  for (int i = 0; i < 30; ++i) Application::RunFrame(1.0f / 60);  // uploads, shader compiles, the font atlas
  for (auto _ : state) Application::RunFrame(1.0f / 60);
  state.counters["draw calls"] = Graphics::drawCalls();
  state.counters["ui vertices"] = UIRenderer::lastVertexCount();
  World::Clear();
  Audio::Shutdown();
  Platform::Shutdown();
}
BENCHMARK(BM_DemoSceneWindowedFrame)->Unit(benchmark::kMillisecond);

}  // namespace
