// A rectangle of a texture, for the interface: icons, panels, cursor images. `rect` is in pixels of
// the texture with the origin at its bottom-left; `pivot` is normalised within the rect.
#pragma once
#include <memory>
#include <string>

#include "engine/math/Vector.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/TypeInfo.h"

namespace eng {

struct SpriteRect {
  float x = 0, y = 0, width = 0, height = 0;
};

class Sprite : public Asset {
 public:
  static const char* AssetTypeName() { return "Sprite"; }
  std::string name;
  std::shared_ptr<Texture2D> texture;
  SpriteRect rect;
  Vector2 pivot{0.5f, 0.5f};

  // The whole texture as one sprite.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> tex, const std::string& name = "");
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> tex, SpriteRect rect, Vector2 pivot);
  // A PNG by resource name ("ui/icon" → <content>/resources/ui/icon.png), cached; null and one error
  // line per name when missing (the interface draws nothing for a null sprite).
  static std::shared_ptr<Sprite> Load(const std::string& name);
  // The texture coordinates of the rect: (u0, v0) bottom-left, (u1, v1) top-right.
  Vector2 uvMin() const;
  Vector2 uvMax() const;
};

}  // namespace eng
