"""Weapon pictograms: Icons/weapon (<id>)."""

import math

from .raster import (
    circle, darken, ellipse, hash01, hexc, lighten, linear, place, poly, radial, rect, ring, rrect,
    star, stroke, with_a, xform)
from .palette import GOLD, WHITE, tile


def weapon_kind(it):
    cn = it.get('item_cn_name', '')
    en = it.get('item_en_name', '').lower()
    if '光束' in cn or 'beam' in en:
        return 'beam'
    if '闪电' in cn or 'lightning' in en:
        return 'lightning'
    if '导弹' in cn or 'missile' in en:
        return 'missile'
    if '防空' in cn or 'point-defence' in en:
        return 'pd'
    if '等离子' in cn or '主炮' in cn or 'plasma' in en:
        return 'plasma'
    return 'cannon'


WEAPON_COL = {
    'cannon': hexc('#c9a15a'),
    'plasma': hexc('#39d2ff'),
    'pd': hexc('#9be15d'),
    'missile': hexc('#ff8a3c'),
    'lightning': hexc('#b28cff'),
    'beam': hexc('#ff5ad2'),
}


def tier_of(it):
    en = it.get('item_en_name', '')
    if 'Elite' in en or 'Void' in en or 'Flagship' in en or 'station' in en:
        return 4
    if 'MK-III' in en:
        return 3
    if 'MK-II' in en:
        return 2
    return 1


