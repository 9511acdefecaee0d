// RectTransform layout under a screen-space canvas: anchors, pivot, size and position give the
// expected screen rectangle, with canvas scaling, nesting and Transform scale.
#include <gtest/gtest.h>

#include <optional>

#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "ui_fixture.h"

namespace eng::test {
namespace {

// Checks the arithmetic from anchors, pivot, size, position and scale to screen pixels, and back
// from a screen point. The table rows build a canvas, an optional parent and one rectangle, then
// read worldRect() with no layout call in between; the single tests ask again after moving the
// transform, resizing the screen, setting offsets or rotating. A second table covers the canvas
// scale itself, with the screen size set before the canvas is made. The expected figures rest on a
// 1920×1080 screen unless a test sets another.
struct LayoutCase {
  const char* name;
  // Screen pixels per canvas unit: at 0.5 a 400×200 rectangle covers 200×100 pixels.
  float canvasScale;
  std::optional<Rect> parent;  // a parent rectangle (bottom-left anchored, pivot 0) or the canvas itself
  // Anchors are fractions of the parent; sizeDelta is added to the span between them, and
  // anchoredPosition moves the pivot away from its place in that span.
  Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  float localScale;
  Rect expected;  // screen pixels
};

class LayoutTable : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTable, GivesTheScreenRectangle) {
  const LayoutCase& c = GetParam();
  GameObject* canvas = MakeCanvas("Canvas", 0, c.canvasScale);
  GameObject* parent = canvas;
  if (c.parent) parent = MakeRect(canvas, "parent", c.parent->position(), c.parent->size());
  GameObject* g = MakeRect(parent, "rect", c.anchoredPosition, c.sizeDelta, c.pivot);
  auto* rt = g->GetComponent<RectTransform>();
  // The anchors are set after the size and position, which must keep their values and take the
  // meaning the new anchors give them.
  rt->anchorMin = c.anchorMin;
  rt->anchorMax = c.anchorMax;
  g->transform()->set_localScale({c.localScale, c.localScale, 1});
  Rect r = rt->worldRect();
  EXPECT_NEAR(r.x, c.expected.x, 1e-3f);
  EXPECT_NEAR(r.y, c.expected.y, 1e-3f);
  EXPECT_NEAR(r.width, c.expected.width, 1e-3f);
  EXPECT_NEAR(r.height, c.expected.height, 1e-3f);
}

// Some rows worked out. stretched_inset: the anchors span 1920×1080, less 20 each way is
// 1900×1060, centred, so 10 is left on each side. top_right: the pivot corner is at (1910, 1070),
// less 300×40 gives (1610, 1030). half_scale_canvas: 100 units are 50 pixels, so the centre is x
// 1010 and the left edge 1010 - 100 = 910. stretched_in_parent: the width is 400 - 10 = 390, the
// height is the upper half of 200, and the corner is (100 + 5, 100 + 100).
INSTANTIATE_TEST_SUITE_P(
    Anchors, LayoutTable,
    ::testing::Values(
        LayoutCase{"centred", 1, {}, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {0, 0}, 1, {910, 515, 100, 50}},
        LayoutCase{"bottom_left", 1, {}, {0, 0}, {0, 0}, {0, 0}, {200, 100}, {10, 20}, 1, {10, 20, 200, 100}},
        LayoutCase{"top_right", 1, {}, {1, 1}, {1, 1}, {1, 1}, {300, 40}, {-10, -10}, 1, {1610, 1030, 300, 40}},
        LayoutCase{"stretched_inset", 1, {}, {0, 0}, {1, 1}, {.5f, .5f}, {-20, -20}, {0, 0}, 1, {10, 10, 1900, 1060}},
        LayoutCase{"top_bar", 1, {}, {0, 1}, {1, 1}, {.5f, 1}, {0, 80}, {0, 0}, 1, {0, 1000, 1920, 80}},
        LayoutCase{"half_scale_canvas", 0.5f, {}, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {400, 200}, {100, 0}, 1,
                   {910, 490, 200, 100}},
        LayoutCase{"scaled_about_pivot", 1, {}, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {50, 50}, 2, {50, 50, 200, 200}},
        LayoutCase{"centre_of_parent", 1, Rect{100, 100, 400, 400}, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 100},
                   {0, 0}, 1, {250, 250, 100, 100}},
        LayoutCase{"stretched_in_parent", 1, Rect{100, 100, 400, 200}, {0, .5f}, {1, 1}, {0, 0}, {-10, 0}, {5, 0},
                   1, {105, 200, 390, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, CodeThatMovesTheTransformIsFollowed) {
  GameObject* canvas = MakeCanvas();
  GameObject* g = MakeRect(canvas, "rect", {100, 100}, {50, 50});
  auto* rt = g->GetComponent<RectTransform>();
  // Reading the rectangle before the move makes sure the widget has already been laid out once, so
  // an earlier placement must not win over the new position.
  EXPECT_NEAR(rt->worldRect().x, 100, 1e-3f);
  g->transform()->set_position({300, 400, 0});  // a tween or a script moving the widget
  Rect r = rt->worldRect();
  EXPECT_NEAR(r.x, 300, 1e-3f);
  EXPECT_NEAR(r.y, 400, 1e-3f);
  // The move has to reach anchoredPosition too; with bottom-left anchors and a canvas scale of 1
  // it is the same 300.
  EXPECT_NEAR(rt->anchoredPosition.x, 300, 1e-3f);
  rt->anchoredPosition = {10, 20};  // and layout still drives it afterwards
  EXPECT_NEAR(rt->worldRect().x, 10, 1e-3f);
}

TEST_F(UiTest, AStretchedRectangleFollowsTheScreenSize) {
  GameObject* canvas = MakeCanvas();
  GameObject* g = MakeRect(canvas, "full", {0, 0}, {0, 0});
  auto* rt = g->GetComponent<RectTransform>();
  // With a zero size and position, the anchors alone make the rectangle, so it equals the whole
  // canvas.
  rt->anchorMax = {1, 1};
  EXPECT_NEAR(rt->worldRect().width, 1920, 1e-3f);
  Screen::SetSize(1280, 720);
  EXPECT_NEAR(rt->worldRect().width, 1280, 1e-3f);
  EXPECT_NEAR(rt->worldRect().height, 720, 1e-3f);
}

TEST_F(UiTest, OffsetsAreTheEdgesFromTheAnchors) {
  GameObject* canvas = MakeCanvas();
  // The pivot is off centre on purpose: offsets are measured from the anchors to the edges, so it
  // must not show in the results.
  auto* rt = MakeRect(canvas, "r", {0, 0}, {0, 0}, {0.3f, 0.7f})->GetComponent<RectTransform>();
  rt->anchorMax = {1, 1};
  rt->set_offsetMin({10, 20});
  // Setting the upper right edges must leave the lower left ones where they were. The right edge
  // becomes 1920 - 30 = 1890 and the top 1080 - 40 = 1040.
  rt->set_offsetMax({-30, -40});
  Rect r = rt->worldRect();
  EXPECT_NEAR(r.xMin(), 10, 1e-3f);
  EXPECT_NEAR(r.yMin(), 20, 1e-3f);
  EXPECT_NEAR(r.xMax(), 1890, 1e-3f);
  EXPECT_NEAR(r.yMax(), 1040, 1e-3f);
  EXPECT_NEAR(rt->offsetMin().x, 10, 1e-3f);
  EXPECT_NEAR(rt->offsetMax().y, -40, 1e-3f);
}

TEST_F(UiTest, HitTestingFollowsRotation) {
  GameObject* canvas = MakeCanvas();
  GameObject* g = MakeRect(canvas, "diamond", {500, 500}, {100, 100}, {.5f, .5f});
  g->transform()->set_localEulerAngles({0, 0, 45});
  auto* rt = g->GetComponent<RectTransform>();
  // The half diagonal is 50 × √2, about 70.7. This point is 65 above the centre, so inside; the
  // next is 45 + 45 = 90 away along the two axes, so beyond the diamond's side.
  EXPECT_TRUE(rt->ContainsWorldPoint({500, 565}));   // a tip of the diamond, outside the square
  EXPECT_FALSE(rt->ContainsWorldPoint({545, 545}));  // a corner of the square, outside the diamond
}

TEST_F(UiTest, AScreenPointInARectanglesOwnSpace) {
  GameObject* canvas = MakeCanvas("Canvas", 0, 0.5f);
  auto* rt = canvas->GetComponent<RectTransform>();
  Vector2 local;
  // The screen's centre is the canvas's pivot; a screen pixel is two reference pixels.
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {960 + 50, 540 - 20}, nullptr, local));
  // 50 pixels right and 20 down, divided by the scale of 0.5, are 100 and -40 units from the
  // pivot.
  EXPECT_NEAR(local.x, 100, 1e-3f);
  EXPECT_NEAR(local.y, -40, 1e-3f);
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, {1, 1}));
}

