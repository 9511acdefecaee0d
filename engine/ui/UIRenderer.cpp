/*
 * Turns the canvases' graphics into triangles in ImGui's background draw list and renders that
 * list through the OpenGL 3 back end. DrawFrame collects the graphics, brings up the back end and
 * the font atlas if needed, then sends each visible graphic to DrawImage, DrawRawImage or
 * DrawText, which share one Painter holding that graphic's world matrix. State keeps the ImGui
 * context with the generation of the GL context it was started on; when the two differ, the GL
 * objects are already gone and the back end is dropped and started afresh. Fonts must be settled
 * before ImGui::NewFrame, because the atlas is locked from there until Render.
 */
#include "engine/ui/UIRenderer.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "engine/log/Log.h"
#include "engine/render/GpuResource.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasTree.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFonts.h"

namespace eng {

namespace {

// One per process. After a failed start ctx exists while backend is false, and generation has a
// meaning only while backend is true.
struct State {
  ImGuiContext* ctx = nullptr;
  bool backend = false;
  // Latched when the back end would not start, so later frames give up at once instead of logging
  // again; Shutdown clears it.
  bool failed = false;
  uint32_t generation = 0;
  // Keys already warned about. Nothing empties the set, so a lasting content fault does not log
  // every frame.
  std::set<std::string> reported;
  int vertices = 0;
};
State& S() {
  static State s;
  return s;
}

void ReportOnce(const std::string& key, const std::string& text) {
  if (S().reported.insert(key).second) Log::Warning(text);
}

// 0 when there is nothing to sample (draw untextured).
ImTextureID TextureId(const std::shared_ptr<const Texture>& t) {
  RenderBackEnd* r = RenderSystem::renderer();
  if (!t || !r) return nullptr;
  // A texture name of 0 becomes a null id, which Polygon takes as untextured.
  return (ImTextureID)(intptr_t)r->TextureName(t.get());
}

// ---- geometry ----

struct Painter {
  ImDrawList* dl;
  Matrix4x4 m;
  float screenH;
  ImVec2 white;

