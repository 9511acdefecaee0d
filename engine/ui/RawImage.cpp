/*
 * Registers the image's fields and sizes it to the texels uvRect covers: 256x128 with uvRect.width
 * 0.5 gives 128x128.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/RectTransform.h"

namespace eng {

ENG_REGISTER(RawImage, Graphic) { t.field("texture", &RawImage::texture).field("uvRect", &RawImage::uvRect); }

void RawImage::SetNativeSize() {
  if (!texture) return;
  rectTransform()->sizeDelta = {texture->width() * uvRect.width, texture->height() * uvRect.height};
}

}  // namespace eng
