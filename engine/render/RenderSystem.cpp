/*
 * Hooks drawing into the frame through one shared State. Install adds a render hook and a reset
 * hook, and Attach sets the back end that hook draws with. The hook reads the state anew each
 * frame, so Install and Attach may come in either order.
 */
#include "engine/render/RenderSystem.h"

#include "engine/app/Application.h"
#include "engine/render/Graphics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/time/Time.h"

namespace eng {

namespace {
struct State {
  bool installed = false;
  bool drawOnlyCaptured = false;
  RenderBackEnd* renderer = nullptr;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

void RenderSystem::Install() {
  // A second pass would add the hook again, stepping particles and drawing twice a frame.
  if (S().installed) return;
  S().installed = true;
  Application::AddHook(FramePhase::Render, [] {
    if (drawing()) ParticleSystem::StepAll(Time::deltaTime, Time::unscaledDeltaTime);
    if (drawsThisFrame()) S().renderer->DrawFrame();
    // Runs on undrawn frames too, otherwise queued meshes would pile up until a drawn one.
    Graphics::ClearQueued();
  });
  Application::AddResetHook([] { S().drawOnlyCaptured = false; });
}

bool RenderSystem::installed() { return S().installed; }
void RenderSystem::Attach(RenderBackEnd* renderer) { S().renderer = renderer; }
RenderBackEnd* RenderSystem::renderer() { return S().renderer; }

void RenderSystem::SetDrawOnlyCaptured(bool on) { S().drawOnlyCaptured = on; }
bool RenderSystem::drawsThisFrame() { return S().renderer && (!S().drawOnlyCaptured || Screenshot::pending()); }

void RenderSystem::DrawNow() {
  if (RenderBackEnd* r = S().renderer) r->DrawFrame();
}

}  // namespace eng