def draw_weapon(cv, wid, it):
    kind = weapon_kind(it)
    acc = WEAPON_COL[kind]
    tier = tier_of(it)
    base = {1: hexc('#2c3442'), 2: hexc('#2a3a4e'), 3: hexc('#3a2f4e'), 4: hexc('#4a2e22')}[tier]
    rim = {1: hexc('#8793a6'), 2: hexc('#6fa8dc'), 3: hexc('#b38cf0'), 4: hexc('#f2b24e')}[tier]
    tile(cv, base, rim=rim)
    cv.fill(circle(64, 58, 46), radial(64, 58, 46, with_a(acc, 0.28), with_a(acc, 0.0)))
    metal = hexc('#c5ccd6')
    metal_d = hexc('#5d6674')
    heavy = 1.0 + 0.12 * (tier - 1)
    if kind == 'cannon':
        # a gun turret: round base, armoured housing, 1-3 heavy barrels towards the upper right
        nb = 1 if tier == 1 else 2 if tier == 2 else 3
        T = place(54, 74, 1.0, math.pi / 4)
        base_ = circle(54, 74, 27)
        cv.shadow(base_, 2, 3, 0.5)
        cv.fill(base_, radial(46, 66, 44, lighten(metal, 0.15), darken(metal_d, 0.3)))
        cv.fill(ring(54, 74, 22, 23.5), darken(metal_d, 0.4))
        bw = 7.0 * heavy if nb == 1 else 6.0 * heavy if nb == 2 else 5.2 * heavy
        gap = bw + 2.5
        for k in range(nb):
            off = (k - (nb - 1) / 2) * gap
            bar = xform(rrect(off - bw / 2, -60, bw, 52, 2), T)
            cv.shadow(bar, 1.5, 2.5, 0.5)
            cv.fill(bar, linear(*T(off - bw / 2, 0), *T(off + bw / 2, 0), lighten(metal, 0.35), metal_d))
            cv.fill(xform(rrect(off - bw / 2 - 1.5, -62, bw + 3, 9, 2), T), darken(metal_d, 0.2))
            cv.fill(xform(rect(off - bw / 2, -40, bw, 2.2), T), darken(metal_d, 0.35))
        house = xform(rrect(-18, -16, 36, 32, 7), T)
        cv.shadow(house, 2, 3, 0.5)
        cv.fill(house, linear(*T(-18, 0), *T(18, 0), lighten(metal, 0.3), darken(metal_d, 0.1)))
        cv.fill(xform(rrect(-12, -10, 24, 14, 4), T), darken(metal_d, 0.25))
        cv.fill(xform(rect(-10, 8, 20, 3), T), acc)
        mx, my = T(0, -68)
        cv.fill(circle(mx, my, 12), radial(mx, my, 12, (1, 0.9, 0.55, 0.8), (1, 0.7, 0.2, 0.0)))
        cv.fill(star(mx, my, 3, 9, 6), hexc('#ffe08a'), 0.95)
    elif kind == 'plasma':
        # emitter coil cannon with a glowing orb at the muzzle
        T = place(58, 70, 1.0, -math.pi / 4)
        body = xform(rrect(-34, -9 * heavy, 56, 18 * heavy, 6), T)
        cv.shadow(body, 2, 3, 0.5)
        cv.fill(body, linear(*T(0, -9), *T(0, 9), lighten(metal, 0.25), metal_d))
        for k in range(4):
            cv.fill(xform(rrect(-24 + k * 10, -12 * heavy, 5, 24 * heavy, 2), T), acc)
        cv.fill(xform(rect(22, -5, 12, 10), T), metal_d)
        ox, oy = T(44, 0)
        cv.fill(circle(ox, oy, 20), radial(ox, oy, 20, with_a(lighten(acc, 0.6), 0.9), with_a(acc, 0.0)))
        cv.fill(circle(ox, oy, 8 * heavy), radial(ox - 2, oy - 2, 9, WHITE, acc))
        cv.fill(xform(rrect(-44, -6, 12, 12, 3), T), metal_d)
    elif kind == 'pd':
        # a small rotary gatling: barrel cluster, drum and a targeting reticle
        cv.fill(ring(64, 60, 38, 40), acc, 0.6)
        for k in range(4):
            a = k * math.pi / 2
            cv.fill(stroke([(64 + 34 * math.cos(a), 60 + 34 * math.sin(a)), (64 + 44 * math.cos(a), 60 + 44 * math.sin(a))], 2.5), acc, 0.8)
        nb = 4 + tier
        for k in range(nb):
            off = (k - (nb - 1) / 2) * 3.6
            bar = rrect(64 + off - 1.4, 18, 2.8, 40, 1)
            cv.fill(bar, linear(64 + off - 1.4, 0, 64 + off + 1.4, 0, lighten(metal, 0.3), metal_d))
        cv.fill(rect(64 - nb * 1.9 - 2, 26, nb * 3.8 + 4, 3), darken(metal_d, 0.2))
        drum = rrect(44, 54, 40, 26, 8)
        cv.shadow(drum, 2, 3, 0.5)
        cv.fill(drum, linear(44, 54, 44, 80, lighten(metal, 0.2), metal_d))
        cv.fill(rrect(50, 80, 28, 14, 4), darken(metal_d, 0.2))
        cv.fill(circle(64, 67, 5), acc)
        for k in range(3):
            cv.fill(circle(64 - 14 + k * 14, 14, 2), hexc('#ffe08a'))
    elif kind == 'missile':
        # a pod of missiles (2-4 tubes); predictive ones show a target curve
        n = 2 if tier == 1 else 3 if tier == 2 else 4
        T = place(64, 64, 1.0, -math.pi / 5)
        for k in range(n):
            off = (k - (n - 1) / 2) * 13
            body = xform(rrect(off - 4.5, -36, 9, 60, 4), T)
            cv.shadow(body, 2, 3, 0.5)
            cv.fill(body, linear(*T(off - 4.5, 0), *T(off + 4.5, 0), WHITE, hexc('#8c96a6')))
            cv.fill(xform(poly([(off - 4.5, -30), (off, -46), (off + 4.5, -30)]), T), acc)
            cv.fill(xform(rect(off - 4.5, -20, 9, 3), T), acc)
            cv.fill(xform(poly([(off - 4.5, 14), (off - 9, 26), (off - 4.5, 24)]), T), darken(acc, 0.2))
            cv.fill(xform(poly([(off + 4.5, 14), (off + 9, 26), (off + 4.5, 24)]), T), darken(acc, 0.2))
            fx, fy = T(off, 30)
            cv.fill(circle(fx, fy, 6), radial(fx, fy, 6, (1, 0.9, 0.5, 0.9), (1, 0.5, 0.1, 0.0)))
        if 'Predictive' in it.get('item_en_name', '') or '预判' in it.get('item_cn_name', ''):
            # predictive guidance: a lead reticle ahead of the missiles
            cv.fill(ring(100, 28, 8, 10), acc)
            for (dx, dy) in ((0, -1), (0, 1), (-1, 0), (1, 0)):
                cv.fill(stroke([(100 + dx * 6, 28 + dy * 6), (100 + dx * 14, 28 + dy * 14)], 2), acc)
            cv.fill(circle(100, 28, 2.2), acc)
        elif 'Homing' in it.get('item_en_name', '') or '追踪' in it.get('item_cn_name', ''):
            cv.fill(ring(100, 28, 7, 9), acc)
            cv.fill(circle(100, 28, 2.2), acc)
    elif kind == 'lightning':
        # a tesla emitter: coil stack with an arc leaping off the top
        cv.fill(rrect(42, 90, 44, 14, 4), metal_d)
        stack = rrect(52, 44, 24, 50, 5)
        cv.shadow(stack, 2, 3, 0.5)
        cv.fill(stack, linear(52, 0, 76, 0, lighten(metal, 0.2), metal_d))
        for k in range(4):
            cv.fill(rrect(46, 50 + k * 11, 36, 6, 3), linear(46, 0, 82, 0, lighten(acc, 0.3), darken(acc, 0.3)))
        cv.fill(circle(64, 38, 12 * heavy), radial(60, 34, 16, WHITE, acc))
        cv.fill(circle(64, 38, 24), radial(64, 38, 24, with_a(acc, 0.55), with_a(acc, 0.0)))
        bolts = 1 + (tier >= 2) + (tier >= 3)
        for b in range(bolts):
            sd = [1, -1, 0.4][b]
            pts = [(64, 30)]
            x, y = 64, 30
            for k in range(5):
                x += sd * (6 + 3 * hash01('bolt', wid, b, k))
                y -= 2.5 + 3 * ((k % 2) * 2 - 1) * hash01('bj', wid, b, k)
                pts.append((x, y))
            cv.fill(stroke(pts, 4.5), with_a(acc, 1), 0.45)
            cv.fill(stroke(pts, 1.8), WHITE)
    else:  # beam
        # a lens emitter with a straight marker beam and target bracket
        cv.fill(poly([(64, 30), (120, 8), (120, 20)]), radial(64, 30, 70, with_a(acc, 0.9), with_a(acc, 0.1)))
        cv.fill(stroke([(64, 30), (118, 12)], 2), WHITE)
        body = poly([(40, 96), (50, 42), (78, 42), (88, 96)])
        cv.shadow(body, 2, 3, 0.5)
        cv.fill(body, linear(40, 0, 88, 0, lighten(metal, 0.2), metal_d))
        cv.fill(ellipse(64, 42, 16, 7), darken(metal_d, 0.3))
        cv.fill(ellipse(64, 40, 12, 5), radial(64, 40, 12, WHITE, acc))
        for k in range(3):
            cv.fill(rect(46 + k * 3, 56 + k * 14, 36 - k * 6, 3), acc, 0.8)
    draw_stars(cv, int(it.get('item_star', 1) or 1))


def draw_stars(cv, stars):
    stars = max(0, stars)
    if stars == 0:
        return
    per_row = 6
    rows = (stars + per_row - 1) // per_row
    for r in range(rows):
        cnt = min(per_row, stars - r * per_row)
        y = 113 - (rows - 1 - r) * 9
        cv.fill(rrect(64 - cnt * 4.8 - 3, y - 5, cnt * 9.6 + 6, 10, 5), (0, 0, 0, 0.45))
        for k in range(cnt):
            x = 64 - (cnt - 1) * 4.8 + k * 9.6
            cv.fill(star(x, y, 1.7, 4.2, 5), GOLD)
