"""The campaign's warp service: the tunnel template, a warp planet beside every system (tagged
"Tunnel", with its PlanetTunel), and a tunnel engine beside every station (tag "Stations") whose
destinations are the graveyards, hostile stations, proximity sites and warp planets that lie far
enough from every place the station can stand. `add(objects, systems)` amends the scene's objects;
make_solar01_scene.py calls it.

The warp-service screen writes a name line only for a planet and leaves it as the content has it for
the other kinds, so the scene names those rows through overrides of its UI/GameUI copy.
"""
import re

from game_ui_tunnel import row_name
from scene_common import POINTS, ref, template

# A station jump ends this far beside its destination, and no jump is shorter than MIN_JUMP.
END_OFFSET = (80, 20, 0)
MIN_JUMP = 3000
MARGIN = 200  # kept over MIN_JUMP, so a small move of a station does not break its list
ROWS = 8      # rows of the warp-service screen
# Where a station stands from its arrival point when the points move it.
STATION_OFFSET = (120, -20, 0)
# The engine, 180 units ahead of its station, inside the docking orbit.
ENGINE_OFFSET = (0, 0, 180)
# The warp planet of a system: where a jump arrives, from the arrival point; the body stands off it.
WARP_PLANET = (-2600, 250, 2900)
WARP_BODY = (-250, -40, 350)
WARP_NAMES = ["蔚蓝星", "赤岩星", "翠谷星", "银环星", "绯焰星", "金砂星", "青潮星", "紫晶星"]
MATERIALS = ["solar/PlanetBlue", "solar/PlanetRust"]
KINDS = ["Rubish", "StationEnemyBasic", "ZhanshiHome", "PlanetTunel"]
# The name line of a destination that is not a planet, before the name of its system.
KIND_NAMES = {"Rubish": "舰船墓地：", "StationEnemyBasic": "敌方空间站：", "ZhanshiHome": "遗迹："}


def _add(a, b):
    return tuple(x + y for x, y in zip(a, b))


def _dist(a, b):
    return sum((x - y) ** 2 for x, y in zip(a, b)) ** 0.5


def _walk(ob, origin=(0, 0, 0), path=""):
    """Every object of a tree with its path and world position (parents are not rotated or scaled)."""
    here = _add(origin, tuple(ob.get("transform", {}).get("localPosition", (0, 0, 0))))
    name = path + ob.get("name", "")
    yield ob, name, here
    for child in ob.get("children", []):
        yield from _walk(child, here, name + "/")


def _kind(ob):
    types = {c.get("type") for c in ob.get("components", [])}
    return next((k for k in KINDS if k in types), None)


def warp_planets(systems):
    children = []
    for i, _ in enumerate(systems):
        children.append({
            "name": f"WarpPlanet ({i})",
            "tag": "Tunnel",
            "transform": {"localPosition": list(_add(POINTS[i], WARP_PLANET))},
            "components": [{"type": "PlanetTunel", "fields": {
                "planetTunelSprite": f"UI/tunnel/planet ({i})", "planetTunelENName": WARP_NAMES[i % len(WARP_NAMES)]}}],
            "children": [{
                "name": "body",
                "transform": {"localPosition": list(WARP_BODY), "localScale": [160, 160, 160]},
                "components": [{"type": "MeshFilter", "fields": {"sharedMesh": "Sphere"}},
                               {"type": "MeshRenderer", "fields": {"materials": [MATERIALS[i % 2]]}}],
            }],
        })
    return {"name": "WarpPlanets", "children": children}


def _engine(destinations):
    return {
        "name": "TunnelEngine",
        "transform": {"localPosition": list(ENGINE_OFFSET)},
        "components": [{"type": "TunnelEngineCtrl", "fields": {"canMoveObList": [ref(p) for p in destinations]}}],
        "children": [{
            "name": "ring",
            "transform": {"localEulerAngles": [90, 0, 0], "localScale": [24, 1.5, 24]},
            "components": [{"type": "MeshFilter", "fields": {"sharedMesh": "Cylinder"}},
                           {"type": "MeshRenderer", "fields": {"materials": ["wargame/StationTrim"]}}],
        }],
    }


def _roaming(objects):
    """The station the arrival points move about, by its path, if any."""
    for ob in objects:
        for node, _, _ in _walk(ob):
            for c in node.get("components", []):
                if c.get("type") == "SolarManager":
                    return c.get("fields", {}).get("solarSatationDateX", {}).get("ref")
    return None


def add(objects, systems):
    for ob in objects:
        for node, _, _ in _walk(ob):
            for c in node.get("components", []):
                if c.get("type") == "PreFabManeger":
                    c.setdefault("fields", {})["tunnelPrefab"] = template("effects/Tunnel")
    objects.append(warp_planets(systems))
    found = [(path, pos, _kind(node)) for ob in objects for node, path, pos in _walk(ob) if _kind(node)]
    roaming = _roaming(objects)
    lists = []
    for ob in objects:
        for station, path, pos in list(_walk(ob)):
            if station.get("tag") != "Stations":
                continue
            contrl = next((c for c in station.get("components", []) if c.get("type") == "StationContrl"), None)
            if contrl is None:
                continue
            places = [_add(pos, ENGINE_OFFSET)]
            if path == roaming:
                places += [_add(_add(p, STATION_OFFSET), ENGINE_OFFSET) for p in POINTS[:len(systems)]]
            far = [(k, _dist(places[0], _add(p, END_OFFSET)), d) for d, p, k in found
                   if min(_dist(at, _add(p, END_OFFSET)) for at in places) >= MIN_JUMP + MARGIN]
            # One of each kind first, nearest first, then the rest by distance.
            far.sort(key=lambda f: (f[1]))
            picked = []
            for kind in KINDS:
                picked += [f for f in far if f[0] == kind][:1]
            picked += [f for f in far if f not in picked]
            station.setdefault("children", []).append(_engine([d for _, _, d in picked[:ROWS]]))
            contrl.setdefault("fields", {})["station_TunnelEngineCtrl"] = ref(path + "/TunnelEngine")
            lists.append([(kind, dest) for kind, _, dest in picked[:ROWS]])
    _name_rows(objects, systems, lists)


def _name_rows(objects, systems, lists):
    """Names, in the scene's copy of UI/GameUI, the rows whose destination is no planet. The rows are
    shared by every station's engine, so such a row must offer the same destination at each."""
    names = {}
    for offers in lists:
        for i, (kind, dest) in enumerate(offers):
            if kind == "PlanetTunel":
                name = None
            else:
                system = int(re.search(r"\((\d+)\)$", dest).group(1))
                name = KIND_NAMES[kind] + systems[system]["solarCNname"]
            if names.setdefault(i, name) != name:
                raise SystemExit(f"solar01_tunnels: warp row {i} offers {names[i]!r} at one station and {name!r} "
                                 "at another; its name line cannot show both")
    ui = next(o for o in objects if o.get("instance") == "UI/GameUI")
    overrides = ui.setdefault("overrides", {})
    for i, name in sorted(names.items()):
        if name:
            overrides[f"{row_name(i)}:Text"] = {"text": name}
