"""Goods pictograms, chosen by the English name: Icons/item (<id>)."""

import math
import re

from .raster import (
    arc_pts, circle, circle_pts, darken, ellipse, hash01, hexc, hole, hsv, hue_shift, lighten,
    linear, mirror_half, place, poly, pos, radial, rect, ring, rrect, rrect_pts, star, stroke,
    with_a, xform)
from .palette import GOLD, WHITE, tile


def goods_kind(it):
    en = it.get('item_en_name', '').lower()
    table = [
        ('empty', ['empty']),
        ('food', ['food']),
        ('drop', ['water']),  # heavy water too: picto_drop marks it
        ('medkit', ['medical']),
        ('ore', ['ore']),
        ('ingot', ['metal']),
        ('canister', ['helium', 'coolant', 'plasma container']),
        ('gear', ['industrial parts']),
        ('chip', ['electronic', 'chip', 'data core', 'ai core']),
        ('warp', ['warp coil']),
        ('coil', ['coil']),
        ('nano', ['nanobot']),
        ('chart', ['star chart']),
        ('gem', ['luxury']),
        ('cell', ['fuel cell']),
        ('fragment', ['ancient']),
        ('scrap', ['scrap']),
        ('blackbox', ['recorder']),
        ('conduit', ['conduit']),
        ('shield', ['shield']),
        ('missile', ['missile bodies']),
        ('barrels', ['barrel']),
        ('paint', ['coating']),
        ('reactor', ['reactor']),
        ('lens', ['lens']),
        ('plate', ['plate']),
        ('flask', ['biological']),
        ('relic', ['relic']),
        ('capsule', ['antimatter']),
        ('orb', ['dark matter']),
        ('dome', ['colony']),
        ('atom', ['neutron']),
        ('dish', ['comms']),
        ('sensor', ['sensor']),
        ('robot', ['robot']),
        ('ammo', ['ammunition']),
        ('sprout', ['seed']),
        ('bottle', ['spirits']),
        ('frame', ['art']),
        ('helmet', ['suit']),
        ('wrench', ['repair']),
        ('mail', ['mail']),
    ]
    for kind, keys in table:
        for k in keys:
            if re.search(r'\b' + re.escape(k), en):
                if kind == 'ore' and 'crystal' in en:
                    return 'crystal'
                return kind
    return 'crate'


def price_tier(price):
    if price >= 1000:
        return 4
    if price >= 300:
        return 3
    if price >= 100:
        return 2
    if price >= 40:
        return 1
    return 0


TIER_RIM = [hexc('#8a94a3'), hexc('#5fbf6a'), hexc('#4f9be8'), hexc('#a77bf0'), hexc('#f2a33a')]


def draw_goods(cv, iid, it):
    kind = goods_kind(it)
    if kind == 'empty':
        # the empty-slot picture: a faint dashed frame
        cv.fill(rrect(8, 8, 112, 112, 16), (0.1, 0.12, 0.16, 0.35))
        pts = rrect_pts(10, 10, 108, 108, 14, 8)
        dash = []
        per = []
        total = 0.0
        for i in range(len(pts)):
            x0, y0 = pts[i]
            x1, y1 = pts[(i + 1) % len(pts)]
            per.append(total)
            total += math.hypot(x1 - x0, y1 - y0)
        d = 0.0
        seg = 9.0
        while d < total:
            a, b = d, min(total, d + seg * 0.6)
            dash.extend(stroke([_along(pts, per, a), _along(pts, per, (a + b) / 2), _along(pts, per, b)], 2.2))
            d += seg
        cv.fill(dash, (0.75, 0.8, 0.88, 0.55))
        return
    price = float(it.get('item_price', 0) or 0)
    tier = price_tier(price)
    hue = hash01('gh', iid) * 360
    base = hsv(210 + (hash01('gb', iid) - 0.5) * 40, 0.35, 0.28)
    tile(cv, base, rim=TIER_RIM[tier])
    c = hsv(hue, 0.65, 0.9)
    cv.fill(circle(64, 62, 44), radial(64, 62, 44, (1, 1, 1, 0.12), (1, 1, 1, 0)))
    PICTO.get(kind, picto_crate)(cv, iid, it, c)
    if tier >= 3:
        # a sparkle for precious goods
        cv.fill(star(104, 24, 1.4, 6.5, 4), WHITE, 0.9)


def _along(pts, per, d):
    for i in range(len(pts)):
        x0, y0 = pts[i]
        x1, y1 = pts[(i + 1) % len(pts)]
        ll = math.hypot(x1 - x0, y1 - y0)
        if d <= per[i] + ll or i == len(pts) - 1:
            t = 0 if ll == 0 else (d - per[i]) / ll
            return (x0 + (x1 - x0) * t, y0 + (y1 - y0) * t)
    return pts[-1]


def picto_crate(cv, iid, it, c):
    c = hue_shift(hexc('#c58a3e'), (hash01('cr', iid) - 0.5) * 50)
    # an isometric crate
    top = poly([(64, 26), (100, 42), (64, 58), (28, 42)])
    left = poly([(28, 42), (64, 58), (64, 100), (28, 84)])
    right = poly([(64, 58), (100, 42), (100, 84), (64, 100)])
    cv.shadow(left + right, 2, 3, 0.5)
    cv.fill(top, lighten(c, 0.3))
    cv.fill(left, c)
    cv.fill(right, darken(c, 0.3))
    cv.fill(stroke([(28, 42), (64, 58), (100, 42)], 2.2), darken(c, 0.5))
    cv.fill(stroke([(64, 58), (64, 100)], 2.2), darken(c, 0.5))
    cv.fill(stroke([(30, 48), (62, 96)], 3), darken(c, 0.45), 0.8)
    cv.fill(stroke([(98, 48), (66, 96)], 3), darken(c, 0.55), 0.8)
    cv.fill(stroke([(28, 42), (64, 26), (100, 42), (100, 84), (64, 100), (28, 84)], 2.2, closed=True), darken(c, 0.55))


