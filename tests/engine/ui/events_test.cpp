// The event system: clicks, enter/exit pairing, which widget is hit, several pointers, drags,
// selection and typing, and the selection-state transition.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "ui_fixture.h"
#include "support/RunModeForTests.h"

namespace eng::test {

// Writes every pointer event it hears to a shared log: "enter panel -1".
class PointerLog : public MonoBehaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler {
  ENG_COMPONENT(PointerLog)
 public:
  // Shared by all instances so that the order of events across several objects can be compared in
  // one list. Being static, it outlives a test and has to be cleared in the fixture's SetUp.
  static inline std::vector<std::string> lines;
  void Note(const char* what, const PointerEventData& e) {
    // The pointer id is part of the line, so mouse events (-1) and touch events can be told apart.
    lines.push_back(std::string(what) + " " + name() + " " + std::to_string(e.pointerId));
  }
  void OnPointerEnter(const PointerEventData& e) override { Note("enter", e); }
  void OnPointerExit(const PointerEventData& e) override { Note("exit", e); }
  void OnPointerDown(const PointerEventData& e) override { Note("down", e); }
  void OnPointerUp(const PointerEventData& e) override { Note("up", e); }
  void OnPointerClick(const PointerEventData& e) override { Note("click", e); }
};
ENG_REGISTER(PointerLog, MonoBehaviour) {}

// Keeps its lines per instance, unlike PointerLog. It takes no press or click events, so it can
// sit on a parent and pick up drags that begin on a child button.
class DragLog : public MonoBehaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
  ENG_COMPONENT(DragLog)
 public:
  std::vector<std::string> lines;
  void OnBeginDrag(const PointerEventData&) override { lines.push_back("begin"); }
  void OnDrag(const PointerEventData&) override { lines.push_back("drag"); }
  void OnEndDrag(const PointerEventData&) override { lines.push_back("end"); }
};
ENG_REGISTER(DragLog, MonoBehaviour) {}

// A button that remembers each state change it is told about.
class StateButton : public Button {
  ENG_COMPONENT(StateButton)
 public:
  std::vector<std::string> states;
  void DoStateTransition(SelectionState s, bool instant) override {
    // The base transition runs first so that the button still tints its image; without this call
    // the tint check in the transition test would fail.
    Button::DoStateTransition(s, instant);
    // Indexed by the enum's value, so the names must stay in the enumerators' order, and a new
    // state would need an entry here. An exclamation mark in the log stands for an instant change.
    static const char* names[] = {"Normal", "Highlighted", "Pressed", "Disabled"};
    states.push_back(std::string(names[(int)s]) + (instant ? "!" : ""));
  }
};
ENG_REGISTER(StateButton, Button) {}

// A method called by name from a content-bound event.
class Poked : public MonoBehaviour {
  ENG_COMPONENT(Poked)
 public:
  int pokes = 0;
  void Poke() { ++pokes; }
};
// Content-bound calls look the method up by this string, not by the C++ name.
ENG_REGISTER(Poked, MonoBehaviour) { t.method("Poke", &Poked::Poke); }

namespace {

class EventsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Drops what an earlier test left in the static log.
    PointerLog::lines.clear();
    canvas = MakeCanvas();
  }
  // The Image gives the button something for a raycast to hit. When clicks is passed, the listener
  // keeps the raw pointer, so the counter must outlive any click on the button; with null no
  // listener is added.
  Button* MakeButton(const std::string& name, Vector2 pos, Vector2 size = {200, 80}, int* clicks = nullptr) {
    Image* img = MakeImage(canvas, name, pos, size);
    auto* b = img->gameObject()->AddComponent<Button>();
    if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }
  GameObject* canvas = nullptr;
};

