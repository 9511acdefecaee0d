"""Captain portraits: Icons/captain (<id>)."""

import math

from .raster import (
    arc_pts, circle, darken, ellipse, hash01, hexc, hsv, hue_shift, lighten, linear, mirror_half,
    poly, radial, rect, rrect, star, stroke, translate, with_a, xform)
from .palette import GOLD, WHITE, camp_color, tile


def draw_captain(cv, cid, cap):
    camp = cap.get('captianM_CampId', 99)
    rank = cap.get('captianM_shipLevel', 0)
    base = camp_color(camp)
    ai = camp == 4 and (cid >= 400 or cid == 10)
    raider = camp == 4 and 200 <= cid < 300
    h = hash01('cap', cid)
    shift = (h - 0.5) * (28.0 if camp in (0, 2, 99) else 16.0 if camp != 4 else 10.0)
    bg = hue_shift(base, shift, 0.9 + 0.2 * hash01('cs', cid), 0.8 + 0.25 * hash01('cv', cid))
    if camp == 4:
        tile(cv, darken(bg, 0.55), rim=hexc('#111114'))
        cv.fill(rrect(10, 10, 108, 108, 14), radial(64, 56, 70, with_a(base, 0.5), (0.05, 0, 0, 0)))
    else:
        tile(cv, darken(bg, 0.15), rim=lighten(bg, 0.3))
    # a halo behind the head
    cv.fill(circle(64, 54, 40), radial(64, 54, 40, (1, 1, 1, 0.22), (1, 1, 1, 0.0)))
    # back-light lines
    for k in range(5):
        y = 26 + k * 9
        cv.fill(rect(14, y, 100, 1.2), (1, 1, 1, 1), 0.05)

    if camp == 99:
        # independents wear their own clothes
        suit = hsv(360 * hash01('suit', cid), 0.35, 0.35 + 0.2 * hash01('sv', cid))
    else:
        suit = hue_shift(base, (hash01('suit', cid) - 0.5) * 16, 0.75, 0.42 + 0.16 * hash01('sv', cid))
    if ai:
        suit = hexc('#34363c')
    elif raider:
        suit = hsv(15 + 20 * hash01('suit', cid), 0.35, 0.26)
    sil = hexc('#141821')
    rim = lighten(bg, 0.55)
    if ai:
        sil = hexc('#16171a')
        rim = hexc('#ff4a3a')
    elif raider:
        sil = hexc('#1a1618')
        rim = hexc('#ff7b4a')

    # shoulders and torso
    sw = 44 + 8 * hash01('sw', cid)
    if ai:
        sw = 46
    torso = mirror_half([(0, 84), (12, 84), (20, 88), (sw - 6, 95), (sw, 104), (sw + 4, 124), (0, 124)])
    torso = poly([(64 + x, y) for (x, y) in torso])
    cv.fill(translate(torso, -1.6, -1.2), rim)
    cv.fill(torso, linear(0, 84, 0, 124, lighten(suit, 0.1), darken(suit, 0.35)))
    if not ai:
        # collar and lapels
        cv.fill(poly([(64 - 11, 84), (64, 100), (64 + 11, 84), (64 + 16, 88), (64, 110), (64 - 16, 88)]),
                darken(suit, 0.45))
        cv.fill(poly([(64 - 6, 86), (64, 96), (64 + 6, 86)]), lighten(suit, 0.6) if not raider else hexc('#3a2020'))
    else:
        for k in range(3):
            cv.fill(rect(64 - 18 + k * 14, 100, 8, 3), rim, 0.85)
        cv.fill(rect(64 - 22, 110, 44, 2), rim, 0.5)
    # rank insignia: epaulettes from rank 10, gold from 20
    if rank >= 10 and not ai:
        ep = GOLD if rank >= 20 else hexc('#c9d2dc')
        for s in (-1, 1):
            cv.fill(poly([(64 + s * (sw - 22), 92), (64 + s * (sw - 4), 98), (64 + s * (sw - 2), 104),
                          (64 + s * (sw - 22), 99)]), ep)
    # collar pips: rank // 5, up to 6, on the right chest
    pips = min(6, rank // 5 + (1 if rank > 0 else 0))
    for k in range(pips):
        cv.fill(star(86 + (k % 3) * 7, 106 + (k // 3) * 7, 1.3, 3.1, 4), GOLD if rank >= 20 else WHITE)

    # neck and head
    hw = 15 + 3.5 * hash01('hw', cid)
    hh = 19 + 2.5 * hash01('hh', cid)
    hy = 58.0
    if ai:
        head = rrect(64 - 18, hy - 21, 36, 40, 7)
        cv.fill(rect(64 - 7, hy + 16, 14, 12), hexc('#0e0e10'))
        cv.fill(translate(head, -1.6, -1.2), rim)
        cv.fill(head, linear(0, hy - 21, 0, hy + 19, hexc('#3a3c42'), hexc('#141518')))
        # visor slit and eye
        cv.fill(rrect(64 - 14, hy - 6, 28, 8, 3), hexc('#050505'))
        ex = 64 + (hash01('eye', cid) - 0.5) * 14
        cv.fill(ellipse(ex, hy - 2, 9, 6), radial(ex, hy - 2, 9, (1, 0.25, 0.15, 0.9), (1, 0, 0, 0)))
        cv.fill(ellipse(ex, hy - 2, 3.5, 2.5), hexc('#ffd0c0'))
        # antenna and vents
        cv.fill(stroke([(64 + 12, hy - 21), (64 + 18, hy - 36)], 2), hexc('#3a3c42'))
        cv.fill(circle(64 + 18, hy - 37, 2.6), rim)
        for k in range(3):
            cv.fill(rect(64 - 10 + k * 8, hy + 8, 4, 6), hexc('#050505'))
        cv.fill(rect(64 - 20, hy - 8, 3, 14), rim, 0.8)
        cv.fill(rect(64 + 17, hy - 8, 3, 14), rim, 0.8)
        return
    neck = rect(64 - 7, hy + 12, 14, 16)
    cv.fill(neck, darken(sil, 0.2))
    head = ellipse(64, hy, hw, hh)
    cv.fill(translate(head, -1.8, -1.2), rim)
    cv.fill(head, linear(64 - hw, 0, 64 + hw, 0, lighten(sil, 0.12), sil))
    if raider:
        # spiked helmet, glowing slit eyes
        cv.fill(ellipse(64, hy - 4, hw + 3, hh - 1), hexc('#2a2226'))
        nsp = 3 + int(hash01('sp', cid) * 3)
        for k in range(nsp):
            t = (k + 0.5) / nsp
            a = math.pi + t * math.pi
            bx, by = 64 + (hw + 1) * math.cos(a), hy - 4 + (hh - 2) * math.sin(a)
            tx, ty = 64 + (hw + 13) * math.cos(a), hy - 4 + (hh + 11) * math.sin(a)
            n = (-math.sin(a) * 3.5, math.cos(a) * 3.5)
            cv.fill(poly([(bx + n[0], by + n[1]), (tx, ty), (bx - n[0], by - n[1])]), hexc('#5a4a4e'))
        cv.fill(rrect(64 - hw + 2, hy - 3, 2 * hw - 4, 7, 3), hexc('#060506'))
        for s in (-1, 1):
            cv.fill(poly([(64 + s * 3, hy + 1), (64 + s * 12, hy - 2), (64 + s * 11, hy + 2.5)]), hexc('#ffb13a'))
        # jaw guard
        cv.fill(poly([(64 - 10, hy + 8), (64 + 10, hy + 8), (64 + 6, hy + 18), (64 - 6, hy + 18)]), hexc('#3a3034'))
        for k in range(3):
            cv.fill(rect(64 - 5 + k * 4, hy + 10, 2, 6), hexc('#0a0809'))
        return

    style = int(hash01('hat', cid) * 4)
    if cid in (1, 2, 3, 4) or cid >= 300:
        style = 0          # admirals and station masters wear the peaked cap
    if camp == 99:
        style = 2 + int(hash01('ind', cid) * 2)
    hat = lighten(suit, 0.05)
    if style == 0:
        # peaked officer's cap
        crown = poly(mirror_half([(0, hy - hh - 9), (hw + 3, hy - hh - 5), (hw + 8, hy - hh + 4),
                                  (hw + 1, hy - hh + 11), (0, hy - hh + 11)]))
        crown = xform(crown, lambda x, y: (64 + x, y))
        cv.fill(translate(crown, -1.5, -1.2), rim)
        cv.fill(crown, linear(0, hy - hh - 9, 0, hy - hh + 11, lighten(hat, 0.2), darken(hat, 0.2)))
        cv.fill(rect(64 - hw - 1, hy - hh + 7, 2 * hw + 2, 4), darken(hat, 0.5))
        cv.fill(poly([(64 - hw - 1, hy - hh + 11), (64 + hw + 1, hy - hh + 11), (64 + hw - 3, hy - hh + 16),
                      (64 - hw + 3, hy - hh + 16)]), hexc('#0b0d12'))
        band = GOLD if rank >= 15 else lighten(base, 0.5)
        cv.fill(rect(64 - hw - 1, hy - hh + 5, 2 * hw + 2, 2.2), band)
        cv.fill(star(64, hy - hh - 1, 2.0, 4.6, 5), band)
    elif style == 1:
        # flight helmet with a visor
        hel = ellipse(64, hy - 3, hw + 5, hh + 3)
        cv.fill(translate(hel, -1.5, -1.2), rim)
        cv.fill(hel, linear(64 - hw, 0, 64 + hw, 0, lighten(hat, 0.35), darken(hat, 0.2)))
        vis = poly([(64 - hw + 1, hy - 6), (64 + hw - 1, hy - 6), (64 + hw - 4, hy + 6), (64 - hw + 4, hy + 6)])
        cv.fill(vis, linear(0, hy - 6, 0, hy + 6, lighten(base, 0.55), darken(base, 0.4)))
        cv.fill(poly([(64 - hw + 4, hy - 5), (64 - hw + 10, hy - 5), (64 - hw + 6, hy + 4)]), (1, 1, 1, 0.5))
        cv.fill(rect(64 - 2, hy - hh - 6, 4, 10), lighten(base, 0.3))
    elif style == 2:
        # beret, worn to one side
        s = 1 if hash01('ber', cid) > 0.5 else -1
        ber = ellipse(64 + s * 4, hy - hh + 2, hw + 6, 8, s * 0.18)
        cv.fill(translate(ber, -1.4, -1.2), rim)
        cv.fill(ber, linear(0, hy - hh - 6, 0, hy - hh + 10, lighten(hat, 0.25), darken(hat, 0.3)))
        cv.fill(circle(64 - s * 8, hy - hh + 1, 2.6), GOLD)
        # hair at the sides
        for sd in (-1, 1):
            cv.fill(ellipse(64 + sd * (hw - 2), hy + 2, 4, 10), darken(sil, 0.3))
    else:
        # hood / headset: open hair and a comm headset
        hair = ellipse(64, hy - 7, hw + 2, hh - 5)
        cv.fill(hair, hue_shift(hexc('#4a3526'), 40 * hash01('hair', cid), 1, 0.6 + 0.8 * hash01('hv', cid)))
        cv.fill(stroke(arc_pts(64, hy - 2, hw + 3, math.pi * 1.05, math.pi * 1.95, 20), 2.4), hexc('#2b2f38'))
        cv.fill(rrect(64 + hw - 1, hy - 5, 6, 11, 2), hexc('#2b2f38'))
        cv.fill(stroke([(64 + hw + 2, hy + 5), (64 + 8, hy + 14)], 1.6), hexc('#2b2f38'))
        cv.fill(circle(64 + 8, hy + 14, 2), rim)
    # eyes as a soft visor line for a stylised face
    if style != 1:
        for sd in (-1, 1):
            cv.fill(ellipse(64 + sd * 6.5, hy + 1, 2.8, 1.4), rim, 0.7)