  // World space here is screen pixels with y up, while ImGui counts y down from the top, hence the
  // flip: with screenH 1080, y 100 becomes 980.
  ImVec2 Screen(Vector2 local) const {
    Vector3 w = m.MultiplyPoint3x4({local.x, local.y, 0});
    return {w.x, screenH - w.y};
  }
  // A convex (or centre-first star-shaped) polygon in local space, with texture coordinates.
  void Polygon(ImTextureID tex, const std::vector<Vector2>& pts, const std::vector<Vector2>& uvs, ImU32 col) {
    int n = (int)pts.size();
    // An empty fill arrives here as no points and draws nothing.
    if (n < 3) return;
    // Untextured shapes stay on the font atlas texture and sample its white pixel, so the vertex
    // colour comes out unchanged and no texture switch is needed.
    bool textured = tex != nullptr;
    if (textured) dl->PushTextureID(tex);
    dl->PrimReserve((n - 2) * 3, n);
    // Read after PrimReserve, which may restart the index count for a large mesh, and before
    // PrimWriteVtx, which advances it.
    ImDrawIdx base = (ImDrawIdx)dl->_VtxCurrentIdx;
    for (int i = 0; i < n; ++i) dl->PrimWriteVtx(Screen(pts[i]), textured ? ImVec2(uvs[i].x, uvs[i].y) : white, col);
    // A fan around point 0: n points give n - 2 triangles, which is what PrimReserve was told.
    // That is why a radial shape puts its centre first.
    for (int i = 1; i + 1 < n; ++i) {
      dl->PrimWriteIdx(base);
      dl->PrimWriteIdx((ImDrawIdx)(base + i));
      dl->PrimWriteIdx((ImDrawIdx)(base + i + 1));
    }
    if (textured) dl->PopTextureID();
  }
};

ImU32 ToU32(const Color& c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

// Where a ray from `c` (inside the unit square) in direction `angle` leaves the square.
Vector2 ToSquareEdge(Vector2 c, float angleDeg) {
  float a = angleDeg * 3.14159265f / 180.0f;
  float dx = std::cos(a), dy = std::sin(a);
  // The nearest side ahead wins. From (0.5, 0.5) at 45 degrees both sides give t = 0.707, so the
  // ray ends at the corner (1, 1). The 1e-6 limits keep a ray parallel to a side from dividing by
  // almost zero.
  float t = 1e9f;
  if (dx > 1e-6f) t = std::min(t, (1 - c.x) / dx);
  if (dx < -1e-6f) t = std::min(t, -c.x / dx);
  if (dy > 1e-6f) t = std::min(t, (1 - c.y) / dy);
  if (dy < -1e-6f) t = std::min(t, -c.y / dy);
  return {c.x + dx * t, c.y + dy * t};
}

// The filled part of the unit square, as a polygon.
std::vector<Vector2> FillShape(const Image& img) {
  float a = std::clamp(img.fillAmount, 0.0f, 1.0f);
  // A full fill needs no fan, whatever the method: the whole square is returned.
  if (img.type != ImageType::Filled || a >= 1) return {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  if (a <= 0) return {};
  int origin = img.fillOrigin;
  switch (img.fillMethod) {
    case FillMethod::Horizontal: {
      // Origin 1 fills from the far side: an amount of 0.25 covers x from 0.75 to 1, and from 0 to
      // 0.25 with any other origin. Vertical does the same in y.
      float x0 = origin == 1 ? 1 - a : 0, x1 = origin == 1 ? 1 : a;
      return {{x0, 0}, {x0, 1}, {x1, 1}, {x1, 0}};
    }
    case FillMethod::Vertical: {
      float y0 = origin == 1 ? 1 - a : 0, y1 = origin == 1 ? 1 : a;
      return {{0, y0}, {0, y1}, {1, y1}, {1, y0}};
    }
    default: break;
  }
  Vector2 centre;
  float start, sweep;
  bool cw = img.fillClockwise;
  if (img.fillMethod == FillMethod::Radial90) {
    static const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // The lower of the two angles between which the square lies, seen from each corner. Angles run
    // counter-clockwise from +x, so a clockwise fill starts 90 degrees higher and sweeps down.
    static const float lo[4] = {0, -90, 180, 90};
    // The % operator keeps the sign in C++, so the second step brings a negative origin into 0 to
    // 3: -1 becomes 3.
    int k = ((origin % 4) + 4) % 4;
    centre = corners[k];
    start = cw ? lo[k] + 90 : lo[k];
    sweep = (cw ? -90.0f : 90.0f) * a;
  } else if (img.fillMethod == FillMethod::Radial180) {
    static const Vector2 edges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
    // The direction from each edge's midpoint into the square; the half turn spans 90 degrees to
    // either side of it.
    static const float normal[4] = {90, 0, -90, 180};
    int k = ((origin % 4) + 4) % 4;
    centre = edges[k];
    start = cw ? normal[k] + 90 : normal[k] - 90;
    sweep = (cw ? -180.0f : 180.0f) * a;
  } else {
    static const float starts[4] = {-90, 0, 90, 180};
    centre = {0.5f, 0.5f};
    start = starts[((origin % 4) + 4) % 4];
    sweep = (cw ? -360.0f : 360.0f) * a;
  }
  std::vector<Vector2> pts{centre};
  // Steps of at most 3 degrees, and at least two. Half of a full circle sweeps 180 degrees: 60
  // steps, so 61 edge points after the centre.
  int steps = std::max(2, (int)std::ceil(std::fabs(sweep) / 3.0f));
  for (int i = 0; i <= steps; ++i) pts.push_back(ToSquareEdge(centre, start + sweep * i / steps));
  return pts;
}

void DrawQuadLike(Painter& p, const Rect& r, ImTextureID tex, Vector2 uv0, Vector2 uv1,
                  const std::vector<Vector2>& unit, ImU32 col) {
  std::vector<Vector2> pts, uvs;
  for (Vector2 u : unit) {
    pts.push_back({r.x + u.x * r.width, r.y + u.y * r.height});
    // Position and texture coordinate come from the same unit point, so a partial fill crops the
    // picture instead of squeezing it.
    uvs.push_back({uv0.x + (uv1.x - uv0.x) * u.x, uv0.y + (uv1.y - uv0.y) * u.y});
  }
  p.Polygon(tex, pts, uvs, col);
}

void DrawImage(Painter& p, const Image& img, Rect r, Color col) {
  ImTextureID tex = nullptr;
  Vector2 uv0{0, 0}, uv1{1, 1};
  if (const Sprite* s = img.sprite.get()) {
    if (!s->texture) {
      ReportOnce("sprite:" + s->name, Format("interface: sprite '%s' has no texture; drawn white", s->name.c_str()));
    } else {
      tex = TextureId(s->texture);
      uv0 = s->uvMin();
      uv1 = s->uvMax();
    }
    if (img.preserveAspect && s->rect.width > 0 && s->rect.height > 0 && r.width > 0 && r.height > 0) {
      // Shrinks the side that is too long and shares the spare room out by the pivot. A 100x50
      // sprite in a 400x100 rectangle wants 2 and has 4, so the width becomes 200 and, with pivot
      // x 0.5, the left edge moves in by 100.
      float want = s->rect.width / s->rect.height, have = r.width / r.height;
      Vector2 pivot = img.rectTransform()->pivot;
      if (have > want) {
        float w = r.height * want;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
      } else {
        float h = r.width / want;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
      }
    }
  }
  DrawQuadLike(p, r, tex, uv0, uv1, FillShape(img), ToU32(col));
}

void DrawRawImage(Painter& p, const RawImage& img, const Rect& r, Color col) {
  ImTextureID tex = TextureId(img.texture);
  Vector2 uv0{img.uvRect.x, img.uvRect.y}, uv1{img.uvRect.xMax(), img.uvRect.yMax()};
  DrawQuadLike(p, r, tex, uv0, uv1, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, ToU32(col));
}

void DrawText(Painter& p, const Text& t, const Rect& r, Color col) {
  // Screen pixels per local unit (vertical), for the font size on screen.
  Vector3 up = p.m.MultiplyVector({0, 1, 0});
  float scale = std::sqrt(up.x * up.x + up.y * up.y);
  // Text squashed to nothing is skipped, which also keeps a zero size out of the logarithm in
  // UIFonts::Pick.
  if (scale < 1e-4f) return;
  ImFont* font = UIFonts::Pick(t.fontSize * scale);
  if (!font) return;
  TextLayoutResult layout = t.LayoutIn(r, UIFonts::MetricsFor(font));
  std::vector<TextRun> runs = t.runs();
  bool bold = t.fontStyle == FontStyle::Bold || t.fontStyle == FontStyle::BoldAndItalic;
  bool italicAll = t.fontStyle == FontStyle::Italic || t.fontStyle == FontStyle::BoldAndItalic;
  for (const TextLine& line : layout.lines) {
    for (const TextPiece& piece : line.pieces) {
      const TextRun& run = runs[piece.run];
      Color c = col;
      // A run's own colour replaces the text's, but the alpha is still multiplied in, so coloured
      // words fade with their group.
      if (run.hasColor) c = {run.color.r, run.color.g, run.color.b, run.color.a * col.a};
      if (c.a <= 0) continue;
      float px = piece.size * scale;
      // A run may have its own size, so the nearest atlas font is chosen again for each piece.
      ImFont* f = UIFonts::Pick(px);
      // The glyph box (px tall) sits in the middle of the line box.
      float top = line.top - (line.height - piece.size) * 0.5f;
      ImVec2 pos = p.Screen({piece.x, top});
      ImU32 u = ToU32(c);
      // An index and not a pointer, since AddText may reallocate the buffer. Taken before the bold
      // copy, so the slant below moves both copies.
      int firstVtx = p.dl->VtxBuffer.Size;
      p.dl->AddText(f, px, pos, u, piece.text.data(), piece.text.data() + piece.text.size());
      if (bold || run.bold) {
        // Bold is a second copy shifted right by 1/24 of the size, at least one pixel: 2 px at 48
        // px, 1 px at 12 px.
        float off = std::max(1.0f, px / 24.0f);
        p.dl->AddText(f, px, {pos.x + off, pos.y}, u, piece.text.data(), piece.text.data() + piece.text.size());
      }
      if (italicAll || run.italic) {
        // Italic slants the finished vertices about a baseline at 80% of the height. At 20 px the
        // top edge moves 3.2 px right and the bottom edge 0.8 px left.
        float baseline = pos.y + px * 0.8f;
        for (int i = firstVtx; i < p.dl->VtxBuffer.Size; ++i)
          p.dl->VtxBuffer[i].pos.x += (baseline - p.dl->VtxBuffer[i].pos.y) * 0.2f;
      }
    }
  }
}

bool StartBackend() {
  State& s = S();
  if (!s.ctx) {
    IMGUI_CHECKVERSION();
    s.ctx = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;  // the game owns the cursor
  }
  ImGui::SetCurrentContext(s.ctx);
  if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
    Log::Error("interface: ImGui's OpenGL 3 back end did not start; the interface is not drawn");
    s.failed = true;
    return false;
  }
  s.backend = true;
  // Remembered so that DrawFrame and Shutdown can tell whether the back end's objects belong to
  // the current GL context.
  s.generation = GpuResource::contextGeneration;
  return true;
}

// The old context is gone with its objects: drop the back end without touching GL.
void DiscardBackend() {
  State& s = S();
  ImGui::SetCurrentContext(s.ctx);
  ImGuiIO& io = ImGui::GetIO();
  // Cleared by hand because ImGui_ImplOpenGL3_Shutdown, which normally does it, would delete GL
  // objects through a context that is gone.
  io.BackendRendererUserData = nullptr;
  io.BackendRendererName = nullptr;
  ImGui::DestroyContext(s.ctx);
  s.ctx = nullptr;
  s.backend = false;
  // The atlas died with the ImGui context, so the font pointers kept in UIFonts are dangling until
  // they are dropped.
  UIFonts::Forget();
}

float CanvasScale(const CanvasFrame& f) {
  // The largest scale wins, and canvases with smaller ones share its atlas.
  float scale = 0;
  for (const CanvasGraphic& g : f.graphics)
    if (g.canvas) scale = std::max(scale, g.canvas->scaleFactor());
  return scale > 0 ? scale : 1;
}

// Builds the atlas on the first frame, and again when the scale moved; false when there is none.
bool EnsureFonts(float scale, bool& rebuilt) {
  rebuilt = false;
  float built = UIFonts::builtScale();
  // Compared as a ratio, so growing and shrinking count alike: an atlas built for 1.0 serves
  // scales from about 0.87 to 1.15.
  if (built > 0 && std::fabs(std::log(scale / built)) < std::log(1.15f)) return true;
  ImFontAtlas* atlas = ImGui::GetIO().Fonts;
  bool firstTime = built <= 0;
  if (!firstTime) ImGui_ImplOpenGL3_DestroyFontsTexture();
  UIFonts::Build(atlas, scale);
  if (atlas->Fonts.Size == 0) return false;
  // Layout that asks for no particular font measures with the middle size. Build has just
  // uninstalled the previous metrics, which belonged to the old fonts.
  TextMetrics::Install(&UIFonts::MetricsFor(UIFonts::Pick(24 * scale)));
  // On the first build the texture is left to ImGui_ImplOpenGL3_NewFrame, which creates it with
  // the shaders.
  if (!firstTime) ImGui_ImplOpenGL3_CreateFontsTexture();
  rebuilt = true;
  return true;
}

}  // namespace

void UIRenderer::DrawFrame() {
  State& s = S();
  if (s.failed || !GpuResource::contextAlive) return;
  if (s.backend && s.generation != GpuResource::contextGeneration) DiscardBackend();
  CanvasFrame frame = CanvasTree::Collect();
  s.vertices = 0;
  // Leaving here, before StartBackend, means a game without a visible canvas creates no ImGui
  // context.
  if (frame.graphics.empty()) return;
  if (!s.backend && !StartBackend()) return;
  ImGui::SetCurrentContext(s.ctx);

  bool rebuilt = false;
  if (!EnsureFonts(CanvasScale(frame), rebuilt)) return;
  ImGuiIO& io = ImGui::GetIO();
  float w = (float)Screen::width(), h = (float)Screen::height();
  io.DisplaySize = ImVec2(w, h);
  io.DisplayFramebufferScale = ImVec2(1, 1);
  // ImGui asserts that the time step is positive, and a paused or very short frame could give 0.
  io.DeltaTime = std::max(Time::unscaledDeltaTime, 1e-4f);

  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
  // The white pixel is read after NewFrame, which takes it over from the current atlas; a rebuild
  // may have moved it.
  Painter p{ImGui::GetBackgroundDrawList(), Matrix4x4::identity(), h, ImGui::GetFontTexUvWhitePixel()};
  for (const CanvasGraphic& g : frame.graphics) {
    Graphic* gr = g.graphic;
    if (gr->destroyed() || !gr->isActiveAndEnabled()) continue;
    Color c = gr->color;
    c = {c.r * gr->tintColor.r, c.g * gr->tintColor.g, c.b * gr->tintColor.b,
         c.a * gr->tintColor.a * gr->rendererAlpha * g.groupAlpha};
    // Too faint to reach even one step of an 8-bit alpha.
    if (c.a <= 0.0005f) continue;
    p.m = g.world;
    if (g.clipped) {
      // Skipped before the push, so each PushClipRect still meets its PopClipRect.
      if (g.clip.width <= 0 || g.clip.height <= 0) continue;
      // Flipping y swaps the ends: on a screen 1080 high, a clip from y 100 to 300 becomes 780 to
      // 980.
      p.dl->PushClipRect({g.clip.xMin(), h - g.clip.yMax()}, {g.clip.xMax(), h - g.clip.yMin()}, true);
    }
    if (auto* img = dynamic_cast<Image*>(gr)) DrawImage(p, *img, g.rect, c);
    else if (auto* raw = dynamic_cast<RawImage*>(gr)) DrawRawImage(p, *raw, g.rect, c);
    else if (auto* txt = dynamic_cast<Text*>(gr)) DrawText(p, *txt, g.rect, c);
    if (g.clipped) p.dl->PopClipRect();
  }
  s.vertices = p.dl->VtxBuffer.Size;
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  // The atlas is on the GPU now; its pixels are not needed again until a rebuild.
  if (rebuilt) io.Fonts->ClearTexData();
}

void UIRenderer::Shutdown() {
  State& s = S();
  if (!s.ctx) return;
  ImGui::SetCurrentContext(s.ctx);
  // GL objects may be deleted only in the context that made them. If that one is gone or replaced,
  // the back end is dropped without GL calls.
  bool owned = GpuResource::contextAlive && s.generation == GpuResource::contextGeneration;
  if (s.backend && owned) {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(s.ctx);
    s.ctx = nullptr;
    s.backend = false;
    UIFonts::Forget();
  } else {
    DiscardBackend();
  }
  s.failed = false;
}

bool UIRenderer::ready() { return S().backend; }
int UIRenderer::lastVertexCount() { return S().vertices; }

}  // namespace eng
