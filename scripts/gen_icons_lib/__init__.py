"""The icon generator behind scripts/gen_icons: raster (shapes, coverage, PNG), palette (faction
colours, tiles and badges), one module per icon family (camps, captains, ships, weapons, goods,
blueprints, generic), data (the design data) and cli (render by name, the whole set, the check)."""
