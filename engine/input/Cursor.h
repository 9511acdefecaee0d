// The mouse cursor's look: what the game asked for, kept here so any back end can apply it. The
// windowed build applies it through InputSdl::SyncCursor once a frame; headless nothing applies it
// and the requests are only stored, which is all the tests look at.
//
// An image name turns into pixels only through imageLoader, which the asset module installs; until
// then a named cursor is remembered but the system arrow stays. The hotspot is in pixels from the
// image's top-left corner (image rows run top to bottom, unlike screen coordinates).
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace eng {

struct CursorImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // width × height × 4 bytes, top row first
  bool valid() const { return width > 0 && height > 0 && rgba.size() == size_t(width) * size_t(height) * 4; }
};

class Cursor {
 public:
  static void SetCursor(const std::string& imageName, Vector2 hotspot);
  static void SetCursor(const CursorImage& image, Vector2 hotspot);
  // Back to the system arrow.
  static void ResetCursor();
  static void Reset();  // the arrow, visible, no loader

  static inline bool visible = true;
  // Resolves a name given to SetCursor into pixels; nullopt when there is no such image.
  static inline std::function<std::optional<CursorImage>(const std::string&)> imageLoader;

  // What was asked last.
  static const std::string& imageName();
  static const CursorImage& image();  // empty for the arrow or a name that did not resolve
  static Vector2 hotspot();
  // Grows by one with every request, so a back end knows when to apply again.
  static int revision();
};

}  // namespace eng
