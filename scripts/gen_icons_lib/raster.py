"""The rasteriser: colours, paints, shapes, exact-coverage polygon filling on a supersampled grid, and
PNG writing and reading (zlib and struct only)."""

import colorsys
import math
import os
import struct
import sys
import zlib


N = 128          # icon size in pixels
SS = 4           # sub-rows per pixel (vertical supersampling); columns are covered exactly

# ----------------------------------------------------------------------------------------------
# Colour helpers (components 0..1)


def hexc(s, a=1.0):
    s = s.lstrip('#')
    return (int(s[0:2], 16) / 255.0, int(s[2:4], 16) / 255.0, int(s[4:6], 16) / 255.0, a)


def with_a(c, a):
    return (c[0], c[1], c[2], a)


def mix(c0, c1, t):
    return tuple(c0[i] + (c1[i] - c0[i]) * t for i in range(4))


def lighten(c, t):
    return mix(c, (1.0, 1.0, 1.0, c[3]), t)


def darken(c, t):
    return mix(c, (0.0, 0.0, 0.0, c[3]), t)


def hue_shift(c, deg, sat=1.0, val=1.0):
    h, s, v = colorsys.rgb_to_hsv(c[0], c[1], c[2])
    h = (h + deg / 360.0) % 1.0
    s = max(0.0, min(1.0, s * sat))
    v = max(0.0, min(1.0, v * val))
    r, g, b = colorsys.hsv_to_rgb(h, s, v)
    return (r, g, b, c[3])


def hsv(h, s, v, a=1.0):
    r, g, b = colorsys.hsv_to_rgb((h / 360.0) % 1.0, s, v)
    return (r, g, b, a)


def hash01(*vals):
    """Deterministic pseudo-random number in [0, 1) from integers/strings."""
    h = 2166136261
    for v in vals:
        for ch in str(v) + '|':
            h ^= ord(ch)
            h = (h * 16777619) & 0xFFFFFFFF
    h ^= h >> 13
    h = (h * 0x5bd1e995) & 0xFFFFFFFF
    h ^= h >> 15
    return h / 4294967296.0


# ----------------------------------------------------------------------------------------------
# Paints: a colour, or a function of the pixel centre returning a colour


def linear(x0, y0, x1, y1, c0, c1):
    dx, dy = x1 - x0, y1 - y0
    ll = dx * dx + dy * dy or 1.0

    def paint(x, y):
        t = ((x - x0) * dx + (y - y0) * dy) / ll
        t = 0.0 if t < 0 else 1.0 if t > 1 else t
        return (c0[0] + (c1[0] - c0[0]) * t, c0[1] + (c1[1] - c0[1]) * t,
                c0[2] + (c1[2] - c0[2]) * t, c0[3] + (c1[3] - c0[3]) * t)
    return paint


def radial(cx, cy, r, c0, c1, power=1.0):
    def paint(x, y):
        t = math.sqrt((x - cx) ** 2 + (y - cy) ** 2) / r
        t = 1.0 if t > 1 else t
        if power != 1.0:
            t = t ** power
        return (c0[0] + (c1[0] - c0[0]) * t, c0[1] + (c1[1] - c0[1]) * t,
                c0[2] + (c1[2] - c0[2]) * t, c0[3] + (c1[3] - c0[3]) * t)
    return paint


# ----------------------------------------------------------------------------------------------
# Geometry: a shape is a list of contours; a contour a list of (x, y) in pixel units (y down).
# Filling uses the non-zero rule, so overlapping positive contours unite and a hole is a contour
# of the opposite orientation (see hole()).


def area2(c):
    s = 0.0
    for i in range(len(c)):
        x0, y0 = c[i]
        x1, y1 = c[(i + 1) % len(c)]
        s += x0 * y1 - x1 * y0
    return s


def pos(c):
    return c if area2(c) >= 0 else c[::-1]


def hole(c):
    return c if area2(c) < 0 else c[::-1]


def poly(pts):
    return [pos(list(pts))]


def circle_pts(cx, cy, r, seg=None, a0=0.0):
    if seg is None:
        seg = max(12, min(160, int(r * 2.2) + 8))
    return [(cx + r * math.cos(a0 + 2 * math.pi * i / seg), cy + r * math.sin(a0 + 2 * math.pi * i / seg))
            for i in range(seg)]


def circle(cx, cy, r, seg=None):
    return [pos(circle_pts(cx, cy, r, seg))]


def ellipse(cx, cy, rx, ry, rot=0.0, seg=None):
    if seg is None:
        seg = max(16, min(160, int(max(rx, ry) * 2.2) + 8))
    ca, sa = math.cos(rot), math.sin(rot)
    pts = []
    for i in range(seg):
        t = 2 * math.pi * i / seg
        x, y = rx * math.cos(t), ry * math.sin(t)
        pts.append((cx + x * ca - y * sa, cy + x * sa + y * ca))
    return [pos(pts)]


