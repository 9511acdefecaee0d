#include "engine/ui/UISystem.h"

#include "engine/app/Application.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIRenderer.h"

namespace eng {

namespace {
struct State {
  bool installed = false;
  int input = 0, draw = 0, end = 0;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

void UISystem::EnsureInstalled() {
  State& s = S();
  if (s.installed) return;
  s.installed = true;
  s.input = Application::AddHook(FramePhase::Input, [] { EventSystem::Process(); });
  s.draw = Application::AddHook(FramePhase::Interface, [] {
    if (RenderSystem::glEnabled()) UIRenderer::DrawFrame();
  });
  // Between tests: no pointer or selection left over from the last one.
  Application::AddResetHook([] { EventSystem::Reset(); });
  s.end = Application::AddHook(FramePhase::EndOfFrame, [] {
    State& st = S();
    Application::RemoveHook(st.input);
    st.input = Application::AddHook(FramePhase::Input, [] { EventSystem::Process(); });
  });
}

void UISystem::Uninstall() {
  State& s = S();
  if (!s.installed) return;
  Application::RemoveHook(s.input);
  Application::RemoveHook(s.draw);
  Application::RemoveHook(s.end);
  s = State{};
}

bool UISystem::installed() { return S().installed; }

}  // namespace eng
