// An RGBA8 image in memory, rows from the bottom up (row 0 is the bottom, as GL samples it). Loaded
// from PNG with stb_image, or made in code. SetPixel and friends change the memory copy only; Apply()
// marks it for upload. Built-ins by name: "white", "black", "Default-Particle" (a soft round dot) and
// "Default-Line" (soft edges across v).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace eng {

class Texture2D : public Texture {
 public:
  static const char* AssetTypeName() { return "Texture2D"; }
  Texture2D(int w, int h);
  int width() const override { return width_; }
  int height() const override { return height_; }

  void SetPixel(int x, int y, const Color& c);
  Color GetPixel(int x, int y) const;
  // Bilinear at uv in [0, 1], clamped.
  Color GetPixelBilinear(float u, float v) const;
  void Apply() { ++version_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  std::vector<uint8_t>& mutablePixels() { return pixels_; }
  uint64_t version() const { return version_; }
  mutable uint64_t gpuVersion = 0;

  // Decodes a PNG (or any format stb_image reads); null and an error line when it cannot.
  static std::shared_ptr<Texture2D> LoadFile(const std::string& path);
  // A texture by resource name ("ui/icon" → <content>/resources/ui/icon.png), cached, or a built-in;
  // a missing or unreadable one is reported once and reads as white.
  static std::shared_ptr<Texture2D> Find(const std::string& name);
  static std::shared_ptr<Texture2D> white();
  static std::shared_ptr<Texture2D> black();

 private:
  int width_, height_;
  std::vector<uint8_t> pixels_;
  uint64_t version_ = 1;
};

}  // namespace eng
