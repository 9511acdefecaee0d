// A layout check of whatever the interface shows right now, read from the widget tree as the
// window's last frame laid it out: the canvases' draw order (CanvasTree), the text layout the
// drawing does with the loaded font's metrics, and the event system's raycast for what a click at a
// point reaches. Call it in a window after a frame has been drawn (the font is loaded then).
//
//   texts     every visible text: glyphs at least `minGlyphPx` screen pixels tall, inside its own
//             rectangle (and its mask), no line cut off, not over another text, not half inside a
//             control (a label that runs into a check box or a bar), not drawn over by anything
//   elements  every visible graphic inside the screen
//   pictures  no visible image without a sprite in white: it shows as a blank square
//   panels    outermost backdrops (a visible image holding other graphics, not part of a control)
//             do not overlap, unless the upper one is a pop-up
//   controls  every visible button, toggle, field or slider takes the click at its centre and near
//             its corners, and nothing is drawn over it
//   messages  drawn above everything that is not a message, and over no control
//   the view  nothing but what follows the world and the messages over the points that must stay
//             in sight (the flagship in flight)
//
// Objects are named by their path from the root ("GameUI/PlayerUI/Tips"); a rule's list holds path
// prefixes, each covering the object and everything below it.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasTree.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UIFonts.h"

namespace eng::test {

struct LayoutRules {
  float minGlyphPx = 12;
  std::vector<std::string> popups;     // panels that may lie over others, and over what lies under them
  std::vector<std::string> followers;  // what follows the world (markers, labels): only a text's size and fit
  std::vector<std::string> messages;   // floating messages: above everything, over anything
  std::vector<std::pair<std::string, Vector2>> inSight;  // screen points nothing may cover, by name
};

namespace layout_detail {

inline std::string PathOf(const GameObject* g) {
  std::string p;
  for (; g; g = g->parentObject()) p = p.empty() ? g->name : g->name + "/" + p;
  return p;
}

inline bool Under(const std::string& path, const std::vector<std::string>& prefixes) {
  for (const std::string& pre : prefixes)
    if (path == pre || (path.size() > pre.size() && path.compare(0, pre.size(), pre) == 0 && path[pre.size()] == '/'))
      return true;
  return false;
}

inline bool IsUnder(const GameObject* g, const GameObject* ancestor) {
  for (; g; g = g->parentObject())
    if (g == ancestor) return true;
  return false;
}

inline Rect Bounds(const Matrix4x4& m, float x0, float y0, float x1, float y1) {
  const Vector3 c[4] = {m.MultiplyPoint3x4({x0, y0, 0}), m.MultiplyPoint3x4({x0, y1, 0}),
                        m.MultiplyPoint3x4({x1, y1, 0}), m.MultiplyPoint3x4({x1, y0, 0})};
  float lx = c[0].x, hx = c[0].x, ly = c[0].y, hy = c[0].y;
  for (const Vector3& v : c) {
    lx = std::min(lx, v.x);
    hx = std::max(hx, v.x);
    ly = std::min(ly, v.y);
    hy = std::max(hy, v.y);
  }
  return Rect::MinMaxRect(lx, ly, hx, hy);
}

// Overlap of more than `slack` pixels both ways.
inline bool Overlap(const Rect& a, const Rect& b, float slack = 1) {
  return std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin()) > slack &&
         std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin()) > slack;
}

inline bool Inside(const Rect& inner, const Rect& outer, float slack = 1) {
  return inner.xMin() >= outer.xMin() - slack && inner.xMax() <= outer.xMax() + slack &&
         inner.yMin() >= outer.yMin() - slack && inner.yMax() <= outer.yMax() + slack;
}

inline std::string Box(const Rect& r) {
  char b[96];
  std::snprintf(b, sizeof b, "[%.0f..%.0f × %.0f..%.0f]", r.xMin(), r.xMax(), r.yMin(), r.yMax());
  return b;
}

inline std::string Quote(const Text& t) {
  std::string s = RichText::Strip(t.text);
  for (char& c : s)
    if (c == '\n') c = ' ';
  if (s.size() > 60) {
    size_t cut = 57;
    while (cut > 0 && ((unsigned char)s[cut] & 0xC0) == 0x80) --cut;  // not inside a character
    s = s.substr(0, cut) + "...";
  }
  return "\"" + s + "\"";
}

struct Glyphs {
  float px = 0;  // the smallest glyph height drawn, screen pixels
  Rect ink;      // every glyph's box together (screen)
  std::vector<Rect> boxes;
  bool truncated = false;
};

