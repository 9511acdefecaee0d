"""Drawing one icon by name, the whole set, the check against the committed files, the contact sheet."""

import argparse
import fnmatch
import multiprocessing
import os
import re

from .raster import Canvas, N, png_bytes, png_pixels
from .camps import draw_camp
from .captains import draw_captain
from .ships import draw_ship, ship_camp
from .weapons import draw_weapon
from .goods import draw_goods
from .blueprints import draw_blueprint
from .generic import draw_generic
from .data import Data


def render(name, data):
    cv = Canvas()
    m = re.match(r'^Icons/(\w+) \((\d+)\)$', name)
    kind, num = (m.group(1), int(m.group(2))) if m else ('', -1)
    if kind == 'camp' and num in data.camps:
        draw_camp(cv, num, data.camps[num])
    elif kind == 'captain' and num in data.captains:
        draw_captain(cv, num, data.captains[num])
    elif kind == 'ship' and num in data.ships:
        s = data.ships[num]
        draw_ship(cv, num, s, ship_camp(s, data.design_camps))
    elif kind == 'fighter' and num in data.fighters:
        draw_ship(cv, num, data.fighters[num], 0, drone=True)
    elif kind == 'weapon':
        draw_weapon(cv, num, data.items.get(num, {'item_en_name': '', 'item_star': 1}))
    elif kind == 'item':
        draw_goods(cv, num, data.items.get(num, {'item_en_name': '', 'item_price': 0}))
    elif kind == 'blueprint' and num in data.ships:
        s = data.ships[num]
        draw_blueprint(cv, num, s, ship_camp(s, data.design_camps))
    else:
        draw_generic(cv, name)
    return cv.rgba_bytes()


def contact_sheet(images, path, cols=16):
    names = sorted(images)
    rows = (len(names) + cols - 1) // cols
    W, H = cols * N, rows * N
    buf = bytearray(W * H * 4)
    for i, nm in enumerate(names):
        ox, oy = (i % cols) * N, (i // cols) * N
        img = images[nm]
        for y in range(N):
            for x in range(N):
                s = (y * N + x) * 4
                a = img[s + 3] / 255.0
                bg = 40 if ((x // 8 + y // 8) % 2) else 56
                d = ((oy + y) * W + ox + x) * 4
                for k in range(3):
                    buf[d + k] = int(img[s + k] * a + bg * (1 - a) + 0.5)
                buf[d + 3] = 255
    with open(path, 'wb') as f:
        f.write(png_bytes(bytes(buf), W, H))



_data = None


def _draw(name):
    rgba = render(name, _data)
    return name, rgba, png_bytes(rgba)


def _start(data):
    global _data
    _data = data


def draw_all(names, data, jobs):
    """{name: (rgba, png)} for every name, drawn on `jobs` processes; the same whatever the number."""
    if jobs <= 1 or len(names) < 2:
        _start(data)
        return {n: (rgba, blob) for n, rgba, blob in map(_draw, names)}
    with multiprocessing.get_context('fork').Pool(jobs, _start, (data,)) as pool:
        return {n: (rgba, blob) for n, rgba, blob in pool.imap_unordered(_draw, names, chunksize=4)}


def check(names, data, out_root, jobs):
    """Draws every icon and compares it with the committed file (pixels, not zlib's bytes, so a
    different zlib does not count), and lists files nobody refers to. 1 if anything differs."""
    drawn = draw_all(names, data, jobs)
    faults = []
    for n in names:
        path = os.path.join(out_root, n + '.png')
        if not os.path.isfile(path):
            faults.append('missing: ' + n)
            continue
        with open(path, 'rb') as f:
            committed = png_pixels(f.read())
        if committed is None or committed != png_pixels(drawn[n][1]):
            faults.append('differs: ' + n)
    icon_dir = os.path.join(out_root, 'Icons')
    keep = {os.path.basename(n) + '.png' for n in names}
    if os.path.isdir(icon_dir):
        faults += ['stale: ' + fn for fn in sorted(os.listdir(icon_dir)) if fn.endswith('.png') and fn not in keep]
    for line in faults:
        print(line)
    print('%d icons referenced, %d faults%s' % (len(names), len(faults),
                                                '; run scripts/gen_icons and commit the PNGs' if faults else ''))
    return 1 if faults else 0


def main(description):
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    ap = argparse.ArgumentParser(description=description, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('--content', default=os.path.join(root, 'content'), help='content folder')
    ap.add_argument('--out', default=None, help='output folder (default <content>/resources)')
    ap.add_argument('--only', default=None, help='glob on the name after "Icons/", e.g. "ship (1*"')
    ap.add_argument('--check', action='store_true', help='compare the committed icons with what would be drawn; write nothing')
    ap.add_argument('--sheet', default=None, help='also write a contact sheet PNG of what was generated')
    ap.add_argument('--jobs', type=int, default=min(4, os.cpu_count() or 1), help='processes that draw (default 4)')
    args = ap.parse_args()

    data = Data(args.content)
    out_root = args.out or os.path.join(args.content, 'resources')
    names = sorted(data.names)
    if args.check:
        return check(names, data, out_root, args.jobs)
    if args.only:
        names = [n for n in names if fnmatch.fnmatch(n[len('Icons/'):], args.only)]
    drawn = draw_all(names, data, args.jobs)
    total = 0
    for n in names:
        path = os.path.join(out_root, n + '.png')
        os.makedirs(os.path.dirname(path), exist_ok=True)
        blob = drawn[n][1]
        total += len(blob)
        with open(path, 'wb') as f:
            f.write(blob)
    if not args.only:
        # drop PNGs nobody refers to any more
        icon_dir = os.path.join(out_root, 'Icons')
        keep = {os.path.basename(n) + '.png' for n in names}
        for fn in sorted(os.listdir(icon_dir)):
            if fn.endswith('.png') and fn not in keep:
                os.remove(os.path.join(icon_dir, fn))
                print('removed stale ' + fn)
    if args.sheet:
        contact_sheet({n: drawn[n][0] for n in names}, args.sheet)
    print('%d icons written to %s (%.1f KB)' % (len(names), os.path.join(out_root, 'Icons'), total / 1024.0))
    return 0