def picto_food(cv, iid, it, c):
    # a ration tin with a label
    c = hexc('#d94a3a')
    cv.fill(ellipse(64, 96, 32, 10), darken(c, 0.5))
    body = rect(32, 40, 64, 56)
    cv.fill(body, linear(32, 0, 96, 0, lighten(c, 0.3), darken(c, 0.35)))
    cv.fill(rect(32, 56, 64, 24), linear(32, 0, 96, 0, hexc('#f5eed8'), hexc('#b6ad94')))
    cv.fill(ellipse(64, 68, 9, 7), hexc('#6aa84f'))
    cv.fill(ellipse(64, 40, 32, 10), linear(0, 30, 0, 50, hexc('#e8ecf0'), hexc('#8a929c')))
    cv.fill(ellipse(64, 40, 24, 7), hexc('#b8c0ca'))
    cv.fill(stroke([(76, 38), (88, 30)], 3), hexc('#dfe4ea'))


def picto_drop(cv, iid, it, c):
    heavy = 'heavy' in it.get('item_en_name', '').lower()
    c = hexc('#2f6fd6') if heavy else hexc('#5fc8ff')
    dp = [(64, 18)] + arc_pts(64, 76, 27, -0.5, math.pi + 0.5, 40)
    drop = poly(dp)
    cv.shadow(drop, 2, 3, 0.45)
    cv.fill(drop, radial(54, 62, 50, lighten(c, 0.5), darken(c, 0.35)))
    cv.fill(ellipse(52, 72, 6, 12, 0.4), (1, 1, 1, 0.55))
    if heavy:
        cv.fill(stroke([(62, 70), (62, 94)], 3.2), WHITE)
        cv.fill(stroke(arc_pts(62, 82, 12, -math.pi / 2, math.pi / 2, 16), 3.2), WHITE)


def picto_medkit(cv, iid, it, c):
    box = rrect(24, 38, 80, 62, 8)
    cv.fill(rrect(48, 28, 32, 16, 5), hexc('#9aa3ad'))
    cv.fill(rrect(54, 32, 20, 10, 3), hexc('#39414b'))
    cv.shadow(box, 2, 3, 0.5)
    cv.fill(box, linear(0, 38, 0, 100, hexc('#ffffff'), hexc('#b9c2cc')))
    cv.fill(rect(56, 50, 16, 40), hexc('#e0343a'))
    cv.fill(rect(44, 62, 40, 16), hexc('#e0343a'))


def picto_ore(cv, iid, it, c):
    en = it.get('item_en_name', '').lower()
    col = hexc('#8d8278')
    vein = hexc('#c9c0b5')
    if 'copper' in en:
        col, vein = hexc('#8a5a3c'), hexc('#f0934a')
    elif 'titanium' in en:
        col, vein = hexc('#6c7a86'), hexc('#cfe3f2')
    elif 'iron' in en:
        col, vein = hexc('#6e625a'), hexc('#b8aa98')
    pts = []
    n = 9
    for i in range(n):
        a = 2 * math.pi * i / n + 0.3
        r = 30 + 10 * hash01('ore', iid, i)
        pts.append((64 + r * math.cos(a), 66 + r * 0.82 * math.sin(a)))
    rock = poly(pts)
    cv.shadow(rock, 2, 3, 0.5)
    cv.fill(rock, radial(50, 50, 60, lighten(col, 0.35), darken(col, 0.45)))
    # facets
    for i in range(0, n, 2):
        a, b = pts[i], pts[(i + 1) % n]
        cv.fill(poly([a, b, (64 + (a[0] - 64) * 0.5, 66 + (a[1] - 66) * 0.5)]), darken(col, 0.25), 0.5)
    for k in range(6):
        x = 44 + 40 * hash01('vx', iid, k)
        y = 48 + 34 * hash01('vy', iid, k)
        cv.fill(poly([(x, y - 4), (x + 4, y), (x, y + 4), (x - 4, y)]), vein)
        cv.fill(circle(x - 1, y - 1, 1), WHITE, 0.7)


def picto_crystal(cv, iid, it, c):
    col = hexc('#b65cff')
    for (x, y, w, h, rot) in ((64, 70, 13, 52, 0.0), (44, 80, 10, 36, -0.45), (84, 82, 10, 34, 0.45),
                              (56, 90, 8, 20, -0.9), (74, 92, 7, 18, 0.9)):
        T = place(x, y, 1.0, rot)
        shp = xform(poly([(0, -h / 2 - 8), (w, -h / 2 + 4), (w, h / 2), (-w, h / 2), (-w, -h / 2 + 4)]), T)
        cv.shadow(shp, 1.5, 2, 0.4)
        cv.fill(shp, linear(*T(-w, 0), *T(w, 0), lighten(col, 0.55), darken(col, 0.35)))
        cv.fill(xform(poly([(0, -h / 2 - 8), (w, -h / 2 + 4), (0, h / 2), ]), T), WHITE, 0.25)
    cv.fill(ellipse(64, 100, 40, 7), hexc('#3b3144'))


def picto_ingot(cv, iid, it, c):
    col = hexc('#b79be0')
    for (x, y) in ((44, 84), (84, 84), (64, 62)):
        top = poly([(x - 14, y - 10), (x + 14, y - 10), (x + 20, y + 8), (x - 20, y + 8)])
        cv.shadow(top, 1.5, 2.5, 0.5)
        cv.fill(top, linear(0, y - 10, 0, y + 8, lighten(col, 0.45), darken(col, 0.3)))
        cv.fill(poly([(x - 11, y - 8), (x + 11, y - 8), (x + 13, y - 3), (x - 13, y - 3)]), WHITE, 0.35)
        cv.fill(poly([(x - 20, y + 8), (x + 20, y + 8), (x + 20, y + 14), (x - 20, y + 14)]), darken(col, 0.5))


