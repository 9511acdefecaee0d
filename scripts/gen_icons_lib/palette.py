"""Faction colours and the frames every icon stands on (tiles and round badges)."""

import math

from .raster import (
    arc_band, circle, darken, hash01, hexc, lighten, linear, radial, ring, rrect, translate, with_a)


CAMP = {
    0: hexc('#3f86f0'),   # Earth Federation: blue
    1: hexc('#ec6a2c'),   # Mars Republic: rust orange
    2: hexc('#22bfa0'),   # Jovian League: teal
    3: hexc('#e8b83a'),   # Free Ports: gold
    4: hexc('#e0242c'),   # rebel AI (the attackers): red, with black
    99: hexc('#9a8fb8'),  # independents: muted violet-grey
}
WHITE = (1.0, 1.0, 1.0, 1.0)
BLACK = (0.0, 0.0, 0.0, 1.0)
HULL = hexc('#d7dee8')
HULL_DARK = hexc('#7d8898')
AI_HULL = hexc('#8e929b')
AI_HULL_DARK = hexc('#3a3c43')
GOLD = hexc('#f2c14e')


def camp_color(camp):
    return CAMP.get(camp, CAMP[99])


# ----------------------------------------------------------------------------------------------
# Common frames


def tile(cv, base, rim=None, r=18.0):
    """A rounded-square tile with a soft vertical gradient and a thin rim."""
    rim = rim or lighten(base, 0.35)
    outer = rrect(4, 4, 120, 120, r)
    cv.fill(translate(outer, 0, 2), (0, 0, 0, 1), 0.35)
    cv.fill(outer, rim)
    cv.fill(rrect(7, 7, 114, 114, r - 3),
            linear(0, 7, 0, 121, lighten(base, 0.12), darken(base, 0.45)))
    # a faint sheen on the top half
    cv.fill(rrect(9, 9, 110, 50, r - 5), linear(0, 9, 0, 59, (1, 1, 1, 0.10), (1, 1, 1, 0.0)))


def badge(cv, rim_color, inner_top=hexc('#1c2633'), inner_bottom=hexc('#07090d'), ai=False):
    """The dark circular badge with a coloured rim, behind ships and drones."""
    cx = cy = 64.0
    cv.fill(circle(cx, cy + 2, 61), (0, 0, 0, 1), 0.4)
    cv.fill(circle(cx, cy, 61), linear(0, 3, 0, 125, lighten(rim_color, 0.35), darken(rim_color, 0.35)))
    if ai:
        # black notches in the red rim
        for i in range(12):
            a = 2 * math.pi * i / 12 + math.pi / 12
            cv.fill(arc_band(cx, cy, 55, 62, a - 0.08, a + 0.08), hexc('#0b0b0d'))
    cv.fill(circle(cx, cy, 55), darken(rim_color, 0.55))
    cv.fill(circle(cx, cy, 53), radial(cx, cy - 14, 70, inner_top, inner_bottom))
    # faint stars and a grid ring for depth
    for i in range(14):
        a = hash01('star', i) * 2 * math.pi
        rr = 10 + hash01('starr', i) * 38
        cv.fill(circle(cx + rr * math.cos(a), cy + rr * math.sin(a), 0.45 + 0.5 * hash01('sts', i)),
                (1, 1, 1, 1), 0.25 + 0.3 * hash01('sta', i))
    cv.fill(ring(cx, cy, 40.0, 40.6), with_a(rim_color, 1), 0.12)
