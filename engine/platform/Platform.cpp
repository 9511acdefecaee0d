/*
 * Owns the one live back end and ties it to the application's frame. Start raises a back end, then
 * registers its pump and present as frame hooks; RunWindowed drives frames through the SDL one and
 * leaves each frame's time in the shared state for the pump. Shutdown removes the hooks before it
 * destroys the back end, because they hold a raw pointer to it.
 */
#include "engine/platform/Platform.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "engine/app/Application.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/SdlPlatform.h"

namespace eng {

namespace {
struct State {
  PlatformOptions options;
  std::unique_ptr<PlatformBackEnd> backEnd;
  std::vector<int> hooks;
  float frameDt = 1.0f / 60.0f;  // the real time of the frame being run, for the pump
};
State& S() {
  static State s;
  return s;
}
}  // namespace

int Platform::Start(const PlatformOptions& o) {
  State& s = S();
  if (s.backEnd) Shutdown();
  s.options = o;
  RunMode::phone_ = o.phone;
  RunMode::headless_ = true;
  std::unique_ptr<PlatformBackEnd> backEnd;
  if (o.headless) backEnd = std::make_unique<HeadlessPlatform>();
  else backEnd = std::make_unique<SdlPlatform>();
  // On failure the local pointer destroys the back end; nothing is stored or hooked, and the mode
  // stays headless.
  if (int rc = backEnd->Start(o); rc != kOk) return rc;
  s.backEnd = std::move(backEnd);
  RunMode::headless_ = !s.backEnd->windowed();
  PlatformBackEnd* b = s.backEnd.get();
  s.hooks.push_back(Application::AddHook(FramePhase::Input, [b] { b->Pump(S().frameDt); }, HookOrder::kPlatform));
  s.hooks.push_back(Application::AddHook(FramePhase::Present, [b] { b->Present(); }, HookOrder::kPlatform));
  return kOk;
}

int Platform::RunWindowed() {
  State& s = S();
  // Null when nothing was started and also when the back end is headless.
  auto* sdl = dynamic_cast<SdlPlatform*>(s.backEnd.get());
  if (!sdl) {
    std::fprintf(stderr, "RunWindowed: no window was opened\n");
    return kNoWindow;
  }
  return sdl->Run(s.options, [&s](float dt) {
    // Stored before RunFrame, since the Input hook reads it during that frame.
    s.frameDt = dt;
    Application::RunFrame(dt);
  });
}

void Platform::Shutdown() {
  State& s = S();
  for (int id : s.hooks) Application::RemoveHook(id);
  s.hooks.clear();
  if (s.backEnd) s.backEnd->Shutdown();
  s.backEnd.reset();
  RunMode::headless_ = true;
  RunMode::phone_ = false;
}

bool Platform::windowed() { return S().backEnd && S().backEnd->windowed(); }
const PlatformOptions& Platform::options() { return S().options; }
int Platform::stopSignal() { return HeadlessPlatform::stopSignal(); }

int Platform::AddEventHandler(std::function<void(const SDL_Event&)> handler) {
  return SdlPlatform::AddEventHandler(std::move(handler));
}
void Platform::RemoveEventHandler(int id) { SdlPlatform::RemoveEventHandler(id); }

}  // namespace eng
