// The command-line options the platform layer understands (docs/command-line.md); the app parses its
// own from what is left over.
#pragma once
#include <string>
#include <vector>

namespace eng {

struct PlatformOptions {
  bool headless = false;      // --headless: no window, no GL, dummy audio
  std::string screenshot;     // --screenshot FILE: save the window as PNG after the last frame
  int frames = 0;             // --frames N: run N frames, then quit (0: until quit; 5 with --screenshot)
  bool phone = false;         // --phone: play as on a phone (touch input paths)
  bool fullScreen = false;    // --fullscreen
  int width = 1280;           // --size WxH (window units)
  int height = 720;
  bool vsync = true;          // --no-vsync
  bool hiddenWindow = false;  // tests: a window that is never shown
  std::string title = "Game";

  // Takes the options above out of `args` (without the program name); the rest stay in `rest` in
  // order. False with a message for a known option with a bad or missing value.
  static bool Parse(const std::vector<std::string>& args, PlatformOptions& out, std::vector<std::string>& rest,
                    std::string& error);
};

}  // namespace eng
