"""Blueprint sheets with the outline of a design: Icons/blueprint (<d>)."""

import math

from .raster import (
    bounds, circle, darken, hexc, lighten, linear, place, poly, rect, ring, rrect_pts, stroke,
    translate, xform)
from .palette import camp_color
from .ships import hull_outline, ship_class, sponsons, turret_points


def draw_blueprint(cv, did, s, camp):
    paper = hexc('#1d4f9c')
    # the sheet with a folded corner
    sheet = poly([(6, 6), (100, 6), (122, 28), (122, 122), (6, 122)])
    cv.fill(translate(sheet, 0, 2), (0, 0, 0, 1), 0.4)
    cv.fill(sheet, linear(6, 6, 122, 122, lighten(paper, 0.15), darken(paper, 0.25)))
    # grid
    g = []
    for k in range(1, 15):
        x = 6 + k * 8
        g.extend(rect(x - 0.4, 8, 0.8, 112) if x < 100 else rect(x - 0.4, 8 + (x - 100), 0.8, 112 - (x - 100)))
        y = 6 + k * 8
        g.extend(rect(8, y - 0.4, 112 if y > 28 else 92 + (y - 6), 0.8))
    cv.fill(g, (0.75, 0.88, 1.0, 0.22))
    major = []
    for k in (4, 8, 12):
        major.extend(rect(6 + k * 8 - 0.6, 8, 1.2, 112))
        major.extend(rect(8, 6 + k * 8 - 0.6, 112, 1.2))
    cv.fill(major, (0.75, 0.88, 1.0, 0.3))
    cv.fill(poly([(100, 6), (122, 28), (100, 28)]), lighten(paper, 0.45))
    cv.fill(stroke([(100, 6), (100, 28), (122, 28)], 1.2), (1, 1, 1, 0.5))
    cls = ship_class(s)
    outline = hull_outline(cls, did, s)
    rmax = max(math.hypot(x, y) for (x, y) in outline)
    scale = min(44.0 / rmax, 44.0)
    T = place(62, 66, scale * 0.95)
    body = xform(poly(outline), T)
    extra = sponsons(cls, did, s)
    cv.fill(body + xform(extra, T), (0.8, 0.92, 1.0, 0.16))
    cv.fill(stroke([T(x, y) for (x, y) in outline], 2.0, closed=True), (0.92, 0.97, 1.0, 0.95))
    for p in extra:
        cv.fill(stroke([T(x, y) for (x, y) in p], 1.6, closed=True), (0.92, 0.97, 1.0, 0.95))
    cv.fill(stroke([T(0, -0.9), T(0, 0.9)], 1.0), (1, 1, 1, 0.6))
    for (tx, ty) in turret_points(cls, s, [outline] + extra):
        px, py = T(tx, ty)
        cv.fill(ring(px, py, max(1.2, scale * 0.05), max(2.2, scale * 0.08)), (1, 1, 1, 0.85))
    if cls == 'shuttle':
        for sd in (-1, 1):
            cv.fill(stroke(rrect_pts(T(sd * 0.52 - 0.17, 0)[0], T(0, -0.55)[1], 0.34 * scale * 0.95,
                                     1.2 * scale * 0.95, 3), 1.4, closed=True), (1, 1, 1, 0.85))
    # dimension line along the hull
    x0, y0, x1, y1 = bounds(body)
    dx = x1 + 6 if x1 + 6 < 116 else x0 - 6
    cv.fill(stroke([(dx, y0), (dx, y1)], 1.0), (1, 1, 1, 0.7))
    for y in (y0, y1):
        cv.fill(stroke([(dx - 3, y), (dx + 3, y)], 1.0), (1, 1, 1, 0.7))
    cv.fill(stroke([(x0, y1 + 5), (x1, y1 + 5)], 1.0) if y1 + 5 < 118 else [], (1, 1, 1, 0.7))
    # title block
    cv.fill(rect(10, 104, 40, 14), (0.05, 0.15, 0.35, 0.6))
    cv.fill(rect(12, 107, 36, 1.4), (1, 1, 1, 0.7))
    cv.fill(rect(12, 111, 24 + (did % 5) * 2.4, 1.4), (1, 1, 1, 0.5))
    cv.fill(rect(12, 115, 16, 1.4), (1, 1, 1, 0.5))
    # faction corner mark
    cv.fill(circle(16, 16, 5), camp_color(camp))
    cv.fill(ring(16, 16, 5, 6.2), (1, 1, 1, 0.8))
