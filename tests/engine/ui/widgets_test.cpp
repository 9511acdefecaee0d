// Toggles and their groups, sliders and dropdowns: values and the events they fire.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "ui_fixture.h"

namespace eng::test {
namespace {

// ---- toggles ----

struct ToggleOp {
  // Set and Quiet use both fields below, Click uses only the index, and AllOff uses neither.
  enum Kind { Set, Quiet, Click, AllOff } kind;
  int index = 0;
  bool value = true;
};

struct GroupCase {
  const char* name;
  bool allowSwitchOff;
  // Needs three entries, one for each toggle the test builds; the same goes for the final states.
  std::vector<bool> initial;
  std::vector<std::string> startEvents;  // fired when the scene starts
  std::vector<ToggleOp> ops;
  // Only what fires after the start, since the log is emptied between the two checks.
  std::vector<std::string> events;
  std::vector<bool> final;
};

// The fixture already brings in the test base class, so the parameter comes from
// WithParamInterface; TestWithParam would add that base a second time.
class GroupTable : public UiTest, public ::testing::WithParamInterface<GroupCase> {};

// Builds three toggles in one group, lets the group start, then plays the operations in order. One
// log shared by all three listeners records which toggle changed and in what sequence, so a case
// checks the order of events as well as their number.
TEST_P(GroupTable, SwitchesAndFiresAsExpected) {
  const GroupCase& c = GetParam();
  GameObject* canvas = MakeCanvas();
  auto* group = MakeRect(canvas, "group", {0, 0}, {1920, 1080})->AddComponent<ToggleGroup>();
  group->allowSwitchOff = c.allowSwitchOff;
  std::vector<std::string> events;
  std::vector<Toggle*> t;
  for (int i = 0; i < 3; ++i) {
    // The toggles are 200 wide and start at x 100, 400 and 700, from y 100 to 180. The click
    // position further down, 200 + 300 × index at y 140, is the centre of each, so the two
    // formulas must change together.
    Image* img = MakeImage(group->gameObject(), "t" + std::to_string(i), {100.0f + 300 * i, 100}, {200, 80});
    Toggle* tg = img->gameObject()->AddComponent<Toggle>();
    // The initial state is set silently and before the toggle joins the group, so that it leaves
    // nothing in the log.
    tg->SetIsOnWithoutNotify(c.initial[i]);
    tg->set_group(group);
    std::string name = "t" + std::to_string(i);
    // The name is captured by value because the string ends with each pass of the loop. Listeners
    // are attached before the first frame so that events fired by the group's start are caught.
    tg->onValueChanged.AddListener([&events, name](bool on) { events.push_back(name + (on ? " on" : " off")); });
    t.push_back(tg);
  }
  Step();  // the group starts
  EXPECT_EQ(events, c.startEvents);
  events.clear();
  for (const ToggleOp& op : c.ops) {
    switch (op.kind) {
      case ToggleOp::Set: t[op.index]->set_isOn(op.value); break;
      case ToggleOp::Quiet: t[op.index]->SetIsOnWithoutNotify(op.value); break;
      case ToggleOp::Click: Click({200.0f + 300 * op.index, 140}); break;
      case ToggleOp::AllOff: group->SetAllTogglesOff(); break;
    }
  }
  EXPECT_EQ(events, c.events);
  std::vector<bool> states;
  for (Toggle* tg : t) states.push_back(tg->isOn());
  EXPECT_EQ(states, c.final);
}

using Op = ToggleOp;
// When another toggle is switched on, the old one reports off before the new one reports on. In
// "clicks", the first click hits the only toggle that is on and is refused, the second moves the
// choice to t2, and the third is refused again, leaving two events from three clicks.
// SetAllTogglesOff gets past the rule that one must stay on, and a silent change still turns the
// others off.
INSTANTIATE_TEST_SUITE_P(
    Groups, GroupTable,
    ::testing::Values(
        GroupCase{"switching_one_on_turns_the_other_off", false, {true, false, false}, {},
                  {{Op::Set, 1, true}}, {"t0 off", "t1 on"}, {false, true, false}},
        GroupCase{"the_last_one_on_stays_on", false, {false, true, false}, {}, {{Op::Set, 1, false}}, {},
                  {false, true, false}},
        GroupCase{"switch_off_allowed", true, {false, true, false}, {}, {{Op::Set, 1, false}}, {"t1 off"},
                  {false, false, false}},
        GroupCase{"setting_the_same_value_fires_nothing", false, {true, false, false}, {},
                  {{Op::Set, 0, true}, {Op::Set, 2, false}}, {}, {true, false, false}},
        GroupCase{"without_notify_is_silent_but_exclusive", false, {true, false, false}, {},
                  {{Op::Quiet, 2, true}}, {}, {false, false, true}},
        GroupCase{"clicks", false, {true, false, false}, {},
                  {{Op::Click, 0}, {Op::Click, 2}, {Op::Click, 2}}, {"t0 off", "t2 on"}, {false, false, true}},
        GroupCase{"clicks_with_switch_off", true, {true, false, false}, {}, {{Op::Click, 0}, {Op::Click, 0}},
                  {"t0 off", "t0 on"}, {true, false, false}},
        GroupCase{"all_off_even_when_not_allowed", false, {false, false, true}, {}, {{Op::AllOff}}, {"t2 off"},
                  {false, false, false}},
        GroupCase{"a_group_with_none_on_starts_its_first", false, {false, false, false}, {"t0 on"}, {}, {},
                  {true, false, false}},
        GroupCase{"a_group_that_may_be_off_stays_off", true, {false, false, false}, {}, {}, {},
                  {false, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

// The log ends with two false entries: one from the first real switch off, and one after the
// silent switch on, which changes the state without being logged itself. Setting the state it
// already has adds nothing.
TEST_F(UiTest, AToggleFiresOnEveryRealChangeOnly) {
  GameObject* canvas = MakeCanvas();
  Image* img = MakeImage(canvas, "sound", {100, 100}, {50, 50});
  auto* check = MakeImage(img->gameObject(), "check", {0, 0}, {50, 50});
  auto* t = img->gameObject()->AddComponent<Toggle>();
  t->graphic = Ref<Graphic>(check);
  std::vector<bool> seen;
  t->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
  t->set_isOn(true);  // already on
  t->set_isOn(false);
  t->set_isOn(false);
  t->SetIsOnWithoutNotify(true);
  t->set_isOn(false);
  EXPECT_EQ(seen, (std::vector<bool>{false, false}));
  EXPECT_EQ(check->rendererAlpha, 0.0f);  // the checkmark hides while off
  t->set_isOn(true);
  EXPECT_EQ(check->rendererAlpha, 1.0f);
  // From here the toggle is on, so a click that got through would show as off. The point 110, 110
  // lies inside the 50 × 50 square that starts at 100, 100.
  t->interactable = false;
  Click({110, 110});
  EXPECT_TRUE(t->isOn());
}

// ---- sliders ----

struct SliderCase {
  const char* name;
  float min, max;
  bool whole;
  float start, set;
  float expected;
  // Either 0 or 1, as a case makes a single assignment.
  int events;
};

class SliderTable : public UiTest, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderTable, ClampsRoundsAndFiresOnChange) {
  const SliderCase& c = GetParam();
  GameObject* canvas = MakeCanvas();
  auto* s = MakeRect(canvas, "volume", {100, 100}, {400, 30})->AddComponent<Slider>();
  // Range and rounding are set before the starting value, and the listener is added after it, so
  // only the assignment under test can be counted.
  s->set_minValue(c.min);
  s->set_maxValue(c.max);
  s->set_wholeNumbers(c.whole);
  s->SetValueWithoutNotify(c.start);
  std::vector<float> seen;
  s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  s->set_value(c.set);
  EXPECT_FLOAT_EQ(s->value(), c.expected);
  // This has to stop the test on a mismatch, because the next check reads the first entry.
  ASSERT_EQ((int)seen.size(), c.events);
  if (c.events) {
    EXPECT_FLOAT_EQ(seen[0], c.expected);
  }
}

// A case expects an event only if the value after rounding and clamping differs from the start.
// 3.2 rounds to 3, which is already there, so nothing fires; -1 clamps to the 0 it started from.
// 42.7 ends at the maximum of 10. Not-a-number becomes the minimum, so 5 turns into 2 and fires
// once.
INSTANTIATE_TEST_SUITE_P(
    Values, SliderTable,
    ::testing::Values(SliderCase{"inside", 0, 1, false, 0, 0.5f, 0.5f, 1},
                      SliderCase{"above", 0, 1, false, 0, 2, 1, 1},
                      SliderCase{"below_at_the_bottom_already", 0, 1, false, 0, -1, 0, 0},
                      SliderCase{"rounded_down", 0, 10, true, 0, 3.4f, 3, 1},
                      SliderCase{"rounded_up", 0, 10, true, 0, 3.6f, 4, 1},
                      SliderCase{"rounds_to_the_same", 0, 10, true, 3, 3.2f, 3, 0},
                      SliderCase{"whole_and_clamped", 5, 10, true, 7, 42.7f, 10, 1},
                      SliderCase{"not_a_number", 2, 8, false, 5, std::nanf(""), 2, 1},
                      SliderCase{"same_value", 0, 1, false, 0.25f, 0.25f, 0.25f, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Lowering the maximum to 50 pulls the value down from 80 and fires once. Raising it to 60 leaves
// the value alone and is silent, but the normalized value changes, as it is measured against the
// new range.
TEST_F(UiTest, ASmallerRangeMovesTheValueAndSaysSo) {
  GameObject* canvas = MakeCanvas();
  auto* s = MakeRect(canvas, "hp", {100, 100}, {400, 30})->AddComponent<Slider>();
  s->set_maxValue(100);
  s->SetValueWithoutNotify(80);
  std::vector<float> seen;
  s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  s->set_maxValue(50);
  s->set_maxValue(60);  // the value stays at 50
  EXPECT_EQ(seen, (std::vector<float>{50}));
  EXPECT_FLOAT_EQ(s->normalizedValue(), 50.0f / 60);
}

TEST_F(UiTest, ASliderFollowsThePointerAndMovesItsFillAndHandle) {
  GameObject* canvas = MakeCanvas();
  GameObject* obj = MakeRect(canvas, "music", {100, 100}, {400, 30});
  obj->AddComponent<Image>();
  auto* s = obj->AddComponent<Slider>();
  GameObject* area = MakeRect(obj, "Fill Area", {0, 0}, {400, 30});
  auto* fill = MakeRect(area, "Fill", {0, 0}, {0, 0})->GetComponent<RectTransform>();
  // MakeRect puts both anchors in the corner. Raising the upper one to 1 makes the fill as tall as
  // its area, and with a size of zero its width comes wholly from the anchors that the slider
  // moves.
  fill->anchorMax = {0, 1};
  // The centred pivot puts the middle of the handle, not its edge, on the anchor.
  auto* handle = MakeRect(area, "Handle", {0, 0}, {20, 0}, {.5f, .5f})->GetComponent<RectTransform>();
  handle->anchorMax = {0, 1};
  s->fillRect = Ref<RectTransform>(fill);
  s->handleRect = Ref<RectTransform>(handle);
  s->set_maxValue(100);
  s->set_wholeNumbers(true);

  // The slider spans x 100 to 500, so 200 is a quarter of the way along and gives 25 of 100.
  MouseTo({200, 115});
  MouseDown();
  EXPECT_FLOAT_EQ(s->value(), 25);
  // 301 of 400 is 75.25, which whole numbers round to 75.
  MouseTo({401, 115});  // dragged with no threshold
  EXPECT_FLOAT_EQ(s->value(), 75);
  // Far past the right end at 500: the drag goes on outside the slider and the value stops at the
  // maximum.
  MouseTo({900, 115});
  MouseUp();
  EXPECT_FLOAT_EQ(s->value(), 100);
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 1);
  s->set_value(30);
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.3f);
  EXPECT_FLOAT_EQ(handle->anchorMin.x, 0.3f);
  // The handle's centre lands at 100 + 120 = 220, which shows that the anchors really move it on
  // screen.
  EXPECT_NEAR(handle->worldRect().center().x, 100 + 0.3f * 400, 1e-3f);

  s->interactable = false;  // a bar: the pointer moves nothing
  Click({150, 115});
  EXPECT_FLOAT_EQ(s->value(), 30);
}

// ---- dropdowns ----

TEST_F(UiTest, ADropdownOpensPicksAndCloses) {
  GameObject* canvas = MakeCanvas();
  GameObject* obj = MakeRect(canvas, "resolution", {100, 800}, {300, 40});
  obj->AddComponent<Image>();
  auto* d = obj->AddComponent<Dropdown>();
  auto* caption = MakeRect(obj, "Label", {0, 0}, {300, 40})->AddComponent<Text>();
  d->captionText = Ref<Text>(caption);
  // The click on the third row relies on this height. With 60, the same point, 100 below the edge,
  // would fall in the second row.
  d->itemHeight = 40;
  d->AddOptions({"大", "中", "小"});
  EXPECT_EQ(caption->text, "大");
  // Attached after the options are filled in, so the log holds only later changes.
  std::vector<int> seen;
  d->onValueChanged.AddListener([&](int v) { seen.push_back(v); });

  Click({200, 820});
  EXPECT_TRUE(d->IsExpanded());
  Click({200, 700});  // the third row hangs 80..120 below the dropdown's bottom edge at 800
  // One more frame passes after the release before the list is expected to be closed.
  Step();
  EXPECT_FALSE(d->IsExpanded());
  EXPECT_EQ(d->value(), 2);
  EXPECT_EQ(caption->text, "小");

  Click({200, 820});
  // Well away from both the dropdown, which spans x 100 to 400, and its rows.
  Click({1500, 200});  // elsewhere: closes, changes nothing
  Step();
  EXPECT_FALSE(d->IsExpanded());
  d->set_value(2);
  d->set_value(9);  // clamped to the last option, which it already is
  // Only the pick from the list was logged; closing without a choice and both assignments left the
  // value at 2.
  EXPECT_EQ(seen, (std::vector<int>{2}));
  // A silent change still updates the caption, though no listener hears of it.
  d->SetValueWithoutNotify(0);
  EXPECT_EQ(caption->text, "大");
  EXPECT_EQ(seen.size(), 1u);
}

}  // namespace
}  // namespace eng::test