TEST_F(UiTest, AGraphicWithoutARectangleGetsOne) {
  GameObject* canvas = MakeCanvas();
  GameObject* g = GameObject::Create("label");
  g->transform()->SetParent(canvas->transform(), false);
  // The text is left unset, so what the pointer hits is the rectangle and not any glyphs.
  g->AddComponent<Text>();
  GameObject* hit = EventSystem::Raycast({960, 540});  // the default 100×100 at the canvas's centre
  EXPECT_EQ(hit, g);
}

struct ScaleCase {
  Vector2 screen;
  // 0 follows the screen's width, 1 its height, and values between mix the two.
  float match;
  float expected;
};

class ScalerTable : public UiTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScalerTable, ScalesWithTheScreen) {
  Screen::SetSize((int)GetParam().screen.x, (int)GetParam().screen.y);
  GameObject* canvas = MakeCanvas();
  auto* s = canvas->GetComponent<CanvasScaler>();
  s->uiScaleMode = ScaleMode::ScaleWithScreenSize;
  s->matchWidthOrHeight = GetParam().match;
  EXPECT_NEAR(canvas->GetComponent<Canvas>()->scaleFactor(), GetParam().expected, 1e-3f);
  EXPECT_NEAR(s->scaleFactor, GetParam().expected, 1e-3f);
}

