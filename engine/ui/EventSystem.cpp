/*
 * Turns mouse and touch input into hover, press, drag, click and selection calls. Process collects
 * a CanvasFrame, finds what each pointer hits, updates hover and then handles its buttons; after
 * that it retires vanished pointers, sends typing to the focused field and updates the widgets.
 * The functions share the State behind S(). Objects are kept as Ref and looked up again between
 * calls, because a handler may destroy or deactivate them. Hover clean-up is put off while a
 * DispatchScope is alive.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <map>

#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasTree.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"

namespace eng {

namespace {

constexpr int kButtons = 3;
constexpr float kDoubleClickTime = 0.3f;  // seconds

struct HoverEntry {
  Ref<GameObject> object;
  std::vector<Ref<Component>> receivers;  // got the enter, so they get the exit
};

// One button of one pointer. `press` is the object that took the press, `rawPress` the widget hit,
// and `drag` the object that gets the drag calls. Release clears these but keeps the last click,
// which the next one is compared with.
struct Press {
  bool down = false;
  Ref<GameObject> press, rawPress, drag;
  bool dragging = false;
  bool eligible = false;
  bool useDragThreshold = true;
  Vector2 pressPosition;
  Ref<GameObject> lastClick;
  float clickTime = -1e9f;
  int clickCount = 0;
};

// The mouse or one finger, kept from frame to frame. `seen` is cleared at the start of each
// Process, and a pointer that input does not mark again is retired.
struct Pointer {
  int id = 0;
  Vector2 position, delta;
  std::vector<HoverEntry> hovered;  // the hit widget first, then its parents
  Ref<GameObject> hit;
  bool over = false;
  bool seen = false;
  Press buttons[kButtons];
};

struct State {
  std::map<int, Pointer> pointers;
  Ref<GameObject> selected;
  bool selecting = false;
  bool sawInput = false;  // any pointer or typing since the start (or the last reset)
  int depth = 0;  // > 0 while events are being sent: pruning waits
  bool prunePending = false;
  CanvasFrame frame;
};

State& S() {
  static State s;
  return s;
}

void Prune();

// While alive, vanished objects are only noted; the last one out prunes.
struct DispatchScope {
  // Scopes nest through the counter, so an inner one that ends does not prune while an outer one
  // is still sending.
  DispatchScope() { ++S().depth; }
  ~DispatchScope() {
    if (--S().depth == 0 && S().prunePending) Prune();
  }
};

// A copy of the list, because a handler may add or remove components while the caller loops.
std::vector<Ref<Component>> ComponentsOf(GameObject* g) {
  std::vector<Ref<Component>> out;
  for (auto& c : g->components()) out.emplace_back(c.get());
  return out;
}

// Disabled and inactive components do not count, so FindUp passes over them to a handler higher
// up.
template <class I>
bool Handles(GameObject* g) {
  for (auto& c : g->components())
    if (!c->destroyed() && c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) return true;
  return false;
}

template <class I>
GameObject* FindUp(GameObject* from) {
  for (GameObject* g = from; g; g = g->parentObject())
    if (!g->isDestroyed() && Handles<I>(g)) return g;
  return nullptr;
}

// Calls `fn` on every component of `g` implementing I; inactive ones too when `evenInactive`.
template <class I, class Fn>
void Send(GameObject* g, const char* what, Fn fn, bool evenInactive = false) {
  if (!g) return;
  for (auto& r : ComponentsOf(g)) {
    Component* c = r.get();
    // Checked just before each call, since an earlier handler in the same loop may have destroyed
    // or disabled this component.
    if (!c || c->destroyed() || (!evenInactive && !c->isActiveAndEnabled())) continue;
    if (I* h = dynamic_cast<I*>(c)) World::SafeCall(c, what, [&] { fn(*h); });
  }
}

// Takes a snapshot of the pointer and one of its buttons. Later changes to either do not show in
// it, so callers build a new one after changing the state.
PointerEventData MakeData(const Pointer& p, int button) {
  const Press& pr = p.buttons[button];
  PointerEventData d;
  d.pointerId = p.id;
  d.button = static_cast<PointerEventData::InputButton>(button);
  d.position = p.position;
  d.delta = p.delta;
  d.pressPosition = pr.pressPosition;
  d.clickTime = pr.clickTime;
  d.clickCount = pr.clickCount;
  d.dragging = pr.dragging;
  d.eligibleForClick = pr.eligible;
  d.useDragThreshold = pr.useDragThreshold;
  // The hovered list starts with the hit widget, so its front is the innermost object entered.
  d.pointerEnter = p.hovered.empty() ? nullptr : p.hovered.front().object.get();
  d.pointerPress = pr.press.get();
  d.rawPointerPress = pr.rawPress.get();
  d.pointerDrag = pr.drag.get();
  d.hit = p.hit.get();
  return d;
}

void SendExit(const Pointer& p, const HoverEntry& e) {
  PointerEventData d = MakeData(p, 0);
  for (auto& r : e.receivers) {
    Component* c = r.get();
    // Being active is not required here: a component that got the enter must hear the exit even
    // after its object was switched off.
    if (!c || c->destroyed()) continue;
    if (auto* h = dynamic_cast<IPointerExitHandler*>(c)) World::SafeCall(c, "OnPointerExit", [&] { h->OnPointerExit(d); });
  }
}

HoverEntry SendEnter(const Pointer& p, GameObject* g) {
  HoverEntry e{Ref<GameObject>(g), {}};
  for (auto& r : ComponentsOf(g)) {
    Component* c = r.get();
    if (!c || c->destroyed() || !c->isActiveAndEnabled()) continue;
    // Components that handle only exit are recorded too, as SendExit goes by this list alone. It
    // is complete before the first call, so a component added by an enter handler is not in it.
    if (dynamic_cast<IPointerEnterHandler*>(c) || dynamic_cast<IPointerExitHandler*>(c)) e.receivers.push_back(r);
  }
  PointerEventData d = MakeData(p, 0);
  for (auto& r : e.receivers) {
    Component* c = r.get();
    if (!c || c->destroyed()) continue;
    if (auto* h = dynamic_cast<IPointerEnterHandler*>(c)) World::SafeCall(c, "OnPointerEnter", [&] { h->OnPointerEnter(d); });
  }
  return e;
}

bool Gone(GameObject* g) { return !g || g->isDestroyed() || !g->activeInHierarchy(); }

// Removes destroyed and inactive objects from each pointer's hover list and sends the exits they
// are owed. During dispatch it only leaves a note, which the last DispatchScope acts on.
void Prune() {
  State& s = S();
  if (s.depth > 0) {
    s.prunePending = true;
    return;
  }
  // Holding a scope here means that an exit handler that hides more objects only sets the flag
  // again. The loop then makes another round instead of the function calling itself.
  DispatchScope scope;
  do {
    s.prunePending = false;
    // The ids are copied and each is looked up again, because an exit handler may change the map,
    // for instance through Reset.
    std::vector<int> ids;
    for (auto& [id, p] : s.pointers) ids.push_back(id);
    for (int id : ids) {
      auto it = s.pointers.find(id);
      if (it == s.pointers.end()) continue;
      Pointer& p = it->second;
      std::vector<HoverEntry> gone;
      for (auto e = p.hovered.begin(); e != p.hovered.end();) {
        GameObject* g = e->object.get();
        if (Gone(g)) {
          // An object that can no longer be reached has nothing to send an exit to and is just
          // dropped.
          if (g) gone.push_back(*e);
          e = p.hovered.erase(e);
        } else {
          ++e;
        }
      }
      if (Gone(p.hit.get())) {
        p.hit.Reset();
        p.over = false;
      }
      // Exits go out after the list has been cleaned, so a handler cannot disturb the erasing loop
      // above.
      for (auto& e : gone) SendExit(p, e);
    }
  } while (s.prunePending);
}

GameObject* RaycastFrame(const CanvasFrame& f, Vector2 pos) {
  // The frame is stored bottom first, so going backwards finds the topmost graphic first.
  for (auto it = f.graphics.rbegin(); it != f.graphics.rend(); ++it) {
    Graphic* g = it->graphic;
    // The frame was collected before the handlers ran, so a graphic in it may have been destroyed
    // or disabled since.
    if (!it->blocksRaycasts || g->destroyed() || !g->raycastTarget || !g->isActiveAndEnabled()) continue;
    if (it->Hit(pos)) return g->gameObject();
  }
  return nullptr;
}

// Compares the old hover list with the chain from the target up to its root. Moving between two
// children of one panel sends an exit to the first and an enter to the second, while the panel
// hears nothing. A null target makes the chain empty, so everything is left.
void UpdateHover(Pointer& p, GameObject* target) {
  std::vector<Ref<GameObject>> chain;
  for (GameObject* g = target; g; g = g->parentObject()) chain.emplace_back(g);
  auto inChain = [&](GameObject* g) {
    return std::any_of(chain.begin(), chain.end(), [g](const Ref<GameObject>& r) { return r.get() == g; });
  };
  std::vector<HoverEntry> leaving, kept;
  for (auto& e : p.hovered) (e.object.get() && inChain(e.object.get()) ? kept : leaving).push_back(e);
  // Shortened before the exits are sent, so the event data built for them no longer names an
  // object being left.
  p.hovered = kept;
  for (auto& e : leaving) SendExit(p, e);
  // Enter the new ones, the hit widget first; the list keeps chain order.
  std::vector<HoverEntry> next;
  for (auto& r : chain) {
    GameObject* g = r.get();
    // An exit or enter handler earlier in this function may have destroyed the object.
    if (!g) continue;
    auto k = std::find_if(p.hovered.begin(), p.hovered.end(), [g](const HoverEntry& e) { return e.object.get() == g; });
    if (k != p.hovered.end()) {
      // The old entry is carried over with its receivers, so a parent that stays hovered gets no
      // second enter.
      next.push_back(*k);
    } else {
      next.push_back(SendEnter(p, g));
    }
  }
  p.hovered = std::move(next);
}

void Release(Pointer& p, int b, bool allowClick);

void PressButton(Pointer& p, int b) {
  Press& pr = p.buttons[b];
  // A button still marked down missed its release, so the old press is ended without a click
  // before a new one begins.
  if (pr.down) Release(p, b, false);
  pr.down = true;
  pr.pressPosition = p.position;
  pr.eligible = true;
  pr.dragging = false;
  pr.useDragThreshold = true;
  GameObject* hit = p.hit.get();
  // Clears the selection only when the press falls outside the selected object; a press on one of
  // its children finds the same handler and keeps it. Other buttons leave the selection alone.
  if (b == 0 && FindUp<ISelectHandler>(hit) != S().selected.get()) EventSystem::SetSelectedGameObject(nullptr);
  PointerEventData d = MakeData(p, b);
  GameObject* target = FindUp<IPointerDownHandler>(hit);
  // The first down handler takes the press. Without one the nearest click handler does, so an
  // object that only handles clicks can still be clicked.
  if (target) Send<IPointerDownHandler>(target, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
  else target = FindUp<IPointerClickHandler>(hit);
  pr.press = Ref<GameObject>(target);
  pr.rawPress = Ref<GameObject>(hit);
  GameObject* drag = FindUp<IDragHandler>(hit);
  pr.drag = Ref<GameObject>(drag);
  if (drag) {
    // A separate copy that the handler may change; its threshold setting is read back below.
    PointerEventData dd = MakeData(p, b);
    Send<IInitializePotentialDragHandler>(drag, "OnInitializePotentialDrag",
                                          [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(dd); });
    pr.useDragThreshold = dd.useDragThreshold;
  }
}

void Drag(Pointer& p, int b) {
  Press& pr = p.buttons[b];
  GameObject* drag = pr.drag.get();
  // A pointer that did not move this frame sends no drag calls, even in the middle of a drag.
  if (!pr.down || !drag || p.delta.sqrMagnitude() == 0) return;
  if (!pr.dragging) {
    float dist = (p.position - pr.pressPosition).magnitude();
    // Measured from where the press began, not from the last frame, so slow movement adds up. Were
    // the threshold 10, moves of 3 pixels along a line would start the drag on the fourth.
    if (pr.useDragThreshold && dist < EventSystem::dragThreshold) return;
    pr.dragging = true;
    PointerEventData d = MakeData(p, b);
    Send<IBeginDragHandler>(drag, "OnBeginDrag", [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
  }
  // Dragging something other than what took the press ends the press: no click after a drag.
  if (GameObject* press = pr.press.get(); press && press != drag) {
    PointerEventData d = MakeData(p, b);
    Send<IPointerUpHandler>(press, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    pr.eligible = false;
    // With the press cleared, Release sends neither a second OnPointerUp nor a click.
    pr.press.Reset();
  }
  // Looked up again, since the begin or up handlers may have destroyed the drag object.
  if (GameObject* g = pr.drag.get()) {
    PointerEventData d = MakeData(p, b);
    Send<IDragHandler>(g, "OnDrag", [&](IDragHandler& h) { h.OnDrag(d); });
  }
}

// Ends a press in a fixed order: up, then the click if there is one, then the end of the drag.
// Doing nothing when the button is not down makes it harmless to call on every button.
void Release(Pointer& p, int b, bool allowClick) {
  Press& pr = p.buttons[b];
  if (!pr.down) return;
  PointerEventData d = MakeData(p, b);
  GameObject* press = pr.press.get();
  if (press) Send<IPointerUpHandler>(press, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
  GameObject* clickTarget = FindUp<IPointerClickHandler>(p.hit.get());
  // The object that took the press must also be the nearest click handler above the release point.
  if (allowClick && pr.eligible && press && press == clickTarget) {
    float now = Time::unscaledTime;
    // Clicks on one object at 1.0, 1.2 and 1.4 seconds count 1, 2 and 3; the next at 2.0 starts
    // again at 1.
    bool twice = pr.lastClick.get() == press && now - pr.clickTime < kDoubleClickTime;
    pr.clickCount = twice ? pr.clickCount + 1 : 1;
    pr.clickTime = now;
    pr.lastClick = Ref<GameObject>(press);
    PointerEventData c = MakeData(p, b);
    Send<IPointerClickHandler>(press, "OnPointerClick", [&](IPointerClickHandler& h) { h.OnPointerClick(c); });
  }
  if (pr.dragging)
    if (GameObject* drag = pr.drag.get()) {
      PointerEventData e = MakeData(p, b);
      e.dragging = true;
      Send<IEndDragHandler>(drag, "OnEndDrag", [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    }
  // Cleared last, because the event data built above still has to name the press and drag objects.
  pr.down = false;
  pr.dragging = false;
  pr.press.Reset();
  pr.rawPress.Reset();
  pr.drag.Reset();
}

// A pointer that went away: presses end without a click, then every exit.
void Retire(Pointer& p) {
  for (int b = 0; b < kButtons; ++b) Release(p, b, false);
  UpdateHover(p, nullptr);
  p.hit.Reset();
  p.over = false;
}

Pointer& GetPointer(int id) {
  // Entries of a std::map stay where they are when others are added, so a reference returned here
  // outlives the creation of another pointer.
  auto [it, fresh] = S().pointers.try_emplace(id);
  if (fresh) it->second.id = id;
  it->second.seen = true;
  return it->second;
}

// Records the position and the hit but sends nothing; the caller decides which events follow.
void Locate(Pointer& p, Vector2 position, Vector2 delta) {
  p.position = position;
  p.delta = delta;
  GameObject* hit = RaycastFrame(S().frame, position);
  p.hit = Ref<GameObject>(hit);
  p.over = hit != nullptr;
}

void ProcessMouse() {
  if (Input::phoneMode()) return;  // not seen: retired with the vanished pointers
  // Fetched before the touch test below, because that marks the mouse as seen and keeps it from
  // being retired while fingers are down.
  Pointer& p = GetPointer(PointerEventData::kMousePointerId);
  // Fingers drive the mouse: leave it where it is, or a tap would count twice.
  if (Input::simulateMouseWithTouches && Input::touchCount() > 0) return;
  Vector3 m = Input::mousePosition();
  Locate(p, {m.x, m.y}, Input::mouseDelta());
  UpdateHover(p, p.hit.get());
  // Presses come before drags and drags before releases, so a button pressed and released within
  // one frame still gives a full click.
  for (int b = 0; b < kButtons; ++b)
    if (Input::GetMouseButtonDown(b)) PressButton(p, b);
  for (int b = 0; b < kButtons; ++b) Drag(p, b);
  for (int b = 0; b < kButtons; ++b) {
    if (Input::GetMouseButtonUp(b))
      Release(p, b, true);
    else if (p.buttons[b].down && !Input::GetMouseButton(b))
      Release(p, b, false);  // the release was never seen (focus lost, input reset)
  }
}

void ProcessTouches() {
  for (const Touch& t : Input::touches()) {
    if (t.fingerId < 0) continue;
    Pointer& p = GetPointer(t.fingerId);
    Locate(p, t.position, t.deltaPosition);
    switch (t.phase) {
      case TouchPhase::Began:
        // Hover is updated first, so a widget hears its enter before the press.
        UpdateHover(p, p.hit.get());
        PressButton(p, 0);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        UpdateHover(p, p.hit.get());
        Drag(p, 0);
        break;
      case TouchPhase::Ended:
        UpdateHover(p, p.hit.get());
        // The last movement is delivered as a drag before the release, so the drag target sees
        // where the finger ended.
        Drag(p, 0);
        Release(p, 0, true);
        // A lifted finger no longer hovers over anything, so whatever it entered gets its exit
        // now.
        UpdateHover(p, nullptr);
        break;
      case TouchPhase::Canceled:
        Release(p, 0, false);
        UpdateHover(p, nullptr);
        break;
    }
  }
}

bool AnyInput() {
  Vector3 m = Input::mousePosition();
  // A mouse at exactly 0, 0 counts as untouched; a button held there is still noticed by the tests
  // that follow.
  return m.x != 0 || m.y != 0 || Input::touchCount() > 0 || Input::GetMouseButton(0) || Input::GetMouseButton(1) ||
         Input::GetMouseButton(2) || Input::GetMouseButtonUp(0) || !Input::inputString().empty();
}

}  // namespace

void EventSystem::Process() {
  // Once sawInput is true it stays so until Reset, and AnyInput is not asked again. With a window
  // the work goes on even without input.
  State& s = S();
  // A headless run that no one drives (a simulation run for minutes) has no pointer to serve.
  if (!s.sawInput && !(s.sawInput = AnyInput()) && Application::headless()) return;
  s.frame = CanvasTree::Collect();
  {
    // While this block runs, graphics that are disabled only leave a note. Pruning happens as it
    // closes, before the widgets update their look.
    DispatchScope scope;
    for (auto& [id, p] : s.pointers) p.seen = false;
    ProcessMouse();
    ProcessTouches();
    // Gathered first, because erasing inside a loop over the map would break the loop.
    std::vector<int> vanished;
    for (auto& [id, p] : s.pointers)
      if (!p.seen) vanished.push_back(id);
    for (int id : vanished) {
      auto it = s.pointers.find(id);
      if (it == s.pointers.end()) continue;
      Retire(it->second);
      // Erased by id, not through the iterator, which a handler called by Retire may have made
      // invalid. An id that is already gone does nothing.
      s.pointers.erase(id);
    }
    // Comes after the pointers, so a field that gains focus from this frame's press also gets this
    // frame's characters.
    if (GameObject* sel = s.selected.get())
      if (auto* field = sel->GetComponent<InputField>(); field && field->isFocused() && field->isActiveAndEnabled())
        World::SafeCall(field, "typing", [&] { field->ProcessTyping(Input::inputString()); });
  }
  // After the events, so this frame's enters and presses show.
  for (Selectable* w : s.frame.selectables)
    if (!w->destroyed() && w->isActiveAndEnabled()) w->UpdateState();
  s.frame = CanvasFrame{};  // its pointers are only good for this frame
}

bool EventSystem::IsPointerOverGameObject() {
  // Answers from the hits found when each pointer was last located, without a new raycast; the Ref
  // test leaves out a hit object that has since gone.
  for (auto& [id, p] : S().pointers)
    if (p.over && p.hit.get()) return true;
  return false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
  auto it = S().pointers.find(pointerId);
  return it != S().pointers.end() && it->second.over && it->second.hit.get();
}

GameObject* EventSystem::PointerTarget(int pointerId) {
  auto it = S().pointers.find(pointerId);
  return it == S().pointers.end() ? nullptr : it->second.hit.get();
}

GameObject* EventSystem::currentSelectedGameObject() { return S().selected.get(); }

// Moves the selection, sending the deselect before the select. The flag stays set throughout, so a
// handler that tries to change the selection is refused instead of nesting.
void EventSystem::SetSelectedGameObject(GameObject* obj) {
  State& s = S();
  if (s.selecting) {
    Log::Error("EventSystem: the selection was changed from inside a select or deselect handler; ignored");
    return;
  }
  GameObject* old = s.selected.get();
  if (old == obj) return;
  s.selecting = true;
  // The old selection hears its deselect even when it is going inactive (that is often why).
  Send<IDeselectHandler>(old, "OnDeselect", [](IDeselectHandler& h) { h.OnDeselect(); }, true);
  // Stored between the two calls: a deselect handler still reads the old selection, and a select
  // handler reads the new one.
  s.selected = Ref<GameObject>(obj);
  // A null object is ignored by Send, so clearing the selection ends with the deselect.
  Send<ISelectHandler>(obj, "OnSelect", [](ISelectHandler& h) { h.OnSelect(); });
  s.selecting = false;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 pos) {
  // Collecting walks and lays out the whole interface, so each call costs a full pass.
  CanvasFrame f = CanvasTree::Collect();
  std::vector<RaycastResult> out;
  // Goes from the top down, and the index stored with each result is its place in draw order.
  for (int i = (int)f.graphics.size() - 1; i >= 0; --i) {
    const CanvasGraphic& e = f.graphics[i];
    Graphic* g = e.graphic;
    if (!e.blocksRaycasts || !g->raycastTarget || !g->isActiveAndEnabled()) continue;
    if (e.Hit(pos)) out.push_back({g->gameObject(), g, i});
  }
  return out;
}

GameObject* EventSystem::Raycast(Vector2 pos) { return RaycastFrame(CanvasTree::Collect(), pos); }
// Testing several points against one frame this way avoids collecting again for each.
GameObject* EventSystem::Raycast(const CanvasFrame& frame, Vector2 pos) { return RaycastFrame(frame, pos); }

// Forgets pointers and selection without sending exits, releases or a deselect. The depth is left
// alone, because a scope that is still alive will count it down itself.
void EventSystem::Reset() {
  State& s = S();
  s.pointers.clear();
  s.selected.Reset();
  s.selecting = false;
  s.prunePending = false;
  s.sawInput = false;
  s.frame = CanvasFrame{};
}

void EventSystem::OnGraphicDisabled(Graphic*) {
  bool any = false;
  // With nothing hovered there is no exit to send, so the prune is skipped.
  for (auto& [id, p] : S().pointers) any = any || !p.hovered.empty();
  if (any) Prune();
}

}  // namespace eng
