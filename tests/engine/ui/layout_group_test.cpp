// Layout groups place their children (rows, columns, grids) and masks clip what is hit.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "ui_fixture.h"

namespace eng::test {
namespace {

// Checks where layout groups put their children and which widget a screen point then hits. Each
// table row holds a function that adds and sets up one group; the table test runs it on a 400×300
// list, calls Arrange() and compares the children's world rectangles with the row. The tests after
// the table go through EventSystem::Raycast, one relying on groups being arranged without an
// explicit call, the other on nested masks. Screen coordinates grow upwards from the bottom left,
// so a column's first child has the highest y.
struct GroupLayoutCase {
  const char* name;
  int children;  // each 100×50 before the group touches it
  std::function<LayoutGroup*(GameObject*)> make;
  // Children left out of this list are placed but not checked, so a row may name just the first
  // and last.
  std::vector<std::pair<int, Rect>> expected;  // child index, screen rectangle
};

class GroupLayoutTable : public UiTest, public ::testing::WithParamInterface<GroupLayoutCase> {};

TEST_P(GroupLayoutTable, PlacesTheChildren) {
  const GroupLayoutCase& c = GetParam();
  GameObject* canvas = MakeCanvas();
  GameObject* list = MakeRect(canvas, "list", {100, 100}, {400, 300});  // (100, 100) .. (500, 400)
  LayoutGroup* g = c.make(list);
  std::vector<RectTransform*> kids;
  // All children start on the same spot with a centred pivot, so a group that forgot the pivot
  // would be off by half a child, 50 across and 25 up.
  for (int i = 0; i < c.children; ++i)
    kids.push_back(MakeRect(list, "row", {0, 0}, {100, 50}, {0.5f, 0.5f})->GetComponent<RectTransform>());
  g->Arrange();
  for (auto& [i, want] : c.expected) {
    SCOPED_TRACE("child " + std::to_string(i));
    Rect r = kids[i]->worldRect();
    EXPECT_NEAR(r.x, want.x, 1e-2f);
    EXPECT_NEAR(r.y, want.y, 1e-2f);
    EXPECT_NEAR(r.width, want.width, 1e-2f);
    EXPECT_NEAR(r.height, want.height, 1e-2f);
  }
}

// T must be named by the caller, since it cannot be deduced from a lambda passed as a
// std::function.
template <class T>
std::function<LayoutGroup*(GameObject*)> Make(std::function<void(T*)> set) {
  // set is captured by value because the returned function is kept in the test table after Make
  // has returned.
  return [set](GameObject* g) {
    T* t = g->AddComponent<T>();
    set(t);
    return t;
  };
}

INSTANTIATE_TEST_SUITE_P(
    Groups, GroupLayoutTable,
    ::testing::Values(
        GroupLayoutCase{"column_from_the_top",
                        3,
                        Make<VerticalLayoutGroup>([](VerticalLayoutGroup* v) {
                          // Padding is left, right, top, bottom: the first child's bottom edge is
                          // 400 - 20 - 50 = 330, and each next one is 50 + 5 lower, giving 275 and
                          // 220.
                          v->padding = {10, 10, 20, 0};
                          v->spacing = 5;
                        }),
                        {{0, {110, 330, 100, 50}}, {1, {110, 275, 100, 50}}, {2, {110, 220, 100, 50}}}},
        GroupLayoutCase{"column_in_the_middle", 3,
                        Make<VerticalLayoutGroup>([](VerticalLayoutGroup* v) {
                          // The block is 3 × 50 + 2 × 5 = 160 high and centred on y 250, so it
                          // spans 170 to 330; across, 100 + (400 - 100) / 2 puts x at 250.
                          v->childAlignment = TextAnchor::MiddleCenter;
                          v->spacing = 5;
                        }),
                        {{0, {250, 280, 100, 50}}, {2, {250, 170, 100, 50}}}},
        GroupLayoutCase{"column_controlling_width", 2,
                        Make<VerticalLayoutGroup>([](VerticalLayoutGroup* v) {
                          v->padding = {10, 30, 0, 0};
                          // Only the width is controlled: 400 - 10 - 30 = 360, while the height
                          // stays 50.
                          v->childControlWidth = true;
                        }),
                        {{0, {110, 350, 360, 50}}, {1, {110, 300, 360, 50}}}},
        GroupLayoutCase{"column_sharing_height", 3,
                        Make<VerticalLayoutGroup>([](VerticalLayoutGroup* v) {
                          v->spacing = 6;
                          // Each child gets (300 - 2 × 6) / 3 = 96, so the last one ends exactly
                          // on the list's bottom edge.
                          v->childControlHeight = true;
                        }),
                        {{0, {100, 304, 100, 96}}, {2, {100, 100, 100, 96}}}},
        GroupLayoutCase{"row_from_the_left", 3,
                        Make<HorizontalLayoutGroup>([](HorizontalLayoutGroup* h) { h->spacing = 5; }),
                        {{0, {100, 350, 100, 50}}, {1, {205, 350, 100, 50}}, {2, {310, 350, 100, 50}}}},
        GroupLayoutCase{"row_bottom_right", 3,
                        Make<HorizontalLayoutGroup>([](HorizontalLayoutGroup* h) {
                          h->spacing = 5;
                          // The row is 3 × 100 + 2 × 5 = 310 wide and ends at x 500, so it starts
                          // at 190.
                          h->childAlignment = TextAnchor::LowerRight;
                        }),
                        {{0, {190, 100, 100, 50}}, {2, {400, 100, 100, 50}}}},
        GroupLayoutCase{"row_reversed", 2,
                        Make<HorizontalLayoutGroup>([](HorizontalLayoutGroup* h) { h->reverseArrangement = true; }),
                        {{1, {100, 350, 100, 50}}, {0, {200, 350, 100, 50}}}},
        GroupLayoutCase{"grid_wraps_to_the_width", 5,
                        Make<GridLayoutGroup>([](GridLayoutGroup* g) {
                          // Three cells take 320 of the 400 and a fourth would need 430, so child
                          // 3 opens a second row, 50 + 10 below the first.
                          g->cellSize = {100, 50};
                          g->spacing = {10, 10};
                        }),
                        {{0, {100, 350, 100, 50}}, {2, {320, 350, 100, 50}}, {3, {100, 290, 100, 50}}}},
        GroupLayoutCase{"grid_two_columns_from_the_right", 3,
                        Make<GridLayoutGroup>([](GridLayoutGroup* g) {
                          g->cellSize = {80, 40};
                          g->constraint = GridConstraint::FixedColumnCount;
                          g->constraintCount = 2;
                          // The start corner sets the filling order, not where the grid sits: the
                          // 160-wide block stays at the list's left, with child 0 in its right
                          // column at 100 + 80 = 180.
                          g->startCorner = GridCorner::UpperRight;
                        }),
                        {{0, {180, 360, 80, 40}}, {1, {100, 360, 80, 40}}, {2, {180, 320, 80, 40}}}},
        GroupLayoutCase{"grid_down_the_columns", 4,
                        Make<GridLayoutGroup>([](GridLayoutGroup* g) {
                          g->cellSize = {100, 100};
                          // 300 / 100 gives three cells to a column, so child 3 starts the second
                          // column at the top.
                          g->startAxis = GridAxis::Vertical;
                        }),
                        {{0, {100, 300, 100, 100}}, {2, {100, 100, 100, 100}}, {3, {200, 300, 100, 100}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, GroupsAreArrangedBeforeThePointerLooks) {
  GameObject* canvas = MakeCanvas();
  GameObject* list = MakeRect(canvas, "list", {100, 100}, {400, 300});
  list->AddComponent<VerticalLayoutGroup>();
  MakeImage(list, "first", {0, 0}, {400, 100});
  Image* second = MakeImage(list, "second", {0, 0}, {400, 100});
  // Without arranging, both sit at the bottom; arranged, the second row is at 200..300.
  EXPECT_EQ(EventSystem::Raycast({300, 250}), second->gameObject());
}

TEST_F(UiTest, AMaskClipsWhatThePointerHits) {
  GameObject* canvas = MakeCanvas();
  Image* behind = MakeImage(canvas, "behind", {0, 0}, {1920, 1080});
  GameObject* frame = MakeRect(canvas, "frame", {100, 100}, {400, 200});
  frame->AddComponent<RectMask2D>();
  // The row covers y 100 to 700 but the frame ends at 300, so the point at y 450 falls through to
  // the image behind.
  Image* row = MakeImage(frame, "long row", {0, 0}, {400, 600});  // reaches far above the frame
  EXPECT_EQ(EventSystem::Raycast({200, 250}), row->gameObject());
  EXPECT_EQ(EventSystem::Raycast({200, 450}), behind->gameObject());
  GameObject* inner = MakeRect(frame, "inner", {0, 0}, {100, 100});
  inner->AddComponent<RectMask2D>();
  // The cell reaches x 400 but the inner mask cuts it at 200, so at x 250 the pointer finds the
  // row, which only the outer frame clips.
  Image* cell = MakeImage(inner, "cell", {0, 0}, {300, 300});
  EXPECT_EQ(EventSystem::Raycast({150, 150}), cell->gameObject());
  EXPECT_EQ(EventSystem::Raycast({250, 150}), row->gameObject());  // outside the inner mask
}

}  // namespace
}  // namespace eng::test
