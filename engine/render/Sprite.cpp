/*
 * Builds sprites from a texture and a pixel rect, caches those loaded by name, and turns the rect
 * into texture coordinates. Load uses the whole-texture Create, which works out the rect and calls
 * the other one.
 */
#include "engine/render/Sprite.h"

#include <map>

#include "engine/log/Log.h"
#include "engine/render/ResourcePath.h"

namespace eng {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> tex, const std::string& name) {
  SpriteRect r;
  // The size is read before tex is moved from below; a null texture leaves a zero rect.
  if (tex) {
    r.width = (float)tex->width();
    r.height = (float)tex->height();
  }
  auto s = Create(std::move(tex), r, {0.5f, 0.5f});
  s->name = name;
  return s;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> tex, SpriteRect rect, Vector2 pivot) {
  auto s = std::make_shared<Sprite>();
  s->texture = std::move(tex);
  s->rect = rect;
  s->pivot = pivot;
  return s;
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& name) {
  static std::map<std::string, std::shared_ptr<Sprite>> cache;
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  std::string path = ResourcePath::Find(name, "sprites", ".png");
  std::shared_ptr<Texture2D> tex = path.empty() ? nullptr : Texture2D::LoadFile(path);
  if (!tex) {
    if (ResourcePath::FirstReport("Sprite", name)) Log::Error(Format("sprite '%s' not found", name.c_str()));
    return nullptr;
  }
  // Clamping keeps samples at the border from wrapping round to the opposite edge.
  tex->wrapMode = TextureWrapMode::Clamp;
  auto s = Create(tex, name);
  s->assetPath = name;
  // Only successes are cached, so a missing name is searched for again on each call.
  cache[name] = s;
  return s;
}

Vector2 Sprite::uvMin() const {
  if (!texture) return {0, 0};
  return {rect.x / texture->width(), rect.y / texture->height()};
}

Vector2 Sprite::uvMax() const {
  if (!texture) return {1, 1};
  // A rect at x 32, 64 wide, in a 128-pixel texture spans u 0.25 to 0.75.
  return {(rect.x + rect.width) / texture->width(), (rect.y + rect.height) / texture->height()};
}

}  // namespace eng
