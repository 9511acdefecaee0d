/*
 * Hooks pointer handling and interface drawing into the application's frame and takes them out
 * again. Install keeps the two hook ids in the shared State, and Uninstall needs them to remove
 * the hooks.
 */
#include "engine/ui/UISystem.h"

#include "engine/app/Application.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIRenderer.h"

namespace eng {

namespace {
struct State {
  bool installed = false;
  // Kept apart from installed because Uninstall leaves the reset hook in place; installing again
  // must not add a second one.
  bool resetAdded = false;
  int input = 0, draw = 0;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

void UISystem::Install() {
  State& s = S();
  if (s.installed) return;
  s.installed = true;
  s.input = Application::AddHook(FramePhase::Input, [] { EventSystem::Process(); }, HookOrder::kInterface);
  s.draw = Application::AddHook(FramePhase::Interface, [] {
    if (RenderSystem::drawsThisFrame()) UIRenderer::DrawFrame();
  });
  // Between tests: no pointer or selection left over from the last one.
  if (!s.resetAdded) Application::AddResetHook([] { EventSystem::Reset(); });
  s.resetAdded = true;
}

void UISystem::Uninstall() {
  State& s = S();
  if (!s.installed) return;
  Application::RemoveHook(s.input);
  Application::RemoveHook(s.draw);
  s.installed = false;
  s.input = s.draw = 0;
}

bool UISystem::installed() { return S().installed; }

}  // namespace eng