def picto_canister(cv, iid, it, c):
    en = it.get('item_en_name', '').lower()
    col = hexc('#f2c84b') if 'helium' in en else hexc('#4fe3e0') if 'coolant' in en else hexc('#ff5ad2')
    body = rrect(40, 30, 48, 74, 14)
    cv.shadow(body, 2, 3, 0.5)
    cv.fill(body, linear(40, 0, 88, 0, hexc('#e3e8ee'), hexc('#7b8592')))
    cv.fill(rrect(54, 20, 20, 14, 3), hexc('#5d6674'))
    cv.fill(rect(50, 16, 28, 6), hexc('#8a939f'))
    win = rrect(48, 44, 32, 46, 8)
    cv.fill(win, darken(col, 0.6))
    cv.fill(rrect(50, 58, 28, 30, 7), linear(50, 0, 78, 0, lighten(col, 0.4), darken(col, 0.2)))
    cv.fill(rect(52, 48, 4, 38), WHITE, 0.35)
    if 'plasma' in en:
        cv.fill(circle(64, 70, 16), radial(64, 70, 16, with_a(WHITE, 0.8), with_a(col, 0)))
    for y in (40, 94):
        cv.fill(rect(40, y, 48, 3), hexc('#4a525e'))


def picto_gear(cv, iid, it, c):
    col = hexc('#aab4c0')
    n = 10
    pts = []
    for i in range(n * 4):
        a = 2 * math.pi * i / (n * 4)
        r = 36 if (i % 4) in (0, 1) else 28
        pts.append((58 + r * math.cos(a), 58 + r * math.sin(a)))
    g = [pos(pts), hole(circle_pts(58, 58, 11))]
    cv.shadow(g, 2, 3, 0.5)
    cv.fill(g, radial(48, 46, 60, lighten(col, 0.4), darken(col, 0.45)))
    cv.fill(ring(58, 58, 18, 21), darken(col, 0.35), 0.7)
    # a bolt beside it
    b = poly(circle_pts(92, 92, 12, 6))
    cv.shadow(b, 1.5, 2, 0.5)
    cv.fill(b, linear(80, 80, 104, 104, hexc('#e8c36a'), hexc('#8c6a20')))
    cv.fill(circle(92, 92, 5), hexc('#5a4515'))


def picto_chip(cv, iid, it, c):
    en = it.get('item_en_name', '').lower()
    col = hexc('#39d98a')
    if 'quantum' in en:
        col = hexc('#6fd3ff')
    elif 'ai core' in en:
        col = hexc('#ff7ae0')
    elif 'scrapped' in en:
        col = hexc('#9a8f7a')
    s = 56 if 'electronic' not in en else 48
    x0 = 64 - s / 2
    for k in range(6):
        t = x0 + 6 + k * (s - 12) / 5
        for (a, b) in (((t, x0 - 8), (t, x0 + 2)), ((t, x0 + s - 2), (t, x0 + s + 8))):
            cv.fill(stroke([a, b], 3.2, caps=False), hexc('#d8c07a'))
        for (a, b) in (((x0 - 8, t), (x0 + 2, t)), ((x0 + s - 2, t), (x0 + s + 8, t))):
            cv.fill(stroke([a, b], 3.2, caps=False), hexc('#d8c07a'))
    body = rrect(x0, x0, s, s, 6)
    cv.shadow(body, 2, 3, 0.5)
    cv.fill(body, linear(x0, x0, x0 + s, x0 + s, hexc('#3a4250'), hexc('#161a22')))
    cv.fill(rrect(x0 + 10, x0 + 10, s - 20, s - 20, 4), linear(0, x0, 0, x0 + s, lighten(col, 0.3), darken(col, 0.4)))
    if 'ai core' in en:
        # a stylised brain: two lobes with folds
        for sd in (-1, 1):
            cv.fill(ellipse(64 + sd * 6.5, 64, 8, 11), linear(56, 52, 72, 76, hexc('#ffd0f2'), hexc('#c04aa0')))
            for k in range(3):
                yy = 57 + k * 7
                cv.fill(stroke([(64 + sd * 2, yy), (64 + sd * 7, yy - 2), (64 + sd * 12, yy + 1)], 1.2),
                        hexc('#8a2a70'), 0.8)
        cv.fill(stroke([(64, 53), (64, 75)], 1.4), hexc('#5a1a4a'))
    elif 'quantum' in en:
        for r in (0.0, 1.05, 2.1):
            cv.fill(ellipse(64, 64, 12, 4.5, r) + [hole(cc) for cc in ellipse(64, 64, 10.5, 3.2, r)], WHITE)
        cv.fill(circle(64, 64, 2.6), WHITE)
    else:
        cv.fill(stroke([(x0 + 16, 64), (60, 64), (68, 56), (x0 + s - 16, 56)], 2), WHITE, 0.85)
        cv.fill(stroke([(x0 + 16, 72), (x0 + s - 16, 72)], 2), WHITE, 0.85)
    if 'scrapped' in en:
        cv.fill(stroke([(x0 + 6, x0 + 20), (60, 62), (54, 72), (x0 + s - 4, x0 + s - 6)], 3.5), hexc('#0d0f13'))
    cv.fill(circle(x0 + 6, x0 + 6, 2), WHITE, 0.6)


def picto_coil(cv, iid, it, c):
    col = hexc('#e08a3a')
    cv.fill(rrect(30, 42, 68, 44, 10), hexc('#3a4250'))
    for k in range(9):
        x = 34 + k * 7.2
        cv.fill(ellipse(x, 64, 4.2, 24), linear(x - 4, 0, x + 4, 0, lighten(col, 0.5), darken(col, 0.35)))
    cv.fill(rrect(22, 58, 10, 12, 3), hexc('#9aa3ad'))
    cv.fill(rrect(96, 58, 10, 12, 3), hexc('#9aa3ad'))
    cv.fill(circle(64, 64, 34), radial(64, 64, 34, (0.5, 0.85, 1, 0.22), (0.5, 0.85, 1, 0)))
    cv.fill(stroke(arc_pts(64, 64, 40, -2.5, -0.7, 20), 2), hexc('#8fdcff'), 0.7)


