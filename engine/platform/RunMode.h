// How this run was started: headless or with a window, phone or desktop input paths. Platform::Start
// alone sets it, from the command line; the app, input, interface and game only read it. Header-only
// so that modules below the platform (input, the app loop) can read it without linking it.
#pragma once

namespace eng {

class Platform;
namespace test {
class ScopedRunMode;
}

class RunMode {
 public:
  static bool headless() { return headless_; }  // true until a window has been opened
  static bool phone() { return phone_; }        // --phone: touch paths, the left button is a finger

 private:
  friend class Platform;
  friend class test::ScopedRunMode;  // tests/support/RunModeForTests.h
  static inline bool headless_ = true;
  static inline bool phone_ = false;
};

}  // namespace eng
