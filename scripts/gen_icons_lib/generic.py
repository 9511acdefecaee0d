"""The star tile for any other "Icons/..." name, so a new reference never goes missing."""

from .raster import hash01, hsv, star
from .palette import tile


def draw_generic(cv, name):
    h = hash01('gen', name) * 360
    tile(cv, hsv(h, 0.4, 0.35), rim=hsv(h, 0.4, 0.8))
    cv.fill(star(64, 62, 14, 34, 5), hsv(h, 0.5, 0.95))