// The glyph boxes the drawing makes of a text: the same font pick, metrics and placement.
inline Glyphs LayOut(const CanvasGraphic& g, const Text& t, bool& fontMissing) {
  Glyphs out;
  const Vector3 up = g.world.MultiplyVector({0, 1, 0});
  const float scale = std::sqrt(up.x * up.x + up.y * up.y);
  ImFont* font = UIFonts::Pick(t.fontSize * scale);
  if (!font) {
    fontMissing = true;
    return out;
  }
  const TextMetrics& m = UIFonts::MetricsFor(font);
  const TextLayoutResult layout = t.LayoutIn(g.rect, m);
  out.truncated = layout.truncated;
  out.px = 1e9f;
  bool any = false;
  for (const TextLine& line : layout.lines)
    for (const TextPiece& piece : line.pieces) {
      // Spaces carry no ink: the box runs from the first to the last glyph that is not one.
      float x = piece.x, first = 1e9f, last = -1e9f;
      for (size_t i = 0; i < piece.text.size();) {
        const uint32_t cp = DecodeUtf8(piece.text, i);
        const float adv = cp == '\t' ? m.Advance(' ', piece.size) * 4 : m.Advance(cp, piece.size);
        if (cp != ' ' && cp != '\t' && cp != 0x3000) {
          first = std::min(first, x);
          last = std::max(last, x + adv);
        }
        x += adv;
      }
      if (last < first) continue;
      const float top = line.top - (line.height - piece.size) * 0.5f;
      const Rect box = Bounds(g.world, first, top - piece.size, last, top);
      out.boxes.push_back(box);
      out.ink = any ? Rect::MinMaxRect(std::min(out.ink.xMin(), box.xMin()), std::min(out.ink.yMin(), box.yMin()),
                                       std::max(out.ink.xMax(), box.xMax()), std::max(out.ink.yMax(), box.yMax()))
                    : box;
      any = true;
      out.px = std::min(out.px, piece.size * scale);
    }
  if (!any) out.px = 0;
  return out;
}

struct Drawn {
  const CanvasGraphic* g = nullptr;
  int index = 0;  // draw order
  std::string path;
  Rect box;  // screen
  const Text* text = nullptr;
  Glyphs glyphs;
  bool message = false, follower = false, popup = false;
};

struct Control {
  Selectable* s;
  std::string path;
  Rect box;
};

}  // namespace layout_detail