TEST_F(EventsTest, AClickCallsOnClickOnce) {
  int clicks = 0;
  MakeButton("ok", {100, 100}, {200, 80}, &clicks);
  // The button covers (100, 100) to (300, 180), so this is its centre.
  Click({200, 140});
  EXPECT_EQ(clicks, 1);
  Click({600, 600});  // outside
  EXPECT_EQ(clicks, 1);
  // Pressed inside, released outside, and the other way round: no click.
  MouseTo({200, 140});
  MouseDown();
  MouseTo({600, 600});
  MouseUp();
  // The pointer is still at (600, 600), so this press begins outside and is released inside.
  MouseDown();
  MouseTo({200, 140});
  MouseUp();
  EXPECT_EQ(clicks, 1);
  // A press and a release in the same frame still click.
  Step([] {
    // The pointer is already over the button from the move before. Handling only the final button
    // state of a frame would miss this click.
    Input::SimulateMouseButtonDown(0);
    Input::SimulateMouseButtonUp(0);
  });
  EXPECT_EQ(clicks, 2);
  // Other buttons do not click.
  MouseDown(1);
  MouseUp(1);
  EXPECT_EQ(clicks, 2);
}

// One way of making a button unresponsive. The function gets a finished, working button and
// changes it before the click.
struct OffCase {
  const char* name;
  std::function<void(Button*)> disable;
};

class NotInteractable : public EventsTest, public ::testing::WithParamInterface<OffCase> {};

