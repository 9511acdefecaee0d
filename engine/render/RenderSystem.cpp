#include "engine/render/RenderSystem.h"

#include "engine/app/Application.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Graphics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"

namespace eng {

namespace {
bool& Gl() {
  static bool on = false;
  return on;
}
}  // namespace

void RenderSystem::EnsureInstalled() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  Application::AddHook(FramePhase::Render, [] {
    ParticleSystem::StepAll(Time::deltaTime, Time::unscaledDeltaTime);
    if (Gl()) GlRenderer::RenderFrame();
    Graphics::ClearQueued();
  });
}

void RenderSystem::SetGlEnabled(bool on) { Gl() = on; }
bool RenderSystem::glEnabled() { return Gl(); }

void RenderSystem::DrawNow() {
  if (Gl()) GlRenderer::RenderFrame();
}

}  // namespace eng