def picto_nano(cv, iid, it, c):
    col = hexc('#5ee0c0')
    cells = [(64, 64), (47, 54), (81, 54), (47, 74), (81, 74), (64, 44), (64, 84)]
    for (x, y) in cells:
        h = xform(poly(circle_pts(0, 0, 10.5, 6, 0)), place(x, y, 1.0))
        cv.fill(h, linear(x - 10, y - 10, x + 10, y + 10, lighten(col, 0.3), darken(col, 0.5)))
        cv.fill(poly(circle_pts(x, y, 7, 6, 0)), darken(col, 0.55))
        cv.fill(circle(x, y, 2.2), lighten(col, 0.6))
    for (x, y) in ((30, 34), (98, 30), (100, 98), (28, 96)):
        cv.fill(circle(x, y, 3), col, 0.8)
        cv.fill(stroke([(x, y), (x + (64 - x) * 0.25, y + (64 - y) * 0.25)], 1.2), col, 0.6)


def picto_chart(cv, iid, it, c):
    col = hexc('#6fd3ff')
    cv.fill(ellipse(64, 96, 34, 9), hexc('#2b3340'))
    cv.fill(ellipse(64, 94, 26, 6), radial(64, 94, 26, with_a(col, 0.9), with_a(col, 0.2)))
    cv.fill(poly([(40, 94), (88, 94), (104, 30), (24, 30)]), linear(0, 30, 0, 94, with_a(col, 0.05), with_a(col, 0.4)))
    stars_ = [(40, 44), (56, 38), (72, 50), (88, 40), (62, 64), (80, 70), (46, 70)]
    cv.fill(stroke(stars_[:5] + [stars_[6]], 1.4), WHITE, 0.7)
    for (x, y) in stars_:
        cv.fill(star(x, y, 1.2, 3.6, 4), WHITE)
    cv.fill(ring(72, 50, 6, 7.4), GOLD)


def picto_gem(cv, iid, it, c):
    col = hexc('#ff5a8a')
    top = [(40, 44), (52, 32), (76, 32), (88, 44)]
    g = poly(top + [(64, 96)])
    cv.shadow(g, 2, 3, 0.5)
    cv.fill(g, linear(40, 32, 88, 96, lighten(col, 0.45), darken(col, 0.4)))
    cv.fill(poly([(40, 44), (88, 44), (64, 96)]), darken(col, 0.2), 0.6)
    cv.fill(poly([(52, 32), (60, 44), (64, 96), (46, 44)]), WHITE, 0.25)
    cv.fill(stroke([(40, 44), (88, 44)], 1.2), WHITE, 0.6)
    cv.fill(star(84, 32, 1.2, 7, 4), WHITE)


def picto_cell(cv, iid, it, c):
    col = hexc('#7cf06a')
    body = rrect(34, 30, 60, 72, 10)
    cv.fill(rrect(52, 22, 24, 12, 3), hexc('#9aa3ad'))
    cv.shadow(body, 2, 3, 0.5)
    cv.fill(body, linear(34, 0, 94, 0, hexc('#4a5362'), hexc('#1d222b')))
    for k in range(4):
        y = 84 - k * 14
        cv.fill(rrect(42, y, 44, 10, 3), linear(42, 0, 86, 0, lighten(col, 0.35), darken(col, 0.25)))
    cv.fill(poly([(66, 38), (54, 62), (64, 62), (60, 84), (76, 56), (66, 56), (72, 38)]), WHITE, 0.9)


def picto_scrap(cv, iid, it, c):
    # a heap of torn, riveted alloy plates
    col = hexc('#a3acb8')
    pieces = [(-18, 14, 0.5, 22), (16, 16, -0.4, 22), (0, -2, 0.15, 26), (-22, -14, -0.9, 14), (22, -12, 0.8, 14)]
    for k, (dx, dy, rot, r) in enumerate(pieces):
        x, y = 64 + dx, 66 + dy
        pts = []
        m = 7
        for i in range(m):
            a = rot + 2 * math.pi * i / m
            rr = r * (0.6 + 0.5 * hash01('sr', iid, k, i))
            pts.append((x + rr * math.cos(a), y + rr * 0.7 * math.sin(a)))
        sh = poly(pts)
        cv.shadow(sh, 1.5, 2.5, 0.5)
        tone = lighten(col, 0.1 * (k % 3)) if k != 2 else hexc('#b9826a')
        cv.fill(sh, linear(x - r, y - r, x + r, y + r, lighten(tone, 0.35), darken(tone, 0.45)))
        cv.fill(stroke(pts[:3], 1.2), WHITE, 0.4)
        for i in range(2):
            cv.fill(circle(x - 5 + i * 10, y + 1, 1.8), darken(tone, 0.55))


def picto_fragment(cv, iid, it, c):
    # a curved piece of an old hull, with glowing glyphs
    col = hexc('#b9a27a')
    outer = arc_pts(64, 120, 78, -2.3, -0.84, 30)
    inner = arc_pts(64, 120, 46, -0.9, -2.24, 30)
    pts = outer + [(100, 70), (92, 82)] + inner + [(30, 86), (24, 72)]
    sh = poly(pts)
    cv.shadow(sh, 2, 3, 0.5)
    cv.fill(sh, linear(20, 40, 108, 100, lighten(col, 0.3), darken(col, 0.5)))
    cv.fill(stroke(arc_pts(64, 120, 62, -2.2, -0.94, 24), 1.4), darken(col, 0.5), 0.7)
    glow = hexc('#6fe3ff')
    for k, a in enumerate((-2.0, -1.57, -1.14)):
        x, y = 64 + 54 * math.cos(a), 120 + 54 * math.sin(a)
        cv.fill(circle(x, y, 8), radial(x, y, 8, with_a(glow, 0.6), with_a(glow, 0)))
        g = [(x - 4, y - 3), (x, y - 6), (x + 4, y - 3), (x, y + 4)] if k != 1 else [(x - 4, y), (x, y - 5), (x + 4, y), (x, y + 5), (x - 4, y)]
        cv.fill(stroke(g, 1.5), glow)
    for (x, y) in ((36, 80), (92, 76)):
        cv.fill(circle(x, y, 2), darken(col, 0.6))