// The reference is 1920×1080: 1280 / 1920 = 0.6667 and 2560 / 1920 = 1.3333. At match 0.5 the two
// ratios are mixed as a geometric mean, √(1.3333 × 1) = 1.1547, where a plain average would give
// 1.1667.
INSTANTIATE_TEST_SUITE_P(Reference1080p, ScalerTable,
                         ::testing::Values(ScaleCase{{1920, 1080}, 0, 1}, ScaleCase{{1280, 720}, 0, 0.6667f},
                                           ScaleCase{{1280, 720}, 1, 0.6667f}, ScaleCase{{2560, 1080}, 0, 1.3333f},
                                           ScaleCase{{2560, 1080}, 1, 1}, ScaleCase{{2560, 1080}, 0.5f, 1.1547f}));

TEST_F(UiTest, AConstantScaleIsWhatTheGameSets) {
  Screen::SetSize(1280, 720);
  GameObject* canvas = MakeCanvas("Canvas", 0, 0.75f);
  EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->scaleFactor(), 0.75f);
  // The canvas covers the screen in its own units, so a scale below 1 makes it larger: 1280 / 0.75
  // is about 1706.67.
  EXPECT_NEAR(canvas->GetComponent<RectTransform>()->rect().width, 1280 / 0.75f, 1e-2f);
}

}  // namespace
}  // namespace eng::test
