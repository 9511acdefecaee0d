// Puts the interface into the frame: pointer events at FramePhase::Input, after the platform's pump
// and any other input hook (HookOrder::kInterface), and drawing at FramePhase::Interface while there
// is a renderer. Installed by the app (app/main.cpp) or a test's fixture; installing again does
// nothing. Application's test reset forgets the event system's pointers and selection.
#pragma once

namespace eng {

class UISystem {
 public:
  static void Install();
  static void Uninstall();
  static bool installed();
};

}  // namespace eng
