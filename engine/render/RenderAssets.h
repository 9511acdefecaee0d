// Teaches the content module to load the render module's asset types by path, so content fields of
// these types fill in: "Material" (materials/<path>.json), "Mesh" (the built-in shapes by name),
// "Texture2D" and "Texture" (<path>.png), "Sprite" (<path>.png) and "RenderTexture" (a new 256×256
// target per path, or the size a "@WxH" suffix gives: "thumbs/item0@128x96") and "Shader" (a built-in
// by name, else shaders/<name>.json).
// Registered from a static initialiser, so linking the module is enough; Register is idempotent.
#pragma once

namespace eng {

class RenderAssets {
 public:
  static void Register();
};

}  // namespace eng
