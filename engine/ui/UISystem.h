// Puts the interface into the frame: pointer events at FramePhase::Input (after the window has
// pumped its events: the hook re-registers itself at the end of every frame so that it stays after
// every other input hook) and drawing at FramePhase::Interface once the GL back end is up.
// Installed by the first canvas that wakes; installing again does nothing. Application's test
// reset forgets the event system's pointers and selection.
#pragma once

namespace eng {

class UISystem {
 public:
  static void EnsureInstalled();
  static void Uninstall();
  static bool installed();
};

}  // namespace eng
