/*
 * Keeps RGBA8 images in memory, reads and writes single texels, decodes image files and turns
 * texture names into textures. Find ties these together: it tries the built-in names, then a PNG
 * resource, then falls back to white, and keeps the result in a static map. Pixel writes here
 * leave the version alone, so edits to an existing texture need Apply afterwards.
 */
#include "engine/render/Texture2D.h"

#include <stb_image.h>

#include <cmath>
#include <map>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/ResourcePath.h"

namespace eng {

// A size below 1 becomes 1, so there is at least one texel and the clamps in GetPixel have a valid
// range. Every byte starts at 255, which is opaque white.
Texture2D::Texture2D(int w, int h) : width_(std::max(w, 1)), height_(std::max(h, 1)) {
  pixels_.assign((size_t)width_ * height_ * 4, 255);
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
  // Writes outside the image are dropped, while GetPixel clamps to the nearest edge texel instead.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint32_t v = c.ToRGBA8();
  uint8_t* p = &pixels_[((size_t)y * width_ + x) * 4];
  p[0] = v & 255;
  p[1] = (v >> 8) & 255;
  p[2] = (v >> 16) & 255;
  p[3] = (v >> 24) & 255;
}

Color Texture2D::GetPixel(int x, int y) const {
  x = Mathf::Clamp(x, 0, width_ - 1);
  y = Mathf::Clamp(y, 0, height_ - 1);
  const uint8_t* p = &pixels_[((size_t)y * width_ + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
  // Texel centres sit at half positions, hence the 0.5: with width 4, u = 0.5 gives fx = 1.5, an
  // even mix of texels 1 and 2. At u = 0, fx is -0.5 and x0 is -1, so GetPixel clamps both
  // neighbours to texel 0.
  float fx = Mathf::Clamp01(u) * width_ - 0.5f, fy = Mathf::Clamp01(v) * height_ - 0.5f;
  int x0 = (int)std::floor(fx), y0 = (int)std::floor(fy);
  float tx = fx - x0, ty = fy - y0;
  Color a = Color::Lerp(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
  Color b = Color::Lerp(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
  return Color::Lerp(a, b, ty);
}

std::shared_ptr<Texture2D> Texture2D::LoadFile(const std::string& path) {
  int w = 0, h = 0, n = 0;
  // Files store the top row first; we keep the bottom row first, as GL samples.
  stbi_set_flip_vertically_on_load(1);
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  // The flip setting is global to stb_image, so it is put back before the failure return as well.
  stbi_set_flip_vertically_on_load(0);
  if (!data) {
    Log::Error(Format("cannot read image '%s': %s", path.c_str(), stbi_failure_reason()));
    return nullptr;
  }
  auto t = std::make_shared<Texture2D>(w, h);
  std::copy(data, data + (size_t)w * h * 4, t->pixels_.begin());
  stbi_image_free(data);
  t->assetPath = path;
  return t;
}

namespace {
std::shared_ptr<Texture2D> Solid(const Color& c) {
  auto t = std::make_shared<Texture2D>(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) t->SetPixel(x, y, c);
  return t;
}
std::shared_ptr<Texture2D> Dot() {
  const int n = 64;
  auto t = std::make_shared<Texture2D>(n, n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
      // Squaring the falloff softens the rim: halfway out a is 0.5 and the stored alpha 0.25.
      // Corners lie beyond distance 1 and clamp to 0.
      float a = Mathf::Clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
      t->SetPixel(x, y, {1, 1, 1, a * a});
    }
  return t;
}
std::shared_ptr<Texture2D> LineGlow() {
  const int n = 32;
  auto t = std::make_shared<Texture2D>(4, n);
  for (int y = 0; y < n; ++y) {
    // Distance of the row's centre from the middle of v: row 0 gives 0.969 and an alpha near 0.06,
    // row 16 gives 0.031 and almost 1.
    float d = std::fabs((y + 0.5f) / n * 2 - 1);
    for (int x = 0; x < 4; ++x) t->SetPixel(x, y, {1, 1, 1, Mathf::Clamp01(1.0f - d * d)});
  }
  return t;
}
}  // namespace

std::shared_ptr<Texture2D> Texture2D::white() {
  static auto t = Solid(Color::white());
  return t;
}
std::shared_ptr<Texture2D> Texture2D::black() {
  static auto t = Solid(Color::black());
  return t;
}

std::shared_ptr<Texture2D> Texture2D::Find(const std::string& name) {
  static std::map<std::string, std::shared_ptr<Texture2D>> cache;
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  std::shared_ptr<Texture2D> t;
  if (name == "white") t = white();
  else if (name == "black") t = black();
  else if (name == "Default-Particle") t = Dot();
  else if (name == "Default-Line") t = LineGlow();
  else if (std::string path = ResourcePath::Find(name, "textures", ".png"); !path.empty()) t = LoadFile(path);
  if (!t) {
    if (ResourcePath::FirstReport("Texture", name))
      Log::Error(Format("texture '%s' not found; white is used", name.c_str()));
    t = white();
  }
  if (t->assetPath.empty()) t->assetPath = name;
  cache[name] = t;  // missing ones too: a bad file is read and reported once
  return t;
}

}  // namespace eng