def picto_warp(cv, iid, it, c):
    col = hexc('#8a7cff')
    cv.fill(circle(64, 64, 44), radial(64, 64, 44, with_a(col, 0.4), with_a(col, 0)))
    tor = ring(64, 64, 20, 34)
    cv.shadow(tor, 2, 3, 0.5)
    cv.fill(tor, radial(56, 56, 50, hexc('#e0e6ee'), hexc('#5d6674')))
    for k in range(12):
        a = 2 * math.pi * k / 12
        p0 = (64 + 21 * math.cos(a), 64 + 21 * math.sin(a))
        p1 = (64 + 33 * math.cos(a + 0.35), 64 + 33 * math.sin(a + 0.35))
        cv.fill(stroke([p0, p1], 3.2), linear(p0[0], p0[1], p1[0], p1[1], hexc('#e08a3a'), hexc('#8a4a1a')))
    # the swirl in the throat
    sw = []
    for k in range(40):
        t = k / 39.0
        a = t * 3.4 * math.pi
        r = 17 * (1 - t) + 1
        sw.append((64 + r * math.cos(a), 64 + r * math.sin(a)))
    cv.fill(circle(64, 64, 19), hexc('#0c0a1e'))
    cv.fill(stroke(sw, 2.2), lighten(col, 0.4))
    cv.fill(circle(64, 64, 3), WHITE)


def picto_sensor(cv, iid, it, c):
    col = hexc('#5fe08a')
    scope = circle(64, 62, 38)
    cv.fill(rrect(40, 96, 48, 10, 3), hexc('#4a5362'))
    cv.shadow(scope, 2, 3, 0.5)
    cv.fill(ring(64, 62, 34, 40), linear(24, 22, 104, 102, hexc('#d5dde6'), hexc('#5d6674')))
    cv.fill(circle(64, 62, 34), radial(64, 62, 34, hexc('#12351f'), hexc('#05110a')))
    for r in (11, 22):
        cv.fill(ring(64, 62, r, r + 1), col, 0.45)
    cv.fill(stroke([(30, 62), (98, 62)], 1), col, 0.35)
    cv.fill(stroke([(64, 28), (64, 96)], 1), col, 0.35)
    cv.fill(poly([(64, 62)] + arc_pts(64, 62, 33, -1.6, -0.75, 12)), with_a(col, 0.45))
    cv.fill(stroke([(64, 62), (64 + 33 * math.cos(-0.75), 62 + 33 * math.sin(-0.75))], 1.8), lighten(col, 0.5))
    for k in range(4):
        a = 2 * math.pi * hash01('blip', iid, k)
        r = 8 + 22 * hash01('blr', iid, k)
        cv.fill(circle(64 + r * math.cos(a), 62 + r * math.sin(a), 2.2), lighten(col, 0.6))


def picto_blackbox(cv, iid, it, c):
    col = hexc('#ff7a1a')
    box = rrect(30, 38, 68, 56, 6)
    cv.shadow(box, 2, 3, 0.5)
    cv.fill(box, linear(30, 38, 98, 94, lighten(col, 0.25), darken(col, 0.35)))
    for k in range(4):
        cv.fill(stroke([(34 + k * 16, 38), (46 + k * 16, 94)], 5, caps=False), hexc('#1a1a1a'), 0.0)
    cv.fill(rect(30, 54, 68, 6), hexc('#1d1d1f'))
    cv.fill(rect(30, 72, 68, 6), hexc('#1d1d1f'))
    cv.fill(rrect(52, 28, 24, 12, 4), hexc('#2a2c31'))
    cv.fill(circle(86, 46, 3), hexc('#ff3b30'))


def picto_conduit(cv, iid, it, c):
    col = hexc('#ffd84a')
    T = place(64, 64, 1.0, -math.pi / 4)
    tube = xform(rrect(-42, -11, 84, 22, 11), T)
    cv.shadow(tube, 2, 3, 0.5)
    cv.fill(tube, linear(*T(0, -11), *T(0, 11), hexc('#cfd6de'), hexc('#5d6674')))
    cv.fill(xform(rrect(-34, -6, 68, 12, 6), T), darken(col, 0.4))
    pts = [T(-30, 0), T(-18, -4), T(-8, 4), T(4, -4), T(16, 4), T(30, 0)]
    cv.fill(stroke(pts, 4), col, 0.5)
    cv.fill(stroke(pts, 1.8), WHITE)
    for sx in (-44, 44):
        cv.fill(xform(rrect(sx - 5, -14, 10, 28, 3), T), hexc('#8a939f'))


def picto_shield(cv, iid, it, c):
    col = hexc('#4fb6ff')
    half = [(0, 22), (20, 28), (38, 28), (38, 62), (30, 84), (0, 106)]
    sh = poly([(64 + x, y) for (x, y) in mirror_half(half)])
    cv.shadow(sh, 2, 3, 0.5)
    cv.fill(sh, linear(0, 22, 0, 106, lighten(col, 0.4), darken(col, 0.45)))
    inner = xform(sh, lambda x, y: (64 + (x - 64) * 0.74, 64 + (y - 64) * 0.74))
    cv.fill(inner, darken(col, 0.45))
    for r in (6, 12, 18):
        cv.fill(ring(64, 62, r, r + 1.8), lighten(col, 0.5), 0.9)


def picto_missile(cv, iid, it, c):
    col = hexc('#ff8a3c')
    for k, off in enumerate((-16, 16)):
        T = place(64 + off, 64, 1.0, -0.6)
        b = xform(rrect(-6, -36, 12, 64, 5), T)
        cv.shadow(b, 2, 3, 0.5)
        cv.fill(b, linear(*T(-6, 0), *T(6, 0), WHITE, hexc('#8c96a6')))
        cv.fill(xform(poly([(-6, -30), (0, -46), (6, -30)]), T), col)
        cv.fill(xform(poly([(-6, 16), (-12, 30), (-6, 28)]), T), darken(col, 0.2))
        cv.fill(xform(poly([(6, 16), (12, 30), (6, 28)]), T), darken(col, 0.2))
        cv.fill(xform(rect(-6, -14, 12, 3), T), col)


