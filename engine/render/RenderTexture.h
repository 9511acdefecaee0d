// A camera's target: a colour texture (RGBA8) plus, when depth > 0, a depth buffer. Materials may show
// it like any texture (a thumbnail on a raw image or a quad). The GL framebuffer is made on first use;
// changing the size after that makes a new one.
#pragma once
#include "engine/render/Texture.h"

namespace eng {

class RenderTexture : public Texture {
 public:
  static const char* AssetTypeName() { return "RenderTexture"; }
  RenderTexture(int width = 256, int height = 256, int depthBits = 24)
      : w(width), h(height), depth(depthBits) {}
  int width() const override { return w; }
  int height() const override { return h; }
  void SetSize(int width, int height) { w = width; h = height; }

  int w, h;
  int depth;  // depth buffer bits: 0 none, 16 or 24
};

}  // namespace eng
