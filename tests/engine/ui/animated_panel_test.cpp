// AnimatedPanel's states under sequences of calls, including repeated and contrary ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/Time.h"
#include "engine/ui/AnimatedPanel.h"
#include "engine/ui/CanvasGroup.h"
#include "ui_fixture.h"

namespace eng::test {
namespace {

// One call or wait, together with what must hold right after it. Rows fill the members in order,
// so a step that is not a Wait still passes 0 for its frames.
struct PanelStep {
  enum Kind { Appear, Disappear, AppearNow, DisappearNow, Wait } kind;
  int frames = 0;  // Wait: frames of 1/60 s
  // After the step:
  PanelState state;
  bool active;
  float alpha;
};

struct PanelCase {
  const char* name;
  std::vector<PanelStep> steps;
};

class PanelTable : public UiTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(PanelTable, GoesThroughTheStates) {
  GameObject* canvas = MakeCanvas();
  GameObject* obj = MakeRect(canvas, "menu", {0, 0}, {400, 300});
  // A scale other than 1 shows whether the panel returns to the object's own scale after
  // appearing, which is checked at the end.
  obj->transform()->set_localScale({2, 2, 1});
  auto* panel = obj->AddComponent<AnimatedPanel>();
  panel->appearTime = 0.25f;
  panel->disappearTime = 0.2f;
  ASSERT_FALSE(obj->activeSelf()) << "a panel made hidden starts inactive";
  int i = 0;
  for (const PanelStep& s : GetParam().steps) {
    switch (s.kind) {
      case PanelStep::Appear: panel->Appear(); break;
      case PanelStep::Disappear: panel->Disappear(); break;
      case PanelStep::AppearNow: panel->AppearImmediate(); break;
      case PanelStep::DisappearNow: panel->DisappearImmediate(); break;
      case PanelStep::Wait: Frames(s.frames); break;
    }
    // The trace starts after the step has run, so it labels the checks below with the step's index
    // but not a failure raised inside the step itself.
    SCOPED_TRACE("step " + std::to_string(i++));
    EXPECT_EQ(panel->state(), s.state);
    EXPECT_EQ(obj->activeSelf(), s.active);
    // The test adds no CanvasGroup of its own, so the panel has to have provided one, and it must
    // be there in the hidden state too.
    auto* group = obj->GetComponent<CanvasGroup>();
    ASSERT_TRUE(group);
    EXPECT_NEAR(group->alpha, s.alpha, 0.02f);
    // Raycasts are let through only while disappearing; a Hidden panel has the flag set again, its
    // object being inactive by then.
    EXPECT_EQ(group->blocksRaycasts, s.state != PanelState::Disappearing);
  }
  if (panel->state() == PanelState::Shown) {
    EXPECT_NEAR(obj->transform()->localScale().x, 2, 1e-4f);
  }
}

using S = PanelState;
using P = PanelStep;
// Appearing takes 0.25 s, or 15 frames, so 6 frames give alpha 0.4; disappearing takes 12 frames,
// so 6 give 0.5. Turning round keeps the current alpha and the full-range speed: from 0.6, six
// frames down remove 0.5 and leave 0.1. From 0.5 upwards 7.5 frames are needed, so 8 suffice. The
// repeated calls are followed by waits too short for a restart: 12 frames after a fresh Appear
// would reach only 0.8, and 9 after a fresh Disappear would still leave 0.25.
INSTANTIATE_TEST_SUITE_P(
    Calls, PanelTable,
    ::testing::Values(
        PanelCase{"appears_over_its_time",
                  {{P::Appear, 0, S::Appearing, true, 0}, {P::Wait, 6, S::Appearing, true, 0.4f},
                   {P::Wait, 12, S::Shown, true, 1}}},
        PanelCase{"appear_again_while_appearing_does_not_restart",
                  {{P::Appear, 0, S::Appearing, true, 0}, {P::Wait, 6, S::Appearing, true, 0.4f},
                   {P::Appear, 0, S::Appearing, true, 0.4f}, {P::Wait, 12, S::Shown, true, 1}}},
        PanelCase{"appear_while_shown_does_nothing",
                  {{P::AppearNow, 0, S::Shown, true, 1}, {P::Appear, 0, S::Shown, true, 1},
                   {P::Wait, 3, S::Shown, true, 1}}},
        PanelCase{"disappear_mid_appear_turns_around",
                  {{P::Appear, 0, S::Appearing, true, 0}, {P::Wait, 9, S::Appearing, true, 0.6f},
                   {P::Disappear, 0, S::Disappearing, true, 0.6f}, {P::Wait, 6, S::Disappearing, true, 0.1f},
                   {P::Wait, 3, S::Hidden, false, 0}}},
        PanelCase{"disappear_again_while_disappearing_does_not_restart",
                  {{P::AppearNow, 0, S::Shown, true, 1}, {P::Disappear, 0, S::Disappearing, true, 1},
                   {P::Wait, 6, S::Disappearing, true, 0.5f}, {P::Disappear, 0, S::Disappearing, true, 0.5f},
                   {P::Wait, 9, S::Hidden, false, 0}}},
        PanelCase{"appear_mid_disappear_turns_around",
                  {{P::AppearNow, 0, S::Shown, true, 1}, {P::Disappear, 0, S::Disappearing, true, 1},
                   {P::Wait, 6, S::Disappearing, true, 0.5f}, {P::Appear, 0, S::Appearing, true, 0.5f},
                   {P::Wait, 8, S::Shown, true, 1}}},
        PanelCase{"disappear_while_hidden_does_nothing",
                  {{P::Disappear, 0, S::Hidden, false, 0}, {P::Wait, 3, S::Hidden, false, 0}}},
        PanelCase{"immediate_both_ways",
                  {{P::AppearNow, 0, S::Shown, true, 1}, {P::DisappearNow, 0, S::Hidden, false, 0},
                   {P::DisappearNow, 0, S::Hidden, false, 0}, {P::AppearNow, 0, S::Shown, true, 1}}},
        PanelCase{"immediate_cuts_an_animation_short",
                  {{P::Appear, 0, S::Appearing, true, 0}, {P::Wait, 3, S::Appearing, true, 0.2f},
                   {P::DisappearNow, 0, S::Hidden, false, 0}, {P::Wait, 3, S::Hidden, false, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, PanelsAnimateWhileTheGameIsPaused) {
  GameObject* canvas = MakeCanvas();
  auto* panel = MakeRect(canvas, "pause menu", {0, 0}, {400, 300})->AddComponent<AnimatedPanel>();
  // With game time stopped, the panel can reach Shown only if its animation runs on unscaled time.
  Time::timeScale = 0;
  panel->Appear();
  Frames(20);
  EXPECT_EQ(panel->state(), PanelState::Shown);
}

TEST_F(UiTest, APanelShownByCodeLaterIsSimplyShown) {
  GameObject* canvas = MakeCanvas();
  GameObject* obj = MakeRect(canvas, "status", {0, 0}, {400, 300});
  // The object is already inactive when the component is added. Activating it afterwards through
  // SetActive must count as showing the panel, at full alpha, and must not trigger the hiding that
  // a panel added to an active object goes through.
  obj->SetActive(false);
  auto* panel = obj->AddComponent<AnimatedPanel>();
  Frames(1);
  obj->SetActive(true);
  EXPECT_EQ(panel->state(), PanelState::Shown);
  EXPECT_TRUE(obj->activeSelf());
  EXPECT_FLOAT_EQ(obj->GetComponent<CanvasGroup>()->alpha, 1);
}

TEST_F(UiTest, ADisappearingPanelLetsThePointerThrough) {
  GameObject* canvas = MakeCanvas();
  Image* back = MakeImage(canvas, "world button", {0, 0}, {400, 300});
  // The dialog is a later sibling with the same rectangle, so it covers the button and takes the
  // first raycast.
  GameObject* obj = MakeRect(canvas, "dialog", {0, 0}, {400, 300});
  MakeImage(obj, "dialog bg", {0, 0}, {400, 300});
  auto* panel = obj->AddComponent<AnimatedPanel>();
  panel->AppearImmediate();
  EXPECT_EQ(EventSystem::Raycast({100, 100})->name, "dialog bg");
  panel->Disappear();
  // No frame runs between Disappear and this raycast, so the panel must stop blocking at the call
  // itself, while it is still almost fully visible.
  EXPECT_EQ(EventSystem::Raycast({100, 100}), back->gameObject());
}

}  // namespace
}  // namespace eng::test
