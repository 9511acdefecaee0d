/*
 * Holds the wanted cursor look in one shared state. Both SetCursor forms replace the look and
 * raise the revision, even if the same look is set again, so a change can be noticed by comparing
 * numbers instead of images. An empty image stands for the arrow.
 */
#include "engine/input/Cursor.h"

#include "engine/log/Log.h"

namespace eng {

namespace {
struct State {
  std::string name;
  CursorImage image;
  Vector2 hotspot;
  int revision = 0;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

void Cursor::SetCursor(const std::string& imageName, Vector2 hotspot) {
  State& s = S();
  s.name = imageName;
  s.image = {};
  s.hotspot = hotspot;
  ++s.revision;
  // Without a name or a loader the image stays empty and nothing is logged; a given name can still
  // be read through imageName().
  if (imageName.empty() || !imageLoader) return;
  std::optional<CursorImage> img = imageLoader(imageName);
  if (img && img->valid())
    s.image = std::move(*img);
  else
    Log::Warning(Format("Cursor: no image \"%s\"; keeping the arrow", imageName.c_str()));
}

void Cursor::SetCursor(const CursorImage& image, Vector2 hotspot) {
  State& s = S();
  s.name.clear();
  s.hotspot = hotspot;
  ++s.revision;
  if (image.valid()) {
    s.image = image;
  } else {
    s.image = {};
    // A wholly empty image is how ResetCursor asks for the arrow, so only a partly filled one is
    // logged.
    if (image.width || image.height || !image.rgba.empty())
      Log::Warning(Format("Cursor: %dx%d image with %zu bytes is not RGBA; keeping the arrow", image.width,
                          image.height, image.rgba.size()));
  }
}

void Cursor::ResetCursor() { SetCursor(CursorImage{}, {}); }

void Cursor::Reset() {
  // Saved because State{} sets the counter to 0: from revision 5 the result is 6, not a number
  // used before.
  int revision = S().revision;
  S() = State{};
  S().revision = revision + 1;  // a back end that applied the old look must apply the arrow again
  visible = true;
  imageLoader = nullptr;
}

const std::string& Cursor::imageName() { return S().name; }
const CursorImage& Cursor::image() { return S().image; }
Vector2 Cursor::hotspot() { return S().hotspot; }
int Cursor::revision() { return S().revision; }

}  // namespace eng