def picto_barrels(cv, iid, it, c):
    col = hexc('#8a939f')
    for k in range(3):
        y = 44 + k * 16
        b = rrect(22, y, 84, 11, 4)
        cv.shadow(b, 1.5, 2.5, 0.5)
        cv.fill(b, linear(0, y, 0, y + 11, lighten(col, 0.45), darken(col, 0.4)))
        cv.fill(rect(92, y - 1, 5, 13), darken(col, 0.4))
        cv.fill(rect(34, y - 1, 4, 13), darken(col, 0.4))
        cv.fill(ellipse(106, y + 5.5, 2.5, 5.5), hexc('#15181d'))


def picto_paint(cv, iid, it, c):
    col = hexc('#5fb0a0')
    cv.fill(ellipse(64, 96, 30, 9), darken(col, 0.6))
    cv.fill(rect(34, 44, 60, 52), linear(34, 0, 94, 0, hexc('#dfe5ec'), hexc('#7b8592')))
    cv.fill(rect(34, 58, 60, 22), col)
    cv.fill(ellipse(64, 44, 30, 9), linear(0, 35, 0, 53, hexc('#c8d0da'), hexc('#6a7482')))
    cv.fill(ellipse(64, 44, 24, 6.5), col)
    cv.fill(poly([(64, 40), (70, 42), (72, 62), (66, 66), (62, 58)]), col)
    cv.fill(stroke(arc_pts(64, 40, 32, math.pi * 1.05, math.pi * 1.95, 24), 2.4), hexc('#3a4250'))


def picto_reactor(cv, iid, it, c):
    col = hexc('#6affc8')
    cv.fill(circle(64, 64, 42), radial(64, 64, 42, with_a(col, 0.55), with_a(col, 0.0)))
    for r, rot in ((34, 0.4), (34, -0.4)):
        cv.fill(ellipse(64, 64, r, 11, rot) + [hole(cc) for cc in ellipse(64, 64, r - 3, 8.5, rot)], hexc('#9aa3ad'))
    cv.fill(circle(64, 64, 17), radial(60, 60, 20, WHITE, col))
    cv.fill(ring(64, 64, 18, 22), hexc('#4a5362'))
    for k in range(6):
        a = 2 * math.pi * k / 6
        cv.fill(circle(64 + 20 * math.cos(a), 64 + 20 * math.sin(a), 2.2), col)


def picto_lens(cv, iid, it, c):
    col = hexc('#c08cff')
    cv.fill(ellipse(64, 64, 22, 36), linear(42, 28, 86, 100, lighten(col, 0.55), darken(col, 0.3)))
    cv.fill(ellipse(64, 64, 22, 36) + [hole(cc) for cc in ellipse(64, 64, 18, 32)], hexc('#aab4c0'))
    cv.fill(ellipse(58, 52, 5, 12, 0.2), WHITE, 0.5)
    for k in range(5):
        y = 40 + k * 12
        cv.fill(stroke([(16, y), (42, 64)], 1.2), WHITE, 0.45)
    cv.fill(stroke([(86, 64), (112, 64)], 2.4), WHITE, 0.9)
    cv.fill(circle(112, 64, 4), radial(112, 64, 6, WHITE, col))


def picto_plate(cv, iid, it, c):
    col = hexc('#8f9bab')
    T = place(64, 64, 1.0, -0.25)
    for k, (dx, dy) in enumerate(((6, 8), (0, 0))):
        p = xform(rrect(-36 + dx, -26 + dy, 72, 52, 6), T)
        cv.shadow(p, 2, 3, 0.5)
        cv.fill(p, linear(*T(-36, -26), *T(36, 26), lighten(col, 0.4 - k * 0.1), darken(col, 0.35)))
    for (x, y) in ((-28, -18), (28, -18), (-28, 18), (28, 18)):
        px_, py_ = T(x, y)
        cv.fill(circle(px_, py_, 3), darken(col, 0.5))
        cv.fill(circle(px_ - 0.7, py_ - 0.7, 1.4), lighten(col, 0.6))
    cv.fill(xform(rect(-30, -3, 60, 6), T), hexc('#5d6674'))


def picto_flask(cv, iid, it, c):
    col = hexc('#7ae06a')
    fl = poly([(54, 24), (74, 24), (74, 48), (96, 94), (90, 102), (38, 102), (32, 94), (54, 48)])
    cv.shadow(fl, 2, 3, 0.5)
    cv.fill(fl, (0.85, 0.93, 1.0, 0.45))
    cv.fill(poly([(44, 72), (84, 72), (95, 94), (90, 100), (38, 100), (33, 94)]),
            linear(0, 72, 0, 100, lighten(col, 0.3), darken(col, 0.3)))
    cv.fill(stroke([(54, 24), (54, 48), (32, 94), (38, 102), (90, 102), (96, 94), (74, 48), (74, 24)], 2.4),
            hexc('#e8f2ff'))
    cv.fill(rect(50, 20, 28, 6), hexc('#aab4c0'))
    for (x, y, r) in ((56, 86, 3), (70, 80, 2.2), (64, 92, 2)):
        cv.fill(circle(x, y, r), WHITE, 0.7)


def picto_relic(cv, iid, it, c):
    col = hexc('#4ff0d0')
    tri = poly([(64, 20), (102, 96), (26, 96)])
    cv.shadow(tri, 2, 3, 0.5)
    cv.fill(tri, linear(26, 20, 102, 96, hexc('#8a7a5a'), hexc('#3a3020')))
    cv.fill(stroke([(64, 30), (94, 90), (34, 90)], 2, closed=True), col, 0.8)
    cv.fill(ellipse(64, 70, 14, 8), hexc('#101418'))
    cv.fill(circle(64, 70, 5), radial(64, 70, 6, WHITE, col))
    cv.fill(circle(64, 70, 26), radial(64, 70, 26, with_a(col, 0.35), with_a(col, 0)))