inline std::vector<std::string> CheckScreenLayout(const LayoutRules& rules) {
  using namespace layout_detail;
  std::vector<std::string> faults;
  const CanvasFrame frame = CanvasTree::Collect();
  const Rect screen{0, 0, (float)Screen::width(), (float)Screen::height()};

  // What is drawn, in draw order: alpha as the drawing works it out, nothing fully off the screen.
  std::vector<Drawn> drawn;
  bool fontMissing = false;
  for (size_t i = 0; i < frame.graphics.size(); ++i) {
    const CanvasGraphic& g = frame.graphics[i];
    Graphic* gr = g.graphic;
    if (gr->destroyed() || !gr->isActiveAndEnabled()) continue;
    const float alpha = gr->color.a * gr->tintColor.a * gr->rendererAlpha * g.groupAlpha;
    if (alpha <= 0.02f) continue;
    Drawn d;
    d.g = &g;
    d.index = (int)i;
    d.path = PathOf(gr->gameObject());
    d.box = Bounds(g.world, g.rect.xMin(), g.rect.yMin(), g.rect.xMax(), g.rect.yMax());
    if (auto* t = dynamic_cast<const Text*>(gr)) {
      d.text = t;
      d.glyphs = LayOut(g, *t, fontMissing);
      if (d.glyphs.boxes.empty()) continue;  // nothing to read
    }
    if (d.box.width <= 0 || d.box.height <= 0) continue;
    if (g.clipped && !Overlap(d.text ? d.glyphs.ink : d.box, g.clip, 0)) continue;  // masked away
    if (!Overlap(d.box, screen, 0)) continue;  // not on the screen at all: not seen
    d.message = Under(d.path, rules.messages);
    d.follower = Under(d.path, rules.followers);
    d.popup = Under(d.path, rules.popups);
    drawn.push_back(std::move(d));
  }
  if (fontMissing) faults.push_back("no interface font loaded: texts cannot be measured (draw a frame first)");

  // The widgets the player operates, as they show: interactable, with something of theirs drawn.
  std::vector<Control> controls;
  for (Selectable* s : frame.selectables) {
    if (!s->isActiveAndEnabled()) continue;
    if (auto* slider = dynamic_cast<Slider*>(s); slider && !slider->IsInteractable()) continue;  // a bar
    const std::string path = PathOf(s->gameObject());
    if (Under(path, rules.followers)) continue;
    bool shows = false;
    for (const Drawn& d : drawn) shows = shows || IsUnder(d.g->graphic->gameObject(), s->gameObject());
    if (!shows) continue;
    controls.push_back({s, path, s->GetComponent<RectTransform>()->worldRect()});
  }

  // ---- texts ----
  for (size_t a = 0; a < drawn.size(); ++a) {
    const Drawn& d = drawn[a];
    if (!d.text) continue;
    const std::string name = d.path + " " + Quote(*d.text);
    char px[32];
    std::snprintf(px, sizeof px, "%.1f", d.glyphs.px);
    if (d.glyphs.px < rules.minGlyphPx - 0.01f)
      faults.push_back("text " + name + ": glyphs " + px + " px tall (under " + std::to_string((int)rules.minGlyphPx) +
                       ")");
    if (d.glyphs.truncated) faults.push_back("text " + name + ": lines cut off below its rectangle " + Box(d.box));
    for (const Rect& b : d.glyphs.boxes)
      if (!Inside(b, d.box)) {
        faults.push_back("text " + name + ": runs out of its rectangle " + Box(d.box) + " to " + Box(b));
        break;
      }
    if (d.g->clipped && !Inside(d.glyphs.ink, d.g->clip))
      faults.push_back("text " + name + ": cut by its mask " + Box(d.g->clip));
    if (d.message || d.follower) continue;
    for (size_t b = a + 1; b < drawn.size(); ++b) {
      const Drawn& o = drawn[b];
      if (o.message || o.follower || IsUnder(o.g->graphic->gameObject(), d.g->graphic->gameObject())) continue;
      if (o.popup && !d.popup) continue;
      bool hit = false;
      for (const Rect& gb : d.glyphs.boxes)
        for (const Rect& ob : o.text ? o.glyphs.boxes : std::vector<Rect>{o.box}) hit = hit || Overlap(gb, ob);
      if (hit) {
        faults.push_back("text " + name + ": drawn over by " + (o.text ? "text " : "") + o.path +
                         (o.text ? " " + Quote(*o.text) : ""));
        break;
      }
    }
    for (const Control& c : controls) {
      // A pop-up lies over what is under it: its texts over the controls below, theirs under it.
      if (!Overlap(d.glyphs.ink, c.box) || Under(c.path, rules.popups) != d.popup) continue;
      bool out = false;
      for (const Rect& gb : d.glyphs.boxes) out = out || (Overlap(gb, c.box) && !Inside(gb, c.box));
      if (out) faults.push_back("text " + name + ": runs into the control " + c.path + " " + Box(c.box));
    }
  }

  // ---- elements inside the screen ----
  std::vector<const GameObject*> reported;
  for (const Drawn& d : drawn) {
    if (d.follower) continue;
    const Rect r = d.text ? d.glyphs.ink : d.box;
    if (Inside(r, screen)) continue;
    const GameObject* g = d.g->graphic->gameObject();
    bool again = false;
    for (const GameObject* p : reported) again = again || IsUnder(g, p);
    if (again) continue;
    reported.push_back(g);
    faults.push_back("element " + d.path + " " + Box(r) + " is not inside the screen " + Box(screen));
  }

  // ---- pictures ----
  for (const Drawn& d : drawn) {
    const auto* img = dynamic_cast<const Image*>(d.g->graphic);
    if (!img || img->sprite) continue;
    const Color &c = img->color, &t = img->tintColor;
    const float alpha = c.a * t.a * img->rendererAlpha * d.g->groupAlpha;
    // Small ones (a slider's knob) are plain by design.
    if (std::min({c.r * t.r, c.g * t.g, c.b * t.b}) < 0.9f || alpha < 0.5f || d.box.width < 24 || d.box.height < 24)
      continue;
    faults.push_back("image " + d.path + " " + Box(d.box) + " draws a blank white square: it has no picture");
  }

  // ---- panels ----
  auto partOfControl = [](const GameObject* g) {
    for (; g; g = g->parentObject())
      if (g->GetComponent<Selectable>()) return true;
    return false;
  };
  std::vector<const Drawn*> backdrops;
  for (const Drawn& d : drawn) {
    if (d.text || d.follower || d.message) continue;
    const GameObject* g = d.g->graphic->gameObject();
    if (partOfControl(g)) continue;
    bool holds = false;
    for (const Drawn& o : drawn) holds = holds || (&o != &d && IsUnder(o.g->graphic->gameObject(), g));
    if (holds) backdrops.push_back(&d);
  }
  std::vector<const Drawn*> panels;
  for (const Drawn* d : backdrops) {
    bool inner = false;
    for (const Drawn* o : backdrops)
      inner = inner || (o != d && o->g->graphic->gameObject() != d->g->graphic->gameObject() &&
                        IsUnder(d->g->graphic->gameObject(), o->g->graphic->gameObject()));
    if (!inner) panels.push_back(d);
  }
  for (size_t a = 0; a < panels.size(); ++a)
    for (size_t b = a + 1; b < panels.size(); ++b) {
      const Drawn* lo = panels[a];
      const Drawn* hi = panels[b];
      if (hi->popup && !lo->popup) continue;
      if (Overlap(lo->box, hi->box))
        faults.push_back("panel " + hi->path + " " + Box(hi->box) + " overlaps the panel " + lo->path + " " +
                         Box(lo->box));
    }

  // ---- controls ----
  for (const Control& c : controls) {
    if (!Overlap(c.box, screen, 0)) continue;
    const float inset = std::min(3.0f, std::min(c.box.width, c.box.height) * 0.25f);
    const Vector2 points[5] = {c.box.center(),
                               {c.box.xMin() + inset, c.box.yMin() + inset},
                               {c.box.xMax() - inset, c.box.yMin() + inset},
                               {c.box.xMin() + inset, c.box.yMax() - inset},
                               {c.box.xMax() - inset, c.box.yMax() - inset}};
    for (const Vector2& p : points) {
      if (!screen.Contains(p)) continue;
      GameObject* hit = EventSystem::Raycast(frame, p);
      if (hit && IsUnder(hit, c.s->gameObject())) continue;
      const std::string path = hit ? PathOf(hit) : "";
      if (hit && (Under(path, rules.popups) && !Under(c.path, rules.popups))) continue;
      char at[48];
      std::snprintf(at, sizeof at, " (%.0f, %.0f)", p.x, p.y);
      faults.push_back("control " + c.path + ": a click at" + at + " reaches " + (hit ? path : "nothing"));
      break;
    }
    int order = -1;
    for (const Drawn& d : drawn)
      if (IsUnder(d.g->graphic->gameObject(), c.s->gameObject())) order = std::max(order, d.index);
    const bool popup = Under(c.path, rules.popups);
    for (const Drawn& d : drawn) {
      if (d.index <= order || d.message || d.follower || (d.popup && !popup)) continue;
      if (IsUnder(d.g->graphic->gameObject(), c.s->gameObject())) continue;
      bool hit = false;
      for (const Rect& r : d.text ? d.glyphs.boxes : std::vector<Rect>{d.box}) hit = hit || Overlap(r, c.box);
      if (hit) {
        faults.push_back("control " + c.path + " " + Box(c.box) + ": drawn over by " + d.path);
        break;
      }
    }
  }

  // ---- messages ----
  for (const Drawn& d : drawn) {
    if (!d.message) continue;
    // A message over a control makes the control unreadable while it stands (where its mask lets it
    // show).
    for (const Control& c : controls) {
      bool hit = false;
      for (Rect r : d.text ? d.glyphs.boxes : std::vector<Rect>{d.box}) {
        if (d.g->clipped)
          r = Rect::MinMaxRect(std::max(r.xMin(), d.g->clip.xMin()), std::max(r.yMin(), d.g->clip.yMin()),
                               std::min(r.xMax(), d.g->clip.xMax()), std::min(r.yMax(), d.g->clip.yMax()));
        hit = hit || Overlap(r, c.box);
      }
      if (hit)
        faults.push_back("message " + d.path + (d.text ? " " + Quote(*d.text) : "") + " covers the control " + c.path +
                         " " + Box(c.box));
    }
  }
  for (const Drawn& d : drawn) {
    if (!d.message) continue;
    // What is drawn over it, preferably where it shows.
    const Rect at = d.text ? d.glyphs.ink : d.box;
    const Drawn* over = nullptr;
    for (const Drawn& o : drawn)
      if (!o.message && o.index > d.index && (!over || (Overlap(o.box, at) && !Overlap(over->box, at)))) over = &o;
    if (!over) continue;
    faults.push_back("message " + d.path + " " + Box(at) + " is drawn under " + over->path + " " + Box(over->box));
    break;
  }

  // ---- the view ----
  for (const auto& [what, p] : rules.inSight)
    for (const Drawn& d : drawn) {
      if (d.message || d.follower) continue;
      const Rect r = d.text ? d.glyphs.ink : d.box;
      if (!r.Contains(p)) continue;
      char at[48];
      std::snprintf(at, sizeof at, " (%.0f, %.0f)", p.x, p.y);
      faults.push_back(d.path + " " + Box(r) + " covers " + what + at);
      break;
    }
  return faults;
}

}  // namespace eng::test
