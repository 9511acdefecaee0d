/*
 * Turns the back end's window pixels into a PNG, at once or by way of a pending path. Capture
 * stores the path, pending() makes RenderSystem draw that frame even in captured-only mode, and
 * SavePending hands the path to SaveNow.
 */
#include "engine/render/Screenshot.h"

#include <stb_image_write.h>

#include "engine/log/Log.h"
#include "engine/render/RenderSystem.h"

namespace eng {

namespace {
std::string& Pending() {
  static std::string p;
  return p;
}
}  // namespace

void Screenshot::Capture(const std::string& path) {
  if (!RenderSystem::renderer()) {
    Log::Warning(Format("screenshot '%s' not taken: nothing is drawn headless", path.c_str()));
    return;
  }
  // There is one slot: a second capture before the save replaces the first.
  Pending() = path;
}

bool Screenshot::pending() { return !Pending().empty(); }

bool Screenshot::SavePending() {
  if (Pending().empty()) return false;
  std::string path = Pending();
  // Cleared before saving, so a failed save is not tried again next frame.
  Pending().clear();
  return SaveNow(path);
}

bool Screenshot::Read(int& w, int& h, std::vector<uint8_t>& rgba) {
  RenderBackEnd* r = RenderSystem::renderer();
  return r && r->ReadWindow(w, h, rgba);
}

bool Screenshot::WritePng(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba) {
  // The cast comes first so the product is worked out in size_t, not int; 1920 by 1080 needs
  // 8,294,400 bytes.
  if (w <= 0 || h <= 0 || rgba.size() < (size_t)w * h * 4) return false;
  if (!stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4)) {
    Log::Error(Format("cannot write screenshot '%s'", path.c_str()));
    return false;
  }
  return true;
}

bool Screenshot::SaveNow(const std::string& path) {
  int w = 0, h = 0;
  std::vector<uint8_t> px;
  if (!Read(w, h, px)) {
    Log::Warning(Format("screenshot '%s' not taken: no window to read", path.c_str()));
    return false;
  }
  if (!WritePng(path, w, h, px)) return false;
  Log::Info(Format("screenshot saved to %s (%dx%d)", path.c_str(), w, h));
  return true;
}

}  // namespace eng
