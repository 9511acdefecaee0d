// The keys and mouse buttons the engine can report. Mouse buttons are keys too (Mouse0 is the left
// button), so GetKey(KeyCode::Mouse0) and GetMouseButton(0) agree. Letters and digits name physical
// keys of a US layout, so W/A/S/D stay where the player's fingers are on any layout.
// KeyCodeName/KeyCodeFromName give the short lower-case names used in binding tables ("a", "left",
// "space", "f2", "mouse 0").
#pragma once
#include <string_view>

namespace eng {

enum class KeyCode : int {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = 32,
  Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Delete = 127,
  UpArrow = 273, DownArrow, RightArrow, LeftArrow,
  Insert = 277, Home, End, PageUp, PageDown,
  F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  RightShift = 303, LeftShift, RightControl, LeftControl, RightAlt, LeftAlt,
  Mouse0 = 323, Mouse1, Mouse2, Mouse3, Mouse4,
};

// One past the largest KeyCode value: the size of a table indexed by key.
inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Mouse4) + 1;
inline constexpr int kMouseButtonCount = 5;

// "" for a value that is not a key.
std::string_view KeyCodeName(KeyCode key);
// KeyCode::None for a name that is not known; case does not matter.
KeyCode KeyCodeFromName(std::string_view name);
bool IsValidKeyCode(int value);

}  // namespace eng
