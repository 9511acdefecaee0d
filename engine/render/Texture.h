// What materials hold under a texture property: a 2D image (Texture2D) or a camera's target
// (RenderTexture). Sizes are in pixels.
#pragma once
#include <memory>

#include "engine/render/GpuResource.h"
#include "engine/scene/TypeInfo.h"

namespace eng {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Repeat, Clamp };

class Texture : public Asset {
 public:
  static const char* AssetTypeName() { return "Texture"; }
  virtual int width() const = 0;
  virtual int height() const = 0;
  FilterMode filterMode = FilterMode::Bilinear;
  TextureWrapMode wrapMode = TextureWrapMode::Repeat;
  mutable std::unique_ptr<GpuResource> gpu;  // made by the renderer
};

}  // namespace eng
