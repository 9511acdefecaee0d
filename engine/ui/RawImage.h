// A whole texture, or the part `uvRect` names (0..1 texture coordinates, origin bottom-left), in the
// colour of the graphic: a camera's RenderTexture for a live thumbnail, or any Texture2D. No texture
// draws a plain rectangle.
#pragma once
#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace eng {

class RawImage : public Graphic {
  ENG_COMPONENT(RawImage)
 public:
  std::shared_ptr<Texture> texture;
  Rect uvRect{0, 0, 1, 1};

  void SetNativeSize();
};

}  // namespace eng