TEST_P(NotInteractable, IgnoresTheClick) {
  int clicks = 0;
  Button* b = MakeButton("ok", {100, 100}, {200, 80}, &clicks);
  GetParam().disable(b);
  Click({200, 140});
  EXPECT_EQ(clicks, 0);
  // Press bypasses the pointer and raycast altogether, so the button itself must check that it can
  // be used; refusing the hit would not be enough.
  b->Press();
  EXPECT_EQ(clicks, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, NotInteractable,
    ::testing::Values(OffCase{"interactable_false", [](Button* b) { b->interactable = false; }},
                      OffCase{"group_not_interactable",
                              [](Button* b) {
                                // The group goes on the canvas, the button's parent, to show that
                                // the setting reaches down to children.
                                b->gameObject()->parentObject()->AddComponent<CanvasGroup>()->interactable = false;
                              }},
                      OffCase{"component_disabled", [](Button* b) { b->set_enabled(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventsTest, EnterAndExitComeInPairsFromTheWidgetUp) {
  GameObject* panel = MakeRect(canvas, "panel", {100, 100}, {600, 300});
  panel->AddComponent<PointerLog>();
  // The panel spans x from 100 to 700, with a on 100 to 300 and b on 500 to 700. The panel has no
  // image, so it hears events only through its children.
  GameObject* a = MakeRect(panel, "a", {0, 0}, {200, 300});
  a->AddComponent<PointerLog>();
  a->AddComponent<Image>();
  GameObject* b = MakeRect(panel, "b", {400, 0}, {200, 300});
  b->AddComponent<PointerLog>();
  b->AddComponent<Image>();

  MouseTo({150, 200});
  MouseTo({160, 210});  // moving within: nothing new
  // Crossing from a to b exits one and enters the other, but the panel is an ancestor of both and
  // gets no event. Leaving for (1500, 900) then exits b first and the panel after it.
  MouseTo({550, 200});
  MouseTo({1500, 900});
  EXPECT_EQ(PointerLog::lines, (std::vector<std::string>{"enter a -1", "enter panel -1", "exit a -1", "enter b -1",
                                                          "exit b -1", "exit panel -1"}));
}

TEST_F(EventsTest, AnObjectDeactivatedWhileHoveredGetsItsExit) {
  GameObject* panel = MakeRect(canvas, "panel", {100, 100}, {600, 300});
  panel->AddComponent<PointerLog>();
  GameObject* a = MakeRect(panel, "a", {0, 0}, {200, 300});
  a->AddComponent<Image>();
  a->AddComponent<PointerLog>();
  MouseTo({150, 200});
  // Discards the two enter lines so that what follows starts with the exits.
  PointerLog::lines.clear();
  panel->SetActive(false);
  // No frame runs after SetActive(false), so the exits must be sent during that call, child before
  // parent.
  EXPECT_EQ(PointerLog::lines, (std::vector<std::string>{"exit a -1", "exit panel -1"}));
  // Shown again under the pointer: entered again on the next frame, once.
  panel->SetActive(true);
  Step();
  // The second frame would show up a repeated enter. Two exits and two enters make the four lines.
  Step();
  EXPECT_EQ(PointerLog::lines.size(), 4u);
  EXPECT_EQ(PointerLog::lines[2], "enter a -1");
}

TEST_F(EventsTest, AnObjectDestroyedWhileHoveredGetsItsExit) {
  GameObject* panel = MakeRect(canvas, "panel", {100, 100}, {600, 300});
  panel->AddComponent<PointerLog>();
  // The background has no log of its own, so just the panel's lines appear, although it is the
  // background that the pointer hits.
  MakeImage(panel, "bg", {0, 0}, {600, 300});
  MouseTo({150, 200});
  World::Destroy(panel);
  Step();  // destroyed at the end of this frame
  Step();
  EXPECT_EQ(PointerLog::lines, (std::vector<std::string>{"enter panel -1", "exit panel -1"}));
}

TEST_F(EventsTest, AClickHandlerThatHidesItsPanelStillPairsUp) {
  GameObject* panel = MakeRect(canvas, "panel", {100, 100}, {600, 300});
  panel->AddComponent<PointerLog>();
  Image* img = MakeImage(panel, "close", {0, 0}, {100, 100});
  auto* b = img->gameObject()->AddComponent<Button>();
  b->onClick.AddListener([panel] { panel->SetActive(false); });
  Click({150, 150});
  // The panel also listens for down, up and click, yet none are logged: the button below it
  // handles those first, while enter and exit go to the ancestors too. The exit comes from the
  // panel being hidden in the middle of the click.
  EXPECT_EQ(PointerLog::lines, (std::vector<std::string>{"enter panel -1", "exit panel -1"}));
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

// A change to two overlapping images on two canvases, and the name of the object that should then
// be hit.
struct HitCase {
  const char* name;
  std::function<void(GameObject* first, GameObject* second, Image* a, Image* b)> setup;
  const char* expected;  // name of the hit object, or "" for none
};

class TopMost : public UiTest, public ::testing::WithParamInterface<HitCase> {};

// Image a covers 100 to 400 in both directions and b covers 200 to 500, so (250, 250) lies inside
// both and the answer depends on order and flags alone.
TEST_P(TopMost, IsHitFirst) {
  GameObject* c1 = MakeCanvas("first canvas");
  GameObject* c2 = MakeCanvas("second canvas");
  Image* a = MakeImage(c1, "a", {100, 100}, {300, 300});
  Image* b = MakeImage(c2, "b", {200, 200}, {300, 300});
  GetParam().setup(c1, c2, a, b);
  GameObject* hit = EventSystem::Raycast({250, 250});
  // A miss returns null and is turned into an empty string, so the "nothing" case can share this
  // comparison.
  EXPECT_EQ(hit ? hit->name : std::string(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Order, TopMost,
    ::testing::Values(
        HitCase{"later_canvas", [](GameObject*, GameObject*, Image*, Image*) {}, "b"},
        HitCase{"higher_sort_order",
                [](GameObject* c1, GameObject*, Image*, Image*) { c1->GetComponent<Canvas>()->sortingOrder = 5; }, "a"},
        HitCase{"later_sibling",
                [](GameObject*, GameObject* c2, Image* a, Image*) {
                  // Passing true keeps the world position, so the images still overlap after the
                  // move. As the newest child, a comes after b and is on top.
                  a->transform()->SetParent(c2->transform(), true);
                },
                "a"},
        HitCase{"earlier_sibling",
                [](GameObject*, GameObject* c2, Image* a, Image*) {
                  a->transform()->SetParent(c2->transform(), true);
                  // Moving a in front of b in the child list puts it underneath, so b is hit
                  // again.
                  a->transform()->SetAsFirstSibling();
                },
                "b"},
        HitCase{"not_a_raycast_target", [](GameObject*, GameObject*, Image*, Image* b) { b->raycastTarget = false; },
                "a"},
        HitCase{"group_lets_hits_through",
                [](GameObject*, GameObject* c2, Image*, Image*) {
                  // Set on the canvas, the group takes b out of the raycast and leaves a on the
                  // other canvas as the next hit.
                  c2->AddComponent<CanvasGroup>()->blocksRaycasts = false;
                },
                "a"},
        HitCase{"transparent_still_hit", [](GameObject*, GameObject*, Image*, Image* b) { b->color.a = 0; }, "b"},
        HitCase{"inactive_canvas", [](GameObject*, GameObject* c2, Image*, Image*) { c2->SetActive(false); }, "a"},
        HitCase{"nothing",
                [](GameObject* c1, GameObject* c2, Image*, Image*) {
                  c1->SetActive(false);
                  c2->SetActive(false);
                },
                ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventsTest, ATouchAndTheMouseAreTwoPointers) {
  // Otherwise the finger would also drive the mouse, and the two pointers could not be told apart.
  Input::simulateMouseWithTouches = false;
  int clicksA = 0, clicksB = 0;
  MakeButton("a", {100, 100}, {200, 80}, &clicksA)->gameObject()->AddComponent<PointerLog>();
  MakeButton("b", {600, 100}, {200, 80}, &clicksB)->gameObject()->AddComponent<PointerLog>();
  MouseTo({150, 140});
  Tap(3, {650, 140});
  // The mouse stays over a throughout, so a gets no exit. The touch gets one after its click
  // because a lifted finger no longer points anywhere.
  EXPECT_EQ(PointerLog::lines, (std::vector<std::string>{"enter a -1", "enter b 3", "down b 3", "up b 3", "click b 3",
                                                          "exit b 3"}));
  EXPECT_EQ(clicksA, 0);
  EXPECT_EQ(clicksB, 1);
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject(-1));
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(3));

  // Both pressed at once, released in turn: each clicks its own button.
  Step([] {
    // The mouse still rests over a while finger 0 goes down on b. Each pointer has to remember its
    // own pressed object, or the first release would disturb the other press.
    Input::SimulateMouseButtonDown(0);
    Input::SimulateTouchBegin(0, {650, 140});
  });
  Step([] { Input::SimulateTouchEnd(0, {650, 140}); });
  MouseUp();
  EXPECT_EQ(clicksA, 1);
  EXPECT_EQ(clicksB, 2);
}

TEST_F(EventsTest, AFingerThatDrivesTheMouseClicksOnce) {
  int clicks = 0;
  MakeButton("ok", {100, 100}, {200, 80}, &clicks);
  // The test means nothing with this setting off, since it is about one tap arriving both as a
  // touch and as a simulated mouse click.
  ASSERT_TRUE(Input::simulateMouseWithTouches);
  Tap(0, {200, 140});
  // One more frame, so that a late second click from the simulated mouse would be counted.
  Step();
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventsTest, AnInputHookAddedAfterTheInterfaceStillFeedsItThatFrame) {
  MakeButton("ok", {100, 100})->gameObject()->AddComponent<PointerLog>();
  // A feeder installed late (a script driving the mouse): the interface reads pointers last in the
  // input phase whatever the order of installation, in this frame and the ones after.
  std::vector<Vector2> path = {{200, 140}, {600, 600}, {210, 150}};
  size_t next = 0;
  int hook = Application::AddHook(FramePhase::Input, [&] {
    // The hook runs a whole input frame by itself: begin, move, then update. The loop below
    // therefore advances with Frames and does not use the mouse helpers.
    Input::BeginFrame();
    if (next < path.size()) Input::SimulateMouseMove(path[next++]);
    Input::Update(1.0f / 60);
  });
  std::vector<std::vector<std::string>> seen;
  for (size_t i = 0; i < path.size(); ++i) {
    // Cleared before each frame so that every entry in seen holds one frame's events; an interface
    // that read input a frame late would leave the first entry empty.
    PointerLog::lines.clear();
    Frames(1);
    seen.push_back(PointerLog::lines);
  }
  // The hook captures path and next by reference, so it must be removed before they go out of
  // scope.
  Application::RemoveHook(hook);
  EXPECT_EQ(seen, (std::vector<std::vector<std::string>>{{"enter ok -1"}, {"exit ok -1"}, {"enter ok -1"}}));
}

TEST_F(EventsTest, APhoneHasNoMousePointer) {
  ScopedRunMode phone(true, true);
  MakeButton("ok", {100, 100})->gameObject()->AddComponent<PointerLog>();
  // This point lies on the button, so in the ordinary run mode the move would log an enter.
  MouseTo({200, 140});
  EXPECT_TRUE(PointerLog::lines.empty());
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

TEST_F(EventsTest, AHeadlessRunNobodyPointsAtHasNoPointer) {
  MakeImage(canvas, "corner", {0, 0}, {100, 100})->gameObject()->AddComponent<PointerLog>();
  Step();
  Step();
  EXPECT_TRUE(PointerLog::lines.empty()) << "the mouse rests at (0, 0) but nobody has moved it";
  // The first real movement brings the mouse pointer to life, and it enters the image it is over.
  MouseTo({50, 50});
  EXPECT_EQ(PointerLog::lines, (std::vector<std::string>{"enter corner -1"}));
}

TEST_F(EventsTest, IsPointerOverGameObjectMeansOverARaycastTarget) {
  Image* img = MakeImage(canvas, "bg", {100, 100}, {300, 300});
  MouseTo({200, 200});
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
  EXPECT_EQ(EventSystem::PointerTarget(-1), img->gameObject());
  img->raycastTarget = false;
  // The answer comes from the pointer pass, so a frame is run after changing the flag before
  // asking again.
  Step();
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
  img->raycastTarget = true;
  MouseTo({900, 900});
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

TEST_F(EventsTest, DraggingPastTheThresholdEndsTheButtonsPress) {
  GameObject* list = MakeRect(canvas, "list", {100, 100}, {400, 400});
  auto* drag = list->AddComponent<DragLog>();
  int clicks = 0;
  Image* row = MakeImage(list, "row", {0, 0}, {400, 100});
  row->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  MouseTo({200, 150});
  MouseDown();
  // Four pixels from the press is not yet a drag. The next move, 25 pixels further along y,
  // crosses the threshold and produces both "begin" and the first "drag".
  MouseTo({204, 150});  // under the threshold
  EXPECT_TRUE(drag->lines.empty());
  MouseTo({204, 175});
  MouseTo({204, 180});
  MouseUp();
  EXPECT_EQ(drag->lines, (std::vector<std::string>{"begin", "drag", "drag", "end"}));
  // The release at (204, 180) is still inside the row, which covers y from 100 to 200, so it is
  // the drag that cancels the click and not leaving the button. The drag itself is heard by the
  // list, the row's parent.
  EXPECT_EQ(clicks, 0);
}

TEST_F(EventsTest, AnInputFieldEditsTypedTextAndEndsOnce) {
  Image* box = MakeImage(canvas, "name", {100, 100}, {300, 60});
  auto* field = box->gameObject()->AddComponent<InputField>();
  auto* label = MakeRect(box->gameObject(), "label", {0, 0}, {300, 60})->AddComponent<Text>();
  field->textComponent = Ref<Text>(label);
  std::vector<std::string> changes, ends;
  field->onValueChanged.AddListener([&](std::string s) { changes.push_back(s); });
  field->onEndEdit.AddListener([&](std::string s) { ends.push_back(s); });

  Click({200, 130});
  EXPECT_TRUE(field->isFocused());
  EXPECT_EQ(EventSystem::currentSelectedGameObject(), box->gameObject());
  Step([] { Input::SimulateText("舰长"); });
  // The backspace removes the whole last character, although it takes several bytes in UTF-8, and
  // then A is added. Both happen in one frame and raise a single change event.
  Step([] { Input::SimulateText("\bA"); });
  EXPECT_EQ(field->text, "舰A");
  // A line break ends the edit and drops the focus without being added to the text.
  Step([] { Input::SimulateText("\n"); });
  EXPECT_EQ(changes, (std::vector<std::string>{"舰长", "舰A"}));
  EXPECT_EQ(ends, (std::vector<std::string>{"舰A"}));
  EXPECT_FALSE(field->isFocused());
  Step([] { Input::SimulateText("x"); });  // not focused: ignored
  EXPECT_EQ(field->text, "舰A");

  // Focus leaving by a press elsewhere ends the edit too; so does hiding the field.
  Click({200, 130});
  Click({900, 900});
  // This second edit changed nothing, yet it still reports its end.
  EXPECT_EQ(ends.size(), 2u);
  EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr);
  Click({200, 130});
  box->gameObject()->SetActive(false);
  // Checked without running a frame: hiding the field ends the edit during SetActive itself.
  EXPECT_EQ(ends.size(), 3u);
}

TEST_F(EventsTest, TheStateTransitionFollowsThePointer) {
  Image* img = MakeImage(canvas, "menu", {100, 100}, {200, 80});
  auto* b = img->gameObject()->AddComponent<StateButton>();
  MouseTo({150, 140});
  MouseDown();
  // A held button shows Normal while the pointer is away and Pressed again on return, because the
  // press is still remembered.
  MouseTo({900, 900});  // still held, no longer over it
  MouseTo({150, 140});
  MouseUp();
  MouseTo({900, 900});
  // A plain assignment that notifies nobody, so the change to Disabled is expected only once the
  // next frame has run.
  b->interactable = false;
  Step();
  // The first entry is the initial state, applied at once without a fade; the later ones follow
  // the pointer in order.
  EXPECT_EQ(b->states, (std::vector<std::string>{"Normal!", "Highlighted", "Pressed", "Normal", "Pressed",
                                                  "Highlighted", "Normal", "Disabled"}));
  // The standard transition tints the image.
  EXPECT_LT(img->tintColor.a, 1.0f);
}

TEST_F(EventsTest, AListenerThatThrowsIsLoggedAndTheOthersRun) {
  int after = 0;
  Button* b = MakeButton("ok", {100, 100});
  // The throwing listener is added first, so the counter can rise only if the event carries on
  // past the failure.
  b->onClick.AddListener([] { throw std::runtime_error("boom"); });
  b->onClick.AddListener([&] { ++after; });
  LogCapture log;
  Click({150, 140});
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(log.contains("boom", LogLevel::Error));
}

TEST_F(EventsTest, ContentBoundCallsRunByMethodNameAndSurviveACopy) {
  GameObject* target = GameObject::Create("MainUI");
  auto* poked = target->AddComponent<Poked>();
  int codeClicks = 0;
  Button* b = MakeButton("new game", {100, 100}, {200, 80}, &codeClicks);
  // Bound calls are kept in a list apart from code listeners, and one click has to run both.
  b->onClick.calls.push_back({Ref<GameObject>(target), "Poke"});
  Click({150, 140});
  EXPECT_EQ(poked->pokes, 1);
  EXPECT_EQ(codeClicks, 1);

  GameObject* copy = World::Instantiate(b->gameObject(), canvas->transform());
  auto* cb = copy->GetComponent<Button>();
  // The bound call is copied along with the button and still refers to the original target, which
  // lies outside the copied tree; that is why pressing the copy raises the same poke count.
  EXPECT_EQ(cb->onClick.calls.size(), 1u);
  EXPECT_EQ(cb->onClick.GetListenerCount(), 0);  // code listeners stay with the original
  cb->Press();
  EXPECT_EQ(poked->pokes, 2);
  EXPECT_EQ(codeClicks, 1);

  LogCapture log;
  // Added after the valid call, so a press now logs the unknown name as an error while the earlier
  // call still runs and brings the pokes to 3.
  b->onClick.calls.push_back({Ref<GameObject>(target), "NoSuchMethod"});
  b->Press();
  EXPECT_TRUE(log.contains("NoSuchMethod", LogLevel::Error));
  EXPECT_EQ(poked->pokes, 3);
}

}  // namespace
}  // namespace eng::test
