/*
 * Registers the image's saved fields and sizes its rectangle from the sprite; the enum names
 * follow the order of the enum values.
 */
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

namespace eng {

ENG_REGISTER(Image, Graphic) {
  t.field("sprite", &Image::sprite)
      .field("type", &Image::type)
      .enumNames({"Simple", "Sliced", "Tiled", "Filled"})
      .field("fillMethod", &Image::fillMethod)
      .enumNames({"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"})
      .field("fillAmount", &Image::fillAmount)
      .field("fillClockwise", &Image::fillClockwise)
      .field("fillOrigin", &Image::fillOrigin)
      .field("preserveAspect", &Image::preserveAspect);
}

// Without a sprite the current size stays; a missing RectTransform is added by rectTransform().
void Image::SetNativeSize() {
  if (!sprite) return;
  rectTransform()->sizeDelta = {sprite->rect.width, sprite->rect.height};
}

}  // namespace eng
