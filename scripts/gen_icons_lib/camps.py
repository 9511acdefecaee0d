"""Faction emblems: Icons/camp (<id>)."""

import math

from .raster import (
    arc_pts, circle, circle_pts, darken, ellipse, hexc, hole, lighten, linear, mirror_half, poly,
    pos, radial, rect, ring, star, stroke, translate, xform)
from .palette import GOLD, WHITE, camp_color


def draw_camp(cv, cid, camp):
    col = camp_color(cid)
    dark = darken(col, 0.6)
    cx, cy = 64.0, 62.0
    # heraldic shield outline
    half = [(0, 8), (18, 12), (40, 10), (50, 14), (50, 58), (44, 84), (24, 106), (0, 118)]
    sh = poly([(64 + x, y) for (x, y) in mirror_half(half)])
    if cid == 4:
        # hexagonal AI sigil instead of a shield
        sh = poly(circle_pts(64, 62, 56, 6, -math.pi / 2))
    cv.fill(translate(sh, 0, 3), (0, 0, 0, 1), 0.45)
    cv.fill(sh, linear(0, 8, 0, 118, lighten(col, 0.4), darken(col, 0.3)))
    inner = xform(sh, lambda x, y: (64 + (x - 64) * 0.88, 62 + (y - 62) * 0.88))
    if cid == 4:
        cv.fill(inner, radial(64, 62, 56, hexc('#2a0d10'), hexc('#050506')))
    else:
        cv.fill(inner, linear(0, 14, 0, 112, darken(col, 0.35), darken(col, 0.75)))
    hi = lighten(col, 0.55)
    if cid == 0:
        # a planet with a meridian grid and an orbit, a star above
        cv.fill(circle(cx, cy + 2, 25), radial(cx - 8, cy - 6, 34, lighten(col, 0.5), darken(col, 0.3)))
        cv.fill(ring(cx, cy + 2, 24.0, 25.6), WHITE, 0.9)
        cv.fill(stroke([(cx, cy - 23), (cx, cy + 27)], 1.6), WHITE, 0.8)
        cv.fill(stroke([(cx - 25, cy + 2), (cx + 25, cy + 2)], 1.6), WHITE, 0.8)
        for yy, hw in ((-10, 21.5), (14, 21.5)):
            cv.fill(stroke([(cx - hw, cy + 2 + yy), (cx + hw, cy + 2 + yy)], 1.2), WHITE, 0.6)
        e = ellipse(cx, cy + 2, 11.5, 25)
        e2 = [hole(c) for c in ellipse(cx, cy + 2, 10.0, 23.6)]
        cv.fill(e + e2, WHITE, 0.8)
        orb = ellipse(cx, cy + 4, 40, 11, -0.35)
        orb_in = [hole(c) for c in ellipse(cx, cy + 4, 37, 8.6, -0.35)]
        cv.fill(orb + orb_in, GOLD)
        cv.fill(star(cx, cy - 36, 4.5, 11, 5), GOLD)
    elif cid == 1:
        # the red planet and its two moons, a chevron below
        cv.fill(circle(cx, cy - 2, 24), radial(cx - 7, cy - 10, 34, lighten(col, 0.45), darken(col, 0.45)))
        for (x, y, r) in ((cx - 8, cy - 8, 4), (cx + 9, cy + 4, 5.5), (cx - 2, cy + 10, 3)):
            cv.fill(circle(x, y, r), darken(col, 0.35), 0.6)
        cv.fill(circle(cx + 31, cy - 22, 5), hi)
        cv.fill(circle(cx - 33, cy + 16, 3.5), hi)
        cv.fill(stroke([(cx - 22, cy + 30), (cx, cy + 42), (cx + 22, cy + 30)], 6), GOLD)
        cv.fill(stroke([(cx - 17, cy - 40), (cx, cy - 33), (cx + 17, cy - 40)], 3.5), hi)
    elif cid == 2:
        # the banded giant with its storm spot
        pl = circle(cx, cy, 27)
        cv.fill(pl, lighten(col, 0.55))
        for i, (y0, hgt, t) in enumerate(((-22, 7, 0.1), (-11, 6, 0.35), (-2, 9, 0.0),
                                          (9, 5, 0.3), (17, 6, 0.1))):
            band = rect(cx - 30, cy + y0, 60, hgt)
            cv.fill(_clip(band, cx, cy, 27), darken(col, 0.15 + t))
        cv.fill(ellipse(cx + 9, cy + 6, 7, 4), hexc('#c8573a'))
        cv.fill(ring(cx, cy, 26.0, 28.0), hi)
        cv.fill(ring(cx, cy, 34, 36), hi, 0.7)
        for k in range(3):
            a = -math.pi / 2 + (k - 1) * 0.55
            cv.fill(star(cx + 44 * math.cos(a), cy + 44 * math.sin(a), 2.4, 6, 4), GOLD)
    elif cid == 3:
        # a star port: an anchor through a docking ring
        cv.fill(ring(cx, cy - 4, 19, 26), linear(0, cy - 30, 0, cy + 22, lighten(col, 0.5), darken(col, 0.2)))
        for k in range(8):
            a = 2 * math.pi * k / 8
            cv.fill(poly([(cx + 23 * math.cos(a) - 2.5 * math.sin(a), cy - 4 + 23 * math.sin(a) + 2.5 * math.cos(a)),
                          (cx + 31 * math.cos(a) - 2.5 * math.sin(a), cy - 4 + 31 * math.sin(a) + 2.5 * math.cos(a)),
                          (cx + 31 * math.cos(a) + 2.5 * math.sin(a), cy - 4 + 31 * math.sin(a) - 2.5 * math.cos(a)),
                          (cx + 23 * math.cos(a) + 2.5 * math.sin(a), cy - 4 + 23 * math.sin(a) - 2.5 * math.cos(a))]),
                    hi)
        cv.fill(stroke([(cx, cy - 38), (cx, cy + 34)], 6), WHITE)
        cv.fill(ring(cx, cy - 40, 3, 6.5), WHITE)
        cv.fill(stroke(arc_pts(cx, cy + 8, 26, 0.15, math.pi - 0.15, 30), 6), WHITE)
        cv.fill(poly([(cx + 25, cy + 20), (cx + 34, cy + 8), (cx + 20, cy + 8)]), WHITE)
        cv.fill(poly([(cx - 25, cy + 20), (cx - 34, cy + 8), (cx - 20, cy + 8)]), WHITE)
        cv.fill(stroke([(cx - 14, cy - 22), (cx + 14, cy - 22)], 5), WHITE)
    else:
        # rebel AI: a red eye in a broken circuit triangle
        red = col
        tri = [(cx, cy - 40), (cx + 38, cy + 26), (cx - 38, cy + 26)]
        cv.fill(stroke(tri, 5, closed=True), red)
        for i in range(3):
            x0, y0 = tri[i]
            x1, y1 = tri[(i + 1) % 3]
            mx, my = (x0 + x1) / 2, (y0 + y1) / 2
            cv.fill(circle(mx, my, 5.5), hexc('#0a0a0b'))
        cv.fill(circle(cx, cy + 4, 22), radial(cx, cy + 4, 22, (1, 0.2, 0.2, 0.55), (1, 0, 0, 0)))
        cv.fill(ellipse(cx, cy + 4, 17, 9.5), hexc('#101012'))
        cv.fill(ellipse(cx, cy + 4, 15, 8), darken(red, 0.3))
        cv.fill(circle(cx, cy + 4, 6), radial(cx, cy + 4, 6, hexc('#ffd6c8'), red))
        cv.fill(circle(cx, cy + 4, 2.2), hexc('#1a0000'))
        for k in range(6):
            a = -math.pi / 2 + 2 * math.pi * k / 6
            x, y = cx + 49 * math.cos(a), 62 + 49 * math.sin(a)
            cv.fill(circle(x, y, 2.6), red)


def _clip(shape, cx, cy, r):
    """Intersect simple convex-ish polygons with a circle (cheap: clip each contour point-wise
    by sampling its edges and pulling outside points onto the circle along the vertical)."""
    out = []
    for c in shape:
        xs = [p[0] for p in c]
        ys = [p[1] for p in c]
        x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
        left, right = [], []
        steps = 24
        for i in range(steps + 1):
            y = y0 + (y1 - y0) * i / steps
            dy = y - cy
            if abs(dy) >= r:
                continue
            hw = math.sqrt(r * r - dy * dy)
            left.append((max(x0, cx - hw), y))
            right.append((min(x1, cx + hw), y))
        if len(left) >= 2:
            out.append(pos(right + left[::-1]))
    return out