def ring(cx, cy, r0, r1, seg=None):
    return [pos(circle_pts(cx, cy, r1, seg)), hole(circle_pts(cx, cy, r0, seg))]


def rrect_pts(x, y, w, h, r, seg=6):
    r = max(0.0, min(r, w / 2, h / 2))
    if r <= 0.01:
        return [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]
    pts = []
    for (cx, cy, a0) in ((x + w - r, y + r, -math.pi / 2), (x + w - r, y + h - r, 0.0),
                         (x + r, y + h - r, math.pi / 2), (x + r, y + r, math.pi)):
        for i in range(seg + 1):
            a = a0 + (math.pi / 2) * i / seg
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rrect(x, y, w, h, r, seg=6):
    return [pos(rrect_pts(x, y, w, h, r, seg))]


def rect(x, y, w, h):
    return [pos([(x, y), (x + w, y), (x + w, y + h), (x, y + h)])]


def arc_pts(cx, cy, r, a0, a1, seg=None):
    if seg is None:
        seg = max(4, int(abs(a1 - a0) * r / 2) + 4)
    return [(cx + r * math.cos(a0 + (a1 - a0) * i / seg), cy + r * math.sin(a0 + (a1 - a0) * i / seg))
            for i in range(seg + 1)]


def arc_band(cx, cy, r0, r1, a0, a1, seg=None):
    outer = arc_pts(cx, cy, r1, a0, a1, seg)
    inner = arc_pts(cx, cy, r0, a1, a0, seg)
    return [pos(outer + inner)]


def stroke(pts, w, closed=False, caps=True):
    """A polyline of width w: one quad per segment and round joins, united by the non-zero rule."""
    out = []
    h = w / 2.0
    n = len(pts)
    segs = n if closed else n - 1
    for i in range(segs):
        x0, y0 = pts[i]
        x1, y1 = pts[(i + 1) % n]
        dx, dy = x1 - x0, y1 - y0
        ll = math.hypot(dx, dy)
        if ll < 1e-6:
            continue
        nx, ny = -dy / ll * h, dx / ll * h
        out.append(pos([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)]))
    joints = pts if (closed or caps) else pts[1:-1]
    if h > 0.35:
        for (x, y) in joints:
            out.append(pos(circle_pts(x, y, h, max(8, int(h * 4)))))
    return out


def xform(shape, fn):
    return [pos([fn(x, y) for (x, y) in c]) if area2(c) >= 0 else hole([fn(x, y) for (x, y) in c])
            for c in shape]


def place(cx, cy, s, rot=0.0):
    ca, sa = math.cos(rot), math.sin(rot)
    return lambda x, y: (cx + (x * ca - y * sa) * s, cy + (x * sa + y * ca) * s)


def translate(shape, dx, dy):
    return [[(x + dx, y + dy) for (x, y) in c] for c in shape]


def mirror_half(half):
    """Right half from the nose (on the axis) to the tail (on the axis) -> closed symmetric outline."""
    full = list(half)
    for (x, y) in reversed(half):
        if abs(x) > 1e-9:
            full.append((-x, y))
    return full


def star_pts(cx, cy, r0, r1, n, a0=-math.pi / 2):
    pts = []
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r0
        a = a0 + math.pi * i / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def star(cx, cy, r0, r1, n, a0=-math.pi / 2):
    return [pos(star_pts(cx, cy, r0, r1, n, a0))]


def bounds(shape):
    xs = [p[0] for c in shape for p in c]
    ys = [p[1] for c in shape for p in c]
    return min(xs), min(ys), max(xs), max(ys)


# ----------------------------------------------------------------------------------------------
# Rasteriser


