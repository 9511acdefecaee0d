"""The icon generator behind scripts/gen_icons: raster (shapes, coverage, PNG), palette (faction
colours, tiles and badges), one module per icon family (camps, captains, ships, weapons, goods,
blueprints, generic), data (the design data) and cli (render by name, the whole set, the check).

The drawing API other picture scripts use (import gen_icons_lib as g; g.Canvas, g.poly, g.badge,
g.hull_outline, g.Data, ...). The rasteriser reads its picture size, raster.N, at call time, so a
script drawing at another size sets g.raster.N."""
from . import raster  # noqa: F401
from .raster import *  # noqa: F401,F403
from .palette import *  # noqa: F401,F403
from .ships import *  # noqa: F401,F403
from .data import *  # noqa: F401,F403
