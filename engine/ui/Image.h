// A sprite (or, with none, a plain rectangle) in the colour of the graphic. Filled images show only
// `fillAmount` of themselves, cut horizontally, vertically or round a corner or the centre: the
// hull and shield bars. A sprite whose texture is missing draws as a white stand-in, reported once.
#pragma once
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace eng {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
  ENG_COMPONENT(Image)
 public:
  // Sliced and tiled images draw as simple ones (sprites carry no borders).
  ImageType type = ImageType::Simple;
  std::shared_ptr<Sprite> sprite;
  FillMethod fillMethod = FillMethod::Radial360;
  float fillAmount = 1.0f;  // 0..1
  bool fillClockwise = true;
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial90: the corner 0 bottom-left,
  // 1 top-left, 2 top-right, 3 bottom-right. Radial180/360: 0 bottom, 1 left, 2 top, 3 right.
  int fillOrigin = 0;
  bool preserveAspect = false;

  // Sizes the rectangle to the sprite's pixels.
  void SetNativeSize();
};

}  // namespace eng