def picto_capsule(cv, iid, it, c):
    col = hexc('#ff4ad8')
    T = place(64, 64, 1.0, -0.7)
    cap = xform(rrect(-16, -40, 32, 80, 16), T)
    cv.fill(circle(64, 64, 44), radial(64, 64, 44, with_a(col, 0.4), with_a(col, 0)))
    cv.shadow(cap, 2, 3, 0.5)
    cv.fill(cap, linear(*T(-16, 0), *T(16, 0), hexc('#e8ecf0'), hexc('#6a7482')))
    cv.fill(xform(rrect(-11, -24, 22, 48, 10), T), radial(64, 64, 30, WHITE, col))
    cv.fill(xform(rect(-16, -3, 32, 6), T), hexc('#3a4250'))
    cv.fill(circle(64, 64, 4), WHITE)


def picto_orb(cv, iid, it, c):
    col = hexc('#7a4aff')
    cv.fill(circle(64, 64, 46), radial(64, 64, 46, with_a(col, 0.55), with_a(col, 0)))
    cv.fill(circle(64, 64, 28), radial(56, 56, 40, hexc('#3a2a66'), hexc('#06040c')))
    for k in range(3):
        rot = k * 1.05
        cv.fill(ellipse(64, 64, 38, 8, rot) + [hole(cc) for cc in ellipse(64, 64, 36, 6.6, rot)], col, 0.8)
    cv.fill(ellipse(54, 52, 7, 4, -0.6), WHITE, 0.3)


def picto_dome(cv, iid, it, c):
    col = hexc('#7fd0ff')
    cv.fill(rect(18, 88, 92, 12), hexc('#6a5a4a'))
    cv.fill(poly(arc_pts(64, 88, 36, math.pi, 2 * math.pi, 40)),
            linear(28, 52, 100, 88, with_a(lighten(col, 0.5), 0.85), with_a(darken(col, 0.3), 0.85)))
    for k in range(1, 4):
        a = math.pi + math.pi * k / 4
        cv.fill(stroke([(64, 88), (64 + 36 * math.cos(a), 88 + 36 * math.sin(a))], 1.4), WHITE, 0.6)
    cv.fill(stroke(arc_pts(64, 88, 24, math.pi, 2 * math.pi, 30), 1.4), WHITE, 0.6)
    cv.fill(stroke(arc_pts(64, 88, 36, math.pi, 2 * math.pi, 40), 2.6), hexc('#d5dde6'))
    cv.fill(rect(86, 72, 16, 16), hexc('#c9d2dc'))
    cv.fill(stroke([(94, 72), (94, 56)], 1.6), hexc('#c9d2dc'))
    cv.fill(poly([(94, 56), (104, 60), (94, 64)]), hexc('#ff5a3c'))
    cv.fill(ellipse(50, 80, 6, 8), hexc('#5fbf6a'))


def picto_atom(cv, iid, it, c):
    col = hexc('#6fd3ff')
    cv.fill(circle(64, 64, 40), radial(64, 64, 40, with_a(col, 0.3), with_a(col, 0)))
    for rot in (0.0, 1.05, 2.1):
        cv.fill(ellipse(64, 64, 40, 13, rot) + [hole(cc) for cc in ellipse(64, 64, 37.5, 10.8, rot)], col)
        a = 0.9
        x, y = 40 * math.cos(a), 13 * math.sin(a)
        cv.fill(circle(64 + x * math.cos(rot) - y * math.sin(rot), 64 + x * math.sin(rot) + y * math.cos(rot), 3.4),
                WHITE)
    cv.fill(circle(64, 64, 10), radial(60, 60, 14, WHITE, hexc('#3f86f0')))


def picto_dish(cv, iid, it, c):
    sensor = 'sensor' in it.get('item_en_name', '').lower()
    col = hexc('#cfd6de')
    cv.fill(poly([(56, 100), (72, 100), (68, 70), (60, 70)]), hexc('#6a7482'))
    cv.fill(rect(40, 98, 48, 6), hexc('#4a5362'))
    T = place(62, 56, 1.0, -0.6)
    dish = xform(poly(arc_pts(0, -10, 34, 0.25, math.pi - 0.25, 30)), T)
    cv.shadow(dish, 2, 3, 0.5)
    cv.fill(dish, linear(30, 30, 94, 90, WHITE, hexc('#6a7482')))
    fx, fy = T(0, 14)
    cv.fill(stroke([T(0, 0), (fx, fy)], 2.2), hexc('#4a5362'))
    cv.fill(circle(fx, fy, 3.5), hexc('#ff5a3c') if not sensor else hexc('#6fd3ff'))
    for k in range(3):
        r = 10 + k * 8
        cv.fill(stroke(arc_pts(fx, fy, r, -math.pi * 0.85, -math.pi * 0.45, 12), 2), hexc('#6fd3ff'), 0.9 - 0.2 * k)
    if sensor:
        for k in range(3):
            cv.fill(circle(30 + k * 10, 28, 3), hexc('#6fd3ff'))


def picto_robot(cv, iid, it, c):
    col = hexc('#e8b83a')
    cv.fill(rrect(38, 82, 52, 26, 8), linear(38, 0, 90, 0, lighten(col, 0.3), darken(col, 0.3)))
    head = rrect(36, 32, 56, 46, 10)
    cv.shadow(head, 2, 3, 0.5)
    cv.fill(head, linear(36, 0, 92, 0, lighten(col, 0.35), darken(col, 0.3)))
    cv.fill(rrect(44, 44, 40, 16, 6), hexc('#1d222b'))
    for x in (54, 74):
        cv.fill(circle(x, 52, 4), hexc('#6fd3ff'))
    cv.fill(rect(52, 66, 24, 4), darken(col, 0.45))
    cv.fill(stroke([(64, 32), (64, 20)], 2.2), hexc('#6a7482'))
    cv.fill(circle(64, 19, 4), hexc('#ff5a3c'))
    for sd in (-1, 1):
        cv.fill(rrect(64 + sd * 30 - 4, 46, 8, 16, 3), hexc('#6a7482'))


