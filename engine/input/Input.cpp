/*
 * Holds the keyboard, mouse, axis and touch state in one static object and answers the game's
 * reads from it. The Simulate calls write into that state as events arrive, BeginFrame clears the
 * part that lasts one frame and carries out touch ends left over from the last one, and Update
 * moves the smoothed axes from the keys held at that moment. Axis rows and their smoothed values
 * sit in two parallel vectors, so code that adds, removes or replaces rows must change both alike.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <utility>

#include "engine/log/Log.h"

namespace eng {

namespace {

struct PendingEnd {
  int fingerId;
  TouchPhase phase;
};

struct State {
  // held lasts until the release; down and up record changes and are cleared by BeginFrame.
  std::array<bool, kKeyCodeCount> held{}, down{}, up{};
  Vector2 mousePosition, mouseDelta, scroll;
  std::string text;

  // Must stay declared before values, whose initialiser takes its size from this table.
  std::vector<AxisBinding> table = AxisBinding::Defaults();
  std::vector<float> values = std::vector<float>(table.size(), 0.0f);  // smoothed, one per row
  std::set<std::string> unknownAxesReported;

  // In the order the fingers went down. A finished touch stays listed until the next BeginFrame so
  // the game can read its last phase.
  std::vector<Touch> touches;
  // Fingers that went up in the frame they went down: they end next frame so Began is seen.
  std::vector<PendingEnd> pendingEnds;
  int mouseFinger = -1;  // the finger driving the mouse, -1 none
  bool touchScreen = false;
};

State& S() {
  static State s;
  return s;
}

// Gives -1 for code 0 and for codes outside the arrays, so callers must test the result before
// indexing. An axis row whose key is code 0 therefore reads as not held.
int Index(KeyCode key) {
  int i = static_cast<int>(key);
  return i > 0 && i < kKeyCodeCount ? i : -1;
}

// Counts on the mouse button codes being consecutive; callers check ValidButton first.
KeyCode MouseKey(int button) { return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button); }
bool ValidButton(int button) { return button >= 0 && button < kMouseButtonCount; }

// Never overshoots: with a step of 0.25 towards 1, 0.2 becomes 0.45 and 0.9 becomes exactly 1.
float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

bool Ended(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }

bool HasPendingEnd(int fingerId) {
  for (const PendingEnd& p : S().pendingEnds)
    if (p.fingerId == fingerId) return true;
  return false;
}

Touch* FindTouch(int fingerId) {
  for (Touch& t : S().touches)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

// A finger still down: listed, not ended, not waiting to end.
Touch* FindDown(int fingerId) {
  Touch* t = FindTouch(fingerId);
  return t && !Ended(t->phase) && !HasPendingEnd(fingerId) ? t : nullptr;
}

void Press(KeyCode key) {
  int i = Index(key);
  if (i < 0 || S().held[i]) return;  // held already: a key repeat
  S().held[i] = true;
  S().down[i] = true;
}

// Leaves the down flag alone, so a tap within one frame shows both down and up. A key that was not
// held reports no release.
void Release(KeyCode key) {
  int i = Index(key);
  if (i < 0 || !S().held[i]) return;
  S().held[i] = false;
  S().up[i] = true;
}

// Does nothing for a finger that is not driving the mouse, so it can be called for whichever
// finger ends.
void ReleaseMouseFinger(int fingerId) {
  if (S().mouseFinger != fingerId) return;
  S().mouseFinger = -1;
  Release(KeyCode::Mouse0);
}

bool KeyHeld(KeyCode key) {
  int i = Index(key);
  return i >= 0 && S().held[i];
}

// A main key and its alternative held together still count once, and opposite keys give 1 - 1 = 0.
float RawKeys(const AxisBinding& b) {
  float v = 0;
  if (KeyHeld(b.positive) || KeyHeld(b.altPositive)) v += 1;
  if (KeyHeld(b.negative) || KeyHeld(b.altNegative)) v -= 1;
  return v;
}

float MouseValue(const AxisBinding& b) {
  switch (b.source) {
    case AxisSource::MouseX: return S().mouseDelta.x * b.sensitivity;
    case AxisSource::MouseY: return S().mouseDelta.y * b.sensitivity;
    case AxisSource::ScrollWheel: return S().scroll.y * b.sensitivity;
    case AxisSource::Keys: break;
  }
  return 0;
}

template <typename RowValue>
float ReadAxis(const std::string& name, RowValue rowValue) {
  State& s = S();
  bool found = false;
  float best = 0;
  for (size_t i = 0; i < s.table.size(); ++i) {
    if (s.table[i].name != name) continue;
    found = true;
    float v = rowValue(i);
    if (s.table[i].invert) v = -v;
    if (std::fabs(v) > std::fabs(best)) best = v;
  }
  // Once per name: a misspelt axis would otherwise fill the log every frame.
  if (!found && s.unknownAxesReported.insert(name).second)
    Log::Error(Format("Input: no axis named \"%s\" is bound", name.c_str()));
  return best;
}

void EndTouch(int fingerId, TouchPhase phase) {
  Touch* t = FindDown(fingerId);
  if (!t) return;
  // Moves keep a new touch in Began, so this also catches one that moved before lifting. If it
  // drives the mouse, button 0 stays held until the deferred end is carried out.
  if (t->phase == TouchPhase::Began) {
    S().pendingEnds.push_back({fingerId, phase});
    return;
  }
  t->phase = phase;
  ReleaseMouseFinger(fingerId);
}

}  // namespace

// --- frame protocol ---------------------------------------------------------------------------

void Input::BeginFrame() {
  State& s = S();
  s.down.fill(false);
  s.up.fill(false);
  s.mouseDelta = {};
  s.scroll = {};
  s.text.clear();
  // Finished touches go before the deferred ends are applied below; the other way round, those
  // would be erased before the game saw them end.
  std::erase_if(s.touches, [](const Touch& t) { return Ended(t.phase); });
  for (Touch& t : s.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  std::vector<PendingEnd> pending;
  pending.swap(s.pendingEnds);
  // Runs after the up flags are cleared, so the release of button 0 is reported in the new frame.
  // A finger down and up in frame 1 shows Ended with the button's release in frame 2 and is gone
  // in frame 3.
  for (const PendingEnd& p : pending) {
    if (Touch* t = FindTouch(p.fingerId)) t->phase = p.phase;
    ReleaseMouseFinger(p.fingerId);
  }
}

void Input::Update(float dt) {
  if (!(dt > 0)) dt = 0;  // also NaN
  State& s = S();
  for (size_t i = 0; i < s.table.size(); ++i) {
    const AxisBinding& b = s.table[i];
    if (b.source != AxisSource::Keys) continue;
    float& v = s.values[i];
    float target = RawKeys(b);
    if (target != 0) {
      // The product is negative only when the axis leans against the pressed key: with snap, -0.6
      // restarts from 0 when the positive key goes down instead of travelling back first.
      if (b.snap && v * target < 0) v = 0;
      v = MoveTowards(v, target, b.sensitivity * dt);
    } else {
      // Also reached when opposite keys cancel. With gravity 3 and dt 0.1, a value of 1 falls to
      // 0.7.
      v = MoveTowards(v, 0, b.gravity * dt);
    }
  }
}

void Input::Reset() {
  // Also forgets which unknown axis names were reported, so they are logged again. The flags below
  // live outside State and need their own reset.
  S() = State{};
  multiTouchEnabled = true;
  simulateMouseWithTouches = true;
  imeCompositionMode = IMECompositionMode::Auto;
}

// --- keys -------------------------------------------------------------------------------------

bool Input::GetKey(KeyCode key) { return KeyHeld(key); }

bool Input::GetKeyDown(KeyCode key) {
  int i = Index(key);
  return i >= 0 && S().down[i];
}

bool Input::GetKeyUp(KeyCode key) {
  int i = Index(key);
  return i >= 0 && S().up[i];
}

bool Input::anyKey() {
  const auto& h = S().held;
  return std::find(h.begin(), h.end(), true) != h.end();
}

bool Input::anyKeyDown() {
  const auto& d = S().down;
  return std::find(d.begin(), d.end(), true) != d.end();
}

const std::string& Input::inputString() { return S().text; }

// --- mouse ------------------------------------------------------------------------------------

bool Input::GetMouseButton(int b) { return ValidButton(b) && GetKey(MouseKey(b)); }
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && GetKeyDown(MouseKey(b)); }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && GetKeyUp(MouseKey(b)); }

Vector3 Input::mousePosition() { return {S().mousePosition.x, S().mousePosition.y, 0}; }
Vector2 Input::mouseDelta() { return S().mouseDelta; }
Vector2 Input::mouseScrollDelta() { return S().scroll; }

// --- axes -------------------------------------------------------------------------------------

float Input::GetAxis(const std::string& name) {
  return ReadAxis(name, [](size_t i) {
    const AxisBinding& b = S().table[i];
    if (b.source != AxisSource::Keys) return MouseValue(b);
    float v = S().values[i];
    // The dead zone only hides the value from the reader; the stored one keeps moving, so an axis
    // can climb out of it.
    return std::fabs(v) < b.dead ? 0.0f : v;
  });
}

float Input::GetAxisRaw(const std::string& name) {
  return ReadAxis(name, [](size_t i) {
    const AxisBinding& b = S().table[i];
    // Reads the held keys directly, so it does not depend on Update having run.
    return b.source == AxisSource::Keys ? RawKeys(b) : MouseValue(b);
  });
}

const std::vector<AxisBinding>& Input::axes() { return S().table; }

void Input::SetAxis(const AxisBinding& binding) {
  RemoveAxis(binding.name);
  AddAxis(binding);
}

void Input::AddAxis(const AxisBinding& binding) {
  S().table.push_back(binding);
  S().values.push_back(0);
}

void Input::RemoveAxis(const std::string& name) {
  State& s = S();
  // Walks backwards so that an erase does not shift rows still to be visited.
  for (size_t i = s.table.size(); i-- > 0;) {
    if (s.table[i].name != name) continue;
    s.table.erase(s.table.begin() + static_cast<std::ptrdiff_t>(i));
    s.values.erase(s.values.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void Input::SetAxes(std::vector<AxisBinding> table) {
  // Sized before the move, which may leave the table argument empty.
  S().values.assign(table.size(), 0.0f);
  S().table = std::move(table);
}

bool Input::HasAxis(const std::string& name) {
  for (const AxisBinding& b : S().table)
    if (b.name == name) return true;
  return false;
}

// --- touches ----------------------------------------------------------------------------------

int Input::touchCount() { return static_cast<int>(S().touches.size()); }

Touch Input::GetTouch(int index) {
  if (index < 0 || index >= touchCount()) {
    Log::Error(Format("Input: touch %d asked for, %d down", index, touchCount()));
    return Touch{};
  }
  return S().touches[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::touches() { return S().touches; }

bool Input::touchSupported() { return phoneMode() || S().touchScreen; }

// --- feeders ----------------------------------------------------------------------------------

void Input::SimulateKeyDown(KeyCode key) {
  // Read before Press, after which the key would count as held even on its first press.
  bool wasHeld = KeyHeld(key);
  Press(key);
  if (wasHeld) return;
  if (key == KeyCode::Backspace) S().text += '\b';
  if (key == KeyCode::Return) S().text += '\n';
}

void Input::SimulateKeyUp(KeyCode key) { Release(key); }

void Input::ReleaseAll() {
  // This already releases button 0, so ending the mouse finger below does not report it twice.
  // Fingers that began this frame are cancelled in the next.
  for (int i = 1; i < kKeyCodeCount; ++i) Release(static_cast<KeyCode>(i));
  std::vector<int> down;
  for (const Touch& t : S().touches)
    if (FindDown(t.fingerId)) down.push_back(t.fingerId);
  for (int id : down) EndTouch(id, TouchPhase::Canceled);
}

void Input::SimulateMouseButtonDown(int b) {
  if (ValidButton(b)) Press(MouseKey(b));
}

void Input::SimulateMouseButtonUp(int b) {
  if (ValidButton(b)) Release(MouseKey(b));
}

void Input::SimulateMouseMove(Vector2 position) { SimulateMouseMove(position, position - S().mousePosition); }

void Input::SimulateMouseMove(Vector2 position, Vector2 delta) {
  S().mousePosition = position;
  // Adds up, since several moves can arrive in a frame: (3, 0) and (2, 1) give (5, 1).
  S().mouseDelta += delta;
}

void Input::SimulateScroll(Vector2 notches) { S().scroll += notches; }

void Input::SimulateText(const std::string& utf8) { S().text += utf8; }

void Input::SimulateTouchBegin(int fingerId, Vector2 position) {
  State& s = S();
  if (FindDown(fingerId)) {
    SimulateTouchMove(fingerId, position);
    return;
  }
  if (!multiTouchEnabled) {
    for (const Touch& t : s.touches)
      if (FindDown(t.fingerId)) return;
  }
  // The same id ending and starting again within one frame: the new touch takes the old one's
  // place. Only a scripted feeder can do this; InputSdl never reuses an id still listed.
  std::erase_if(s.touches, [&](const Touch& t) { return t.fingerId == fingerId; });
  std::erase_if(s.pendingEnds, [&](const PendingEnd& p) { return p.fingerId == fingerId; });
  // Without this release button 0 would still be held, and the Press below would be ignored as a
  // repeat.
  if (s.mouseFinger == fingerId) ReleaseMouseFinger(fingerId);

  s.touches.push_back({fingerId, position, {}, TouchPhase::Began});
  // Only a beginning touch can take over the mouse. When the driving finger lifts, others already
  // down do not inherit it.
  if (simulateMouseWithTouches && s.mouseFinger < 0) {
    s.mouseFinger = fingerId;
    s.mousePosition = position;  // a jump, not a movement: no delta
    Press(KeyCode::Mouse0);
  }
}

void Input::SimulateTouchMove(int fingerId, Vector2 position) {
  Touch* t = FindDown(fingerId);
  if (!t) return;
  Vector2 delta = position - t->position;
  if (delta.x == 0 && delta.y == 0) return;
  t->position = position;
  t->deltaPosition += delta;
  // Began has to survive a move, both for the game to see it and for EndTouch to defer the end.
  if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
  if (S().mouseFinger == fingerId) SimulateMouseMove(position, delta);
}

void Input::SimulateTouchEnd(int fingerId, Vector2 position) {
  // Must come before EndTouch, after which the finger no longer counts as down and its last
  // movement would be dropped.
  SimulateTouchMove(fingerId, position);
  EndTouch(fingerId, TouchPhase::Ended);
}

void Input::SimulateTouchCancel(int fingerId) { EndTouch(fingerId, TouchPhase::Canceled); }

void Input::SetTouchScreenPresent(bool present) { S().touchScreen = present; }

// Turns false as soon as the end is fed, even while the touch is still listed as Began.
bool Input::IsFingerDown(int fingerId) { return FindDown(fingerId) != nullptr; }

}  // namespace eng
