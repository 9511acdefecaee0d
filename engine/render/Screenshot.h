// Saves the window's picture as PNG. Capture(path) asks for the frame being made: the platform saves
// it at FramePhase::Present, after every camera and the interface have drawn and before the swap.
// SaveNow reads the window right away (call it after drawing, before presenting). Headless there is no
// picture: both log a warning and report failure.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class Screenshot {
 public:
  static void Capture(const std::string& path);
  static bool pending();
  // Platform, at Present: saves a pending capture; true when one was saved.
  static bool SavePending();
  static bool SaveNow(const std::string& path);
  // The window's pixels, RGBA8, top row first; false headless.
  static bool Read(int& width, int& height, std::vector<uint8_t>& rgba);
  static bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgbaTopFirst);
};

}  // namespace eng