def coverage(shape):
    """Coverage in 0..1 per pixel (dict row -> list of 128 floats, only rows touched)."""
    S = N * SS
    rows = {}
    for c in shape:
        m = len(c)
        for i in range(m):
            x0, y0 = c[i]
            x1, y1 = c[(i + 1) % m]
            y0 *= SS
            y1 *= SS
            if y0 == y1:
                continue
            d = 1
            if y0 > y1:
                x0, y0, x1, y1 = x1, y1, x0, y0
                d = -1
            r0 = max(0, int(math.ceil(y0 - 0.5)))
            r1 = min(S - 1, int(math.ceil(y1 - 0.5)) - 1)
            if r1 < r0:
                continue
            k = (x1 - x0) / (y1 - y0)
            for r in range(r0, r1 + 1):
                rows.setdefault(r, []).append((x0 + (r + 0.5 - y0) * k, d))
    cov = {}
    wgt = 1.0 / SS
    for r, lst in rows.items():
        lst.sort()
        w = 0
        start = 0.0
        row = None
        for (x, d) in lst:
            pw = w
            w += d
            if pw == 0 and w != 0:
                start = x
            elif pw != 0 and w == 0:
                a, b = max(0.0, start), min(float(N), x)
                if b <= a:
                    continue
                if row is None:
                    row = cov.get(r // SS)
                    if row is None:
                        row = cov[r // SS] = [0.0] * N
                ia, ib = int(a), int(b)
                if ia == ib:
                    row[ia] += (b - a) * wgt
                else:
                    row[ia] += (ia + 1 - a) * wgt
                    for j in range(ia + 1, ib):
                        row[j] += wgt
                    if ib < N:
                        row[ib] += (b - ib) * wgt
    return cov


class Canvas:
    """Premultiplied RGBA floats."""

    def __init__(self):
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(N * N)]

    def fill(self, shape, paint, alpha=1.0):
        if not shape:
            return
        cov = coverage(shape)
        const = not callable(paint)
        if const:
            pr, pg, pb, pa = paint
        px = self.px
        for y, row in cov.items():
            base = y * N
            for x in range(N):
                c = row[x]
                if c <= 0.0005:
                    continue
                if c > 1.0:
                    c = 1.0
                if not const:
                    pr, pg, pb, pa = paint(x + 0.5, y + 0.5)
                a = pa * c * alpha
                if a <= 0.0:
                    continue
                p = px[base + x]
                ia = 1.0 - a
                p[0] = pr * a + p[0] * ia
                p[1] = pg * a + p[1] * ia
                p[2] = pb * a + p[2] * ia
                p[3] = a + p[3] * ia

    def shadow(self, shape, dx=1.5, dy=2.0, alpha=0.45):
        self.fill(translate(shape, dx, dy), (0.0, 0.0, 0.0, 1.0), alpha)

    def rgba_bytes(self):
        out = bytearray(N * N * 4)
        i = 0
        for p in self.px:
            a = p[3]
            if a > 0.0008:
                r, g, b = p[0] / a, p[1] / a, p[2] / a
                out[i] = min(255, max(0, int(r * 255 + 0.5)))
                out[i + 1] = min(255, max(0, int(g * 255 + 0.5)))
                out[i + 2] = min(255, max(0, int(b * 255 + 0.5)))
                out[i + 3] = min(255, max(0, int(a * 255 + 0.5)))
            i += 4
        return bytes(out)


# ----------------------------------------------------------------------------------------------
# PNG


def png_bytes(rgba, w=N, h=N):
    stride = w * 4
    raw = bytearray()
    prev = bytes(stride)
    for y in range(h):
        line = rgba[y * stride:(y + 1) * stride]
        best = None
        for ft in (0, 1, 2, 4):
            f = bytearray(stride)
            if ft == 0:
                f[:] = line
            elif ft == 1:
                for i in range(stride):
                    f[i] = (line[i] - (line[i - 4] if i >= 4 else 0)) & 255
            elif ft == 2:
                for i in range(stride):
                    f[i] = (line[i] - prev[i]) & 255
            else:
                for i in range(stride):
                    a = line[i - 4] if i >= 4 else 0
                    b = prev[i]
                    c = prev[i - 4] if i >= 4 else 0
                    p = a + b - c
                    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                    pr = a if (pa <= pb and pa <= pc) else (b if pb <= pc else c)
                    f[i] = (line[i] - pr) & 255
            score = sum(v if v < 128 else 256 - v for v in f)
            if best is None or score < best[0]:
                best = (score, ft, f)
        raw.append(best[1])
        raw += best[2]
        prev = line

    def chunk(tag, data):
        return (struct.pack('>I', len(data)) + tag + data +
                struct.pack('>I', zlib.crc32(tag + data) & 0xFFFFFFFF))
    ihdr = struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', ihdr) +
            chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b''))



def png_pixels(blob):
    """The filtered scanlines of a PNG this script wrote (its one IDAT, inflated); None if unreadable."""
    try:
        at, idat = 8, b''
        while at < len(blob):
            n, tag = struct.unpack('>I4s', blob[at:at + 8])
            if tag == b'IDAT':
                idat += blob[at + 8:at + 8 + n]
            at += 12 + n
        return zlib.decompress(idat)
    except (struct.error, zlib.error):
        return None


def emit_png(path, blob):
    """Writes the PNG `blob` to `path`. With --check on the command line it writes nothing: a file
    whose pixels are not the blob's is named and the run exits 1."""
    if '--check' in sys.argv[1:]:
        committed = None
        if os.path.isfile(path):
            with open(path, 'rb') as f:
                committed = png_pixels(f.read())
        if committed is None or committed != png_pixels(blob):
            print('%s is not what %s draws: run it and commit the pictures' % (path, os.path.basename(sys.argv[0])))
            sys.exit(1)
        return
    with open(path, 'wb') as f:
        f.write(blob)
