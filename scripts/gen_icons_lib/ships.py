"""Ship and drone badges, Icons/ship (<id>) and Icons/fighter (<k>), and the hull outlines blueprints reuse."""

import math

from .raster import (
    bounds, circle, darken, ellipse, hash01, hexc, lighten, linear, mirror_half, place, poly, pos,
    radial, rect, ring, rrect, stroke, with_a, xform)
from .palette import AI_HULL, AI_HULL_DARK, HULL, HULL_DARK, WHITE, badge, camp_color


def ship_class(s):
    t = s['ShipM_Type']
    title = s.get('ShipM_title', '')
    if 401 <= t <= 499:
        return 'drone'
    if t in (300, 310):
        return 'boss'
    if 900 <= t < 950:
        return 'station'
    if t >= 950:
        return 'hoststation'
    if t < 100:
        return {20: 'shuttle', 30: 'patrol', 40: 'destroyer', 50: 'cruiser', 60: 'battleship',
                70: 'carrier', 80: 'dreadnought'}.get(t // 10 * 10, 'cruiser')
    if 180 <= t <= 184:
        return 'raider'
    if '巡逻' in title:
        return 'patrol'
    if '航母' in title or '母舰' in title:
        return 'carrier'
    if '战列' in title or '歼星' in title:
        return 'battleship'
    if '无畏' in title or '要塞' in title or '终焉' in title or '旗舰' in title:
        return 'dreadnought'
    if '巡洋' in title:
        return 'cruiser'
    return 'destroyer'


def hull_outline(cls, sid, s):
    """Top-down outline, nose up, in units where the hull runs from y=-1 to y=1."""
    v = hash01('v', sid)
    w = 0.9 + 0.22 * hash01('w', sid)
    t = s.get('ShipM_Type', 0)
    if cls == 'patrol':
        half = [(0, -1), (0.13, -0.55), (0.2, -0.08), (0.6 * w, 0.5), (0.64 * w, 0.78), (0.26, 0.7),
                (0.18, 0.96), (0, 0.88)]
    elif cls == 'shuttle':
        half = [(0, -1), (0.2, -0.94), (0.28, -0.76), (0.28, 0.8), (0.2, 0.98), (0, 1.0)]
    elif cls == 'destroyer':
        fin = 0.42 + 0.1 * v
        half = [(0, -1), (0.08, -0.74), (0.15, -0.25), (0.2, 0.2), (fin * w, 0.56), (fin * w + 0.02, 0.82),
                (0.22, 0.74), (0.2, 0.98), (0, 0.98)]
    elif cls == 'cruiser':
        half = [(0, -1), (0.11, -0.8), (0.19, -0.42), (0.23, -0.12), (0.42 * w, -0.02), (0.46 * w, 0.3),
                (0.26, 0.36), (0.3, 0.7), (0.27, 0.98), (0, 0.98)]
    elif cls == 'battleship':
        half = [(0, -1), (0.09, -0.88), (0.13, -0.6), (0.22, -0.56), (0.24, -0.22), (0.34, -0.17),
                (0.36, 0.26), (0.5 * w, 0.36), (0.52 * w, 0.8), (0.3, 0.86), (0.27, 0.98), (0, 0.96)]
    elif cls == 'carrier':
        half = [(0, -1), (0.3, -0.92), (0.42 * w, -0.68), (0.42 * w, 0.84), (0.32, 1.0), (0, 1.0)]
    elif cls == 'dreadnought':
        half = [(0, -1), (0.12, -0.8), (0.17, -0.45), (0.28, -0.32), (0.64 * w, 0.44), (0.68 * w, 0.74),
                (0.42, 0.68), (0.33, 0.98), (0, 0.92)]
    elif cls == 'raider':
        half = [(0, -0.5), (0.09, -0.6), (0.15, -1.0), (0.3, -0.62), (0.27, 0.04), (0.6 * w, 0.7),
                (0.54 * w, 0.86), (0.22, 0.72), (0.17, 0.98), (0, 0.94)]
    elif cls == 'boss' and t == 300:
        # carrier mothership: twin prongs around a long flight deck
        half = [(0, -0.42), (0.14, -0.5), (0.2, -1.0), (0.42, -0.96), (0.5, -0.5), (0.72, 0.02),
                (0.8, 0.62), (0.64, 0.9), (0.34, 0.82), (0.26, 0.98), (0, 0.9)]
    elif cls == 'boss':
        # the core mothership: a layered arrowhead with swept blades
        half = [(0, -1), (0.14, -0.72), (0.28, -0.64), (0.34, -0.34), (0.68, 0.06), (0.9, 0.6),
                (0.62, 0.48), (0.52, 0.8), (0.3, 0.72), (0.24, 0.98), (0, 0.88)]
    else:
        half = [(0, -1), (0.2, -0.3), (0.5, 0.7), (0.2, 0.6), (0, 0.9)]
    return mirror_half(half)


def sponsons(cls, sid, s):
    """Extra hull parts (local coordinates, as shapes) drawn with the hull."""
    parts = []
    if cls == 'cruiser':
        for sd in (-1, 1):
            parts.append(pos([(sd * 0.36, -0.34), (sd * 0.5, -0.3), (sd * 0.52, 0.62), (sd * 0.44, 0.76),
                              (sd * 0.34, 0.62)]))
    elif cls == 'dreadnought':
        for sd in (-1, 1):
            parts.append(pos([(sd * 0.2, -0.7), (sd * 0.28, -0.7), (sd * 0.3, -0.36), (sd * 0.2, -0.3)]))
    elif cls == 'battleship':
        for sd in (-1, 1):
            parts.append(pos([(sd * 0.12, -0.92), (sd * 0.16, -0.92), (sd * 0.18, -0.6), (sd * 0.12, -0.6)]))
    return parts


def drone_outline(k):
    shapes = {
        1: [(0, -1), (0.2, -0.14), (0.72, 0.6), (0.64, 0.82), (0.2, 0.56), (0.14, 0.9), (0, 0.82)],
        2: [(0, -1), (0.12, -0.5), (0.8, -0.1), (0.72, 0.12), (0.2, 0.24), (0.28, 0.9), (0, 0.78)],
        3: [(0, -1), (0.15, -0.4), (0.3, -0.22), (0.64, 0.2), (0.64, 0.62), (0.22, 0.5), (0.2, 0.92), (0, 0.86)],
        4: [(0, -1), (0.26, -0.7), (0.34, -0.1), (0.72, 0.3), (0.72, 0.8), (0.3, 0.7), (0.26, 0.98), (0, 0.92)],
        5: [(0, -1), (0.92, 0.5), (0.72, 0.64), (0.4, 0.44), (0.2, 0.7), (0, 0.46)],
        6: [(0, -1), (0.12, -0.6), (0.38, -0.52), (0.42, 0.1), (0.74, 0.56), (0.62, 0.82), (0.3, 0.62),
            (0.2, 0.94), (0, 0.86)],
        7: [(0, -1), (0.2, -0.86), (0.3, -0.3), (0.48, -0.1), (0.48, 0.5), (0.32, 0.62), (0.3, 0.96), (0, 0.96)],
        8: [(0, -1), (0.14, -0.8), (0.24, -0.3), (0.6, 0.2), (0.68, 0.64), (0.36, 0.62), (0.3, 0.96), (0, 0.9)],
    }
    return mirror_half(shapes.get(k, shapes[1]))


def size_fraction(s, cls):
    hp = max(1000.0, float(s.get('ShipM_MaxHP', 100000.0)))
    lg = math.log10(hp)
    if cls == 'drone':
        return 0.5 + 0.26 * max(0.0, min(1.0, (lg - 3.5) / (5.1 - 3.5)))
    if cls == 'boss':
        return 0.98
    return max(0.5, min(0.94, 0.5 + 0.44 * (lg - 4.3) / (8.3 - 4.3)))


def draw_station(cv, sid, s, camp, hostile):
    col = camp_color(camp)
    cx = cy = 64.0
    hp = float(s.get('ShipM_MaxHP', 1e7))
    R = 24 + 10 * min(1.0, max(0.0, (math.log10(hp) - 6) / 2.6))
    if not hostile:
        R = 34
    hull = AI_HULL if hostile else HULL
    hull_d = AI_HULL_DARK if hostile else HULL_DARK
    light = hexc('#ff3b30') if hostile else lighten(col, 0.2)
    nsp = 4 if hostile else (3 + (sid % 3))
    rot = hash01('srot', sid) * math.pi
    # glow under the ring
    cv.fill(circle(cx, cy, R + 10), radial(cx, cy, R + 10, with_a(light, 0.28), with_a(light, 0.0)))
    # spokes
    for k in range(nsp):
        a = rot + 2 * math.pi * k / nsp
        cv.fill(stroke([(cx, cy), (cx + R * math.cos(a), cy + R * math.sin(a))], 4.0), hull_d)
    # the ring with a shaded top
    rg = ring(cx, cy, R - 5.5, R + 5.5)
    cv.shadow(rg, 1.5, 2.0, 0.5)
    cv.fill(rg, linear(cx - R, cy - R, cx + R, cy + R, lighten(hull, 0.2), darken(hull_d, 0.2)))
    cv.fill(ring(cx, cy, R - 1.2, R + 1.2), darken(hull_d, 0.3), 0.7)
    # modules on the ring
    nmod = 8 if not hostile else 6
    for k in range(nmod):
        a = rot + math.pi / nmod + 2 * math.pi * k / nmod
        mx, my = cx + R * math.cos(a), cy + R * math.sin(a)
        cv.fill(circle(mx, my, 2.2), light)
    if hostile:
        # spikes outward
        ns = 6 + int(s.get('ShipM_WeaponNum', 2))
        for k in range(ns):
            a = rot + 2 * math.pi * k / ns
            b = (cx + (R + 5) * math.cos(a), cy + (R + 5) * math.sin(a))
            t = (cx + (R + 15) * math.cos(a), cy + (R + 15) * math.sin(a))
            n = (-math.sin(a) * 3.2, math.cos(a) * 3.2)
            cv.fill(poly([(b[0] + n[0], b[1] + n[1]), t, (b[0] - n[0], b[1] - n[1])]),
                    linear(b[0], b[1], t[0], t[1], AI_HULL, hexc('#ff4a3a')))
    else:
        # docking arms and lights
        for k in range(2):
            a = rot + math.pi / 2 + math.pi * k
            p0 = (cx + (R + 5) * math.cos(a), cy + (R + 5) * math.sin(a))
            p1 = (cx + (R + 14) * math.cos(a), cy + (R + 14) * math.sin(a))
            cv.fill(stroke([p0, p1], 4), hull)
            cv.fill(circle(p1[0], p1[1], 2.4), light)
    # hub
    hub_r = 11 if not hostile else 12
    cv.shadow(circle(cx, cy, hub_r), 1.2, 1.6, 0.5)
    cv.fill(circle(cx, cy, hub_r), radial(cx - 4, cy - 4, hub_r * 1.8, lighten(hull, 0.35), darken(hull_d, 0.3)))
    cv.fill(circle(cx, cy, hub_r * 0.5), radial(cx, cy, hub_r * 0.5, lighten(light, 0.6), light))
    if hostile:
        cv.fill(circle(cx, cy, 2.4), hexc('#1a0000'))


def clip_right(contour):
    """The part of a polygon with x >= 0 (Sutherland-Hodgman against one half-plane)."""
    out = []
    n = len(contour)
    for i in range(n):
        p = contour[i]
        q = contour[(i + 1) % n]
        pin, qin = p[0] >= 0, q[0] >= 0
        if pin:
            out.append(p)
        if pin != qin:
            t = p[0] / (p[0] - q[0])
            out.append((0.0, p[1] + (q[1] - p[1]) * t))
    return out


def half_width(outline, y):
    xs = []
    n = len(outline)
    for i in range(n):
        x0, y0 = outline[i]
        x1, y1 = outline[(i + 1) % n]
        if (y0 <= y < y1) or (y1 <= y < y0):
            xs.append(abs(x0 + (y - y0) * (x1 - x0) / (y1 - y0)))
    return max(xs) if xs else 0.0


def draw_ship_shape(cv, outline, cx, cy, scale, cls, sid, s, ai, glow_col, extra=()):
    T = place(cx, cy, scale)
    parts = [pos(list(outline))] + [list(p) for p in extra]
    shape = xform(parts, T)
    hull = AI_HULL if ai else HULL
    hull_d = AI_HULL_DARK if ai else HULL_DARK
    line = darken(hull_d, 0.45)
    # engine glow behind the tail
    eng = engine_points(cls, sid, s)
    for (ex, ey, er) in eng:
        gx, gy = T(ex, ey + 0.1)
        rr = er * scale * 3.0
        cv.fill(circle(gx, gy, rr), radial(gx, gy, rr, with_a(lighten(glow_col, 0.4), 0.8), with_a(glow_col, 0.0)))
    cv.shadow(shape, 2.0, 2.8, 0.6)
    cv.fill(stroke([T(x, y) for (x, y) in outline], 2.0, closed=True), line)
    for p in extra:
        cv.fill(stroke([T(x, y) for (x, y) in p], 2.0, closed=True), line)
    x0, y0, x1, y1 = bounds(shape)
    cv.fill(shape, linear(cx, y0, cx, y1, lighten(hull, 0.2), darken(hull, 0.12)))
    # light from the left: the starboard half in shade
    right = [clip_right(c) for c in parts]
    right = [c for c in right if len(c) >= 3]
    cv.fill(xform([pos(c) for c in right], T), darken(hull_d, 0.1), 0.45)
    # panel lines across the hull
    for k in range(1, 6):
        yy = -0.8 + k * 0.3
        hw = half_width(outline, yy) * 0.82
        if hw * scale > 2.5:
            cv.fill(stroke([T(-hw, yy), T(hw, yy)], 0.8, caps=False), line, 0.45)
    # the spine: a raised ridge, lit on the left
    ridge = [(-0.05, -0.82), (0.05, -0.82), (0.07, 0.78), (-0.07, 0.78)]
    cv.fill(xform(poly(ridge), T), lighten(hull, 0.25), 0.8)
    cv.fill(xform(poly([(0, -0.82), (0.05, -0.82), (0.07, 0.78), (0, 0.78)]), T), hull_d, 0.6)
    accent = hexc('#ff3b30') if ai else lighten(glow_col, 0.1)
    if cls == 'carrier' or (cls == 'boss' and s['ShipM_Type'] == 300):
        # flight deck: dark strip with runway marks, hangar lights, an island to starboard
        dw = 0.22 if cls == 'carrier' else 0.16
        deck = xform(poly([(-dw, -0.82), (dw, -0.82), (dw + 0.04, 0.8), (-dw - 0.04, 0.8)]), T)
        cv.fill(deck, darken(hull_d, 0.5))
        for k in range(7):
            yy = -0.72 + k * 0.22
            cv.fill(xform(rect(-0.022, yy, 0.044, 0.1), T), hexc('#f2d36b'), 0.9)
        bays = max(1, len(s.get('ShipM_fighterMaxNumList') or []))
        for k in range(bays):
            yy = -0.6 + 1.25 * (k + 0.5) / bays
            for sd in (-1, 1):
                cv.fill(xform(rect(sd * (dw + 0.08) - 0.035, yy - 0.05, 0.07, 0.1), T), accent, 0.95)
        if cls == 'carrier':
            isl = xform(rrect(0.3, -0.12, 0.1, 0.34, 0.03), T)
            cv.shadow(isl, 1, 1.5, 0.5)
            cv.fill(isl, lighten(hull, 0.3))
    elif cls == 'shuttle':
        for sd in (-1, 1):
            pod = xform(rrect(sd * 0.5 - 0.17, -0.58, 0.34, 1.22, 0.12), T)
            cv.fill(xform(rect(sd * 0.25 - 0.06, -0.2, 0.12, 0.16), T), hull_d)
            cv.fill(xform(rect(sd * 0.25 - 0.06, 0.3, 0.12, 0.16), T), hull_d)
            cv.shadow(pod, 1.2, 1.8, 0.5)
            cv.fill(pod, linear(*T(sd * 0.5 - 0.17, 0), *T(sd * 0.5 + 0.17, 0), hexc('#e8b85a'), hexc('#8c6420')))
            for k in range(4):
                cv.fill(xform(rect(sd * 0.5 - 0.17, -0.42 + k * 0.28, 0.34, 0.035), T), hexc('#5a3e12'), 0.8)
        cv.fill(xform(ellipse(0, -0.76, 0.15, 0.11), T), lighten(glow_col, 0.5))
    # turrets
    tr = max(1.5, scale * 0.065)
    for (tx, ty) in turret_points(cls, s, [outline] + list(extra)):
        px, py = T(tx, ty)
        cv.fill(circle(px + 0.6, py + 0.9, tr + 0.6), (0, 0, 0, 1), 0.45)
        cv.fill(circle(px, py, tr), radial(px - tr * 0.5, py - tr * 0.5, tr * 2.2, lighten(hull, 0.35), hull_d))
        cv.fill(stroke([(px, py), (px, py - tr * 1.9)], max(0.9, tr * 0.45), caps=False), line)
    if s.get('ShipM_isMainGun'):
        p0, p1 = T(0, -0.6), T(0, -1.1)
        cv.fill(stroke([p0, p1], max(1.4, scale * 0.08)), line)
        cv.fill(circle(p1[0], p1[1], max(1.3, scale * 0.055)), lighten(glow_col, 0.5))
    # bridge
    if cls != 'shuttle':
        bx, by = T(0, -0.38)
        cv.fill(ellipse(bx, by, max(1.3, scale * 0.055), max(2.0, scale * 0.11)), lighten(glow_col, 0.55))
    if ai:
        # red running lights on the wing tips, a glowing core and a red stripe
        tipi = max(range(len(outline)), key=lambda i: outline[i][0])
        tx, ty = outline[tipi]
        for sd in (-1, 1):
            px, py = T(sd * tx * 0.9, ty)
            cv.fill(circle(px, py, max(1.6, scale * 0.06)), radial(px, py, max(1.6, scale * 0.06), WHITE, accent))
        cx2, cy2 = T(0, 0.22)
        rr = scale * 0.2
        cv.fill(circle(cx2, cy2, rr), radial(cx2, cy2, rr, (1, 0.35, 0.25, 0.95), (1, 0, 0, 0)))
        for sd in (-1, 1):
            pts = [T(sd * 0.1, -0.6), T(sd * 0.14, 0.1)]
            cv.fill(stroke(pts, max(0.8, scale * 0.025)), accent, 0.8)
    # engines
    for (ex, ey, er) in eng:
        px, py = T(ex, ey)
        cv.fill(ellipse(px, py, er * scale, er * scale * 0.7), line)
        cv.fill(ellipse(px, py + er * scale * 0.2, er * scale * 0.7, er * scale * 0.45), lighten(glow_col, 0.6))
    return shape


def turret_points(cls, s, outline=None):
    n = int(s.get('ShipM_WeaponNum', 0) or 0)
    if cls in ('shuttle', 'drone', 'patrol'):
        return []
    n = min(n, 8)
    if cls in ('destroyer', 'raider'):
        spots = [(0, -0.5), (0, 0.3), (0, -0.05), (0, 0.58)]
    elif cls == 'cruiser':
        spots = [(0, -0.58), (-0.43, 0.1), (0.43, 0.1), (0, 0.45), (0, -0.3), (-0.43, 0.45), (0.43, 0.45), (0, 0.1)]
    elif cls == 'carrier':
        spots = [(-0.34, -0.62), (0.34, -0.62), (-0.34, 0.64), (0.34, 0.64), (-0.34, 0.42), (0.34, 0.42)]
    elif cls == 'boss':
        spots = [(-0.34, -0.84), (0.34, -0.84), (-0.6, 0.45), (0.6, 0.45), (-0.36, 0.2), (0.36, 0.2),
                 (-0.44, -0.4), (0.44, -0.4)]
    elif cls == 'dreadnought':
        spots = [(0, -0.6), (-0.16, -0.15), (0.16, -0.15), (-0.36, 0.3), (0.36, 0.3), (-0.52, 0.56),
                 (0.52, 0.56), (0, 0.3)]
    else:  # battleship
        spots = [(0, -0.68), (0, -0.36), (-0.17, -0.02), (0.17, -0.02), (-0.2, 0.34), (0.2, 0.34),
                 (-0.38, 0.6), (0.38, 0.6)]
    if outline is not None:
        # keep every turret on the hull
        kept = []
        for (tx, ty) in spots:
            hw = max(half_width(c, ty) for c in outline)
            if hw < 0.1:
                continue
            lim = hw - 0.09
            tx = max(-lim, min(lim, tx))
            if all(abs(tx - a) > 0.08 or abs(ty - b) > 0.08 for (a, b) in kept):
                kept.append((tx, ty))
        spots = kept
    return spots[:n]


def engine_points(cls, sid, s):
    if cls in ('patrol', 'destroyer', 'raider'):
        return [(-0.09, 0.95, 0.08), (0.09, 0.95, 0.08)]
    if cls == 'shuttle':
        return [(0, 0.98, 0.13)]
    if cls == 'cruiser':
        return [(-0.13, 0.96, 0.085), (0.13, 0.96, 0.085), (-0.44, 0.72, 0.06), (0.44, 0.72, 0.06)]
    if cls == 'carrier':
        return [(-0.2, 0.98, 0.08), (0, 0.98, 0.08), (0.2, 0.98, 0.08)]
    if cls == 'boss':
        return [(-0.13, 0.9, 0.08), (0.13, 0.9, 0.08), (-0.42, 0.78, 0.07), (0.42, 0.78, 0.07)]
    if cls == 'drone':
        return [(0, 0.84, 0.12)]
    return [(-0.2, 0.95, 0.08), (0, 0.93, 0.09), (0.2, 0.95, 0.08)]


def ship_camp(s, design_camps):
    t = s['ShipM_Type']
    if 900 <= t < 950:
        return t - 900
    if t >= 100:
        return 4
    return design_camps.get(s['ShipM_ShipID'], 0)


DRONE_RIM = hexc('#a9b8c8')


def draw_ship(cv, sid, s, camp, drone=False):
    cls = 'drone' if drone else ship_class(s)
    col = DRONE_RIM if drone else camp_color(camp)
    ai = camp == 4 and not drone
    badge(cv, col, ai=ai,
          inner_top=hexc('#2a1216') if ai else hexc('#1c2633'),
          inner_bottom=hexc('#070506') if ai else hexc('#07090d'))
    if cls in ('station', 'hoststation'):
        draw_station(cv, sid, s, camp, cls == 'hoststation')
        return
    outline = drone_outline(sid) if drone else hull_outline(cls, sid, s)
    extra = [] if drone else sponsons(cls, sid, s)
    frac = size_fraction(s, cls)
    # fit: the longest radius of the outline within the inner badge
    rmax = max(math.hypot(x, y) for c in [outline] + extra for (x, y) in c)
    scale = frac * 50.0
    if rmax * scale > 47.5:
        scale = 47.5 / rmax
    glow = hexc('#ff5a3c') if ai else hexc('#6fd3ff')
    if drone:
        glow = hexc('#8fe3ff')
    if drone and sid == 3:
        # the missile drone carries a missile under each wing
        T = place(64, 65, scale)
        for sd in (-1, 1):
            m = xform(rrect(sd * 0.46 - 0.06, -0.3, 0.12, 0.62, 0.05), T)
            cv.shadow(m, 1, 1.5, 0.5)
            cv.fill(m, hexc('#f2f4f7'))
            cv.fill(xform(poly([(sd * 0.46 - 0.06, -0.3), (sd * 0.46, -0.46), (sd * 0.46 + 0.06, -0.3)]), T),
                    hexc('#ff8a3c'))
    draw_ship_shape(cv, outline, 64, 65, scale, cls, sid, s, ai, glow, extra)
    t = s['ShipM_Type']
    if 190 <= t <= 197:
        # the systems' enemy flagships: a crown mark at the top of the badge
        cv.fill(poly([(52, 22), (55, 14), (60, 19), (64, 11), (68, 19), (73, 14), (76, 22), (76, 25), (52, 25)]),
                hexc('#ff9a3c'))
    if drone:
        # drone badges: the drone type as pips at the bottom
        for k in range(sid):
            x = 64 - (sid - 1) * 3.4 + k * 6.8
            cv.fill(circle(x, 111, 2.0), lighten(col, 0.4))