def picto_ammo(cv, iid, it, c):
    for k in range(4):
        x = 40 + k * 16
        cv.fill(rrect(x - 6, 50, 12, 48, 2), linear(x - 6, 0, x + 6, 0, hexc('#f2d080'), hexc('#9a7420')))
        cv.fill(poly([(x - 6, 50), (x - 5, 38), (x, 28), (x + 5, 38), (x + 6, 50)]),
                linear(x - 6, 0, x + 6, 0, hexc('#e0a070'), hexc('#8a4a20')))
        cv.fill(rect(x - 6, 90, 12, 3), hexc('#6a5010'))
    cv.fill(rect(28, 98, 72, 6), hexc('#3a4250'))


def picto_sprout(cv, iid, it, c):
    col = hexc('#6ad04a')
    cv.fill(ellipse(64, 98, 34, 9), hexc('#6a4a2a'))
    cv.fill(stroke([(64, 96), (64, 58)], 3.2), hexc('#3f8a2a'))
    cv.fill(ellipse(48, 58, 16, 8, -0.5), linear(32, 50, 64, 66, lighten(col, 0.3), darken(col, 0.3)))
    cv.fill(ellipse(80, 48, 18, 9, 0.5), linear(64, 40, 98, 58, lighten(col, 0.3), darken(col, 0.3)))
    for (x, y) in ((40, 96), (54, 100), (76, 100), (88, 96)):
        cv.fill(ellipse(x, y, 4, 2.6), hexc('#e8c36a'))


def picto_bottle(cv, iid, it, c):
    col = hexc('#8a3a5a')
    b = poly([(56, 20), (72, 20), (72, 40), (86, 54), (86, 104), (42, 104), (42, 54), (56, 40)])
    cv.shadow(b, 2, 3, 0.5)
    cv.fill(b, linear(42, 0, 86, 0, lighten(col, 0.35), darken(col, 0.45)))
    cv.fill(rect(44, 64, 40, 26), hexc('#efe6c8'))
    cv.fill(star(64, 77, 3, 7, 5), GOLD)
    cv.fill(rect(54, 16, 20, 8), GOLD)
    cv.fill(rect(47, 56, 4, 40), WHITE, 0.3)


def picto_frame(cv, iid, it, c):
    f = rect(26, 30, 76, 64)
    cv.shadow(f, 2, 3, 0.5)
    cv.fill(f, linear(26, 30, 102, 94, hexc('#f2c14e'), hexc('#8c6a20')))
    cv.fill(rect(34, 38, 60, 48), linear(0, 38, 0, 86, hexc('#2a3a6a'), hexc('#e08a5a')))
    cv.fill(circle(78, 52, 6), hexc('#ffe08a'))
    cv.fill(poly([(34, 86), (50, 62), (62, 76), (72, 66), (94, 86)]), hexc('#2a3040'))


def picto_helmet(cv, iid, it, c):
    col = hexc('#e8ecf0')
    h = circle(64, 60, 36)
    cv.shadow(h, 2, 3, 0.5)
    cv.fill(h, radial(52, 48, 60, WHITE, hexc('#8a939f')))
    cv.fill(rrect(38, 44, 52, 30, 14), linear(0, 44, 0, 74, hexc('#f2b24e'), hexc('#5a3a10')))
    cv.fill(ellipse(50, 52, 6, 4, -0.4), WHITE, 0.6)
    cv.fill(rrect(40, 92, 48, 12, 5), hexc('#aab4c0'))
    cv.fill(circle(92, 66, 4), hexc('#ff5a3c'))


def picto_wrench(cv, iid, it, c):
    T = place(64, 64, 1.0, math.pi / 4)
    w = xform(rrect(-6, -30, 12, 60, 5), T)
    cv.shadow(w, 2, 3, 0.5)
    cv.fill(w, linear(*T(-6, 0), *T(6, 0), hexc('#e8ecf0'), hexc('#6a7482')))
    hx, hy = T(0, -36)
    cv.fill([pos(circle_pts(hx, hy, 15)), hole(rrect_pts(hx - 5, hy - 22, 10, 18, 2))], hexc('#cfd6de'))
    cv.fill(rrect(22, 82, 50, 22, 4), hexc('#d94a3a'))
    cv.fill(rect(22, 90, 50, 3), hexc('#8a2a20'))


def picto_mail(cv, iid, it, c):
    e = rect(24, 40, 80, 52)
    cv.shadow(e, 2, 3, 0.5)
    cv.fill(e, linear(0, 40, 0, 92, hexc('#f5f1e6'), hexc('#c8c0aa')))
    cv.fill(stroke([(24, 40), (64, 70), (104, 40)], 2.4), hexc('#8a8270'))
    cv.fill(stroke([(24, 92), (54, 62)], 1.6), hexc('#a89f88'))
    cv.fill(stroke([(104, 92), (74, 62)], 1.6), hexc('#a89f88'))
    cv.fill(circle(64, 70, 7), hexc('#c0392b'))
    cv.fill(star(96, 34, 3, 8, 5), hexc('#6fd3ff'))


PICTO = {
    'crate': picto_crate, 'food': picto_food, 'drop': picto_drop, 'medkit': picto_medkit, 'ore': picto_ore,
    'crystal': picto_crystal, 'ingot': picto_ingot, 'canister': picto_canister, 'gear': picto_gear,
    'chip': picto_chip, 'coil': picto_coil, 'nano': picto_nano, 'chart': picto_chart, 'gem': picto_gem,
    'cell': picto_cell, 'scrap': picto_scrap, 'fragment': picto_fragment, 'warp': picto_warp,
    'sensor': picto_sensor, 'blackbox': picto_blackbox, 'conduit': picto_conduit,
    'shield': picto_shield, 'missile': picto_missile, 'barrels': picto_barrels, 'paint': picto_paint,
    'reactor': picto_reactor, 'lens': picto_lens, 'plate': picto_plate, 'flask': picto_flask,
    'relic': picto_relic, 'capsule': picto_capsule, 'orb': picto_orb, 'dome': picto_dome, 'atom': picto_atom,
    'dish': picto_dish, 'robot': picto_robot, 'ammo': picto_ammo, 'sprout': picto_sprout,
    'bottle': picto_bottle, 'frame': picto_frame, 'helmet': picto_helmet, 'wrench': picto_wrench,
    'mail': picto_mail,
}
