"""What the two game scenes' generators share: the design data, the solar systems and their
suns, the station and its faction, the manager registry and the JSON layout of the written file."""
import json
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
RES = ROOT / "content" / "resources"

# Arrival points of systems 0..7 (scene units).
POINTS = [(0, 0, 0), (9000, 0, 3000), (15000, 0, -6000), (6000, 0, -14000),
          (-5000, 0, -11000), (-13000, 0, -2000), (-9000, 0, 9000), (2000, 0, 15000)]
# Where a system's star stands from its arrival point: far enough that a fleet at the point or in
# a pursuit nearby never enters it.
STAR_OFFSET = [1800, 400, 3200]
# Every layer but the hologram (11) and the shipyard's build preview (12).
FLIGHT_MASK = -6145
# The main camera orbits this far above the flagship. Start-up levels the orbit with the ship, so the
# offset alone sets how low the ship sits in the view: at the station screens' distance of 15 a
# larger one puts the ship's stern under the HUD's bottom bar.
CAMERA_OFFSET = [0, 2, 0]

MANAGERS = ["PreFabManeger", "PlayerManager", "MouseManager", "CountryManager", "AudioManager",
            "SettingManager", "KeyControl", "TimeManager", "ShipManager", "UIManager", "SystemManager",
            "ShopManager", "StringManager", "MissionManager", "SolarManager"]


def load(path):
    text = path.read_text(encoding="utf-8")
    return json.loads(re.sub(r"^\s*//.*$", "", text, flags=re.M))


def ref(path):
    return {"ref": path}


def template(path):
    return {"template": path}


def station_captain(design):
    return captain_fields(design["stationCaptainDataArray"][0])


def camp(design, camp_id):
    """The CampDateX of a station of faction `camp_id`: the faction's six values from the design
    data's faction table."""
    for c in design["campDataArray"]:
        if c["camp_id"] == camp_id:
            return {"type": "CampDateX", "fields": {"campDateX_" + k[len("camp_"):]: v for k, v in c.items()}}
    raise SystemExit(f"scene_common: camp {camp_id} is not in the faction table")


def captain_fields(c):
    """A captain object's CaptainDateX fields from a captain of the design data."""
    return {
        "captainDateX_Id": c["captainM_Id"],
        "captainDateX_name": c["captainM_name"],
        "captainDateX_enname": c["captainM_enname"],
        "captainDateX_StoreId": c["captainM_StoreItemId"],
        "captainDateX_StoreItemNum": c["captainM_StoreItemNum"],
        "captainDateX_weaponOB": c["captainM_StoreweaponOB"],
        "captainDateX_StoreweaponNum": c["captainM_StoreweaponNum"],
        "captainDateX_shipId": c["captianM_shipId"],
        "captainDateX_shipLevel": c["captianM_shipLevel"],
        "captainDateX_money": c["captianM_money"],
        "captainDateX_CampId": c["captianM_CampId"],
        "captainDateX_playerLike": c["captianM_playerLike"],
    }


def registry(fields):
    """The registry object with its fifteen managers; `fields` by manager name."""
    children = []
    for name in MANAGERS:
        if name == "AudioManager":
            children.append({"instance": "managers/AudioManager", "name": "AudioManager"})
            continue
        comp = {"type": name}
        if name in fields:
            comp["fields"] = fields[name]
        children.append({"name": name, "components": [comp]})
    return {
        "name": "Singleton",
        "components": [{"type": "Singleton", "fields": {"childList": [ref(f"Singleton/{n}") for n in MANAGERS]}}],
        "children": children,
    }


def systems_data():
    return load(RES / "DataAssets" / "SolarSystems.json")["solarHell"]


def design_data():
    return load(RES / "DataAssets" / "GameDate0.json")


def sun_billboard(name, size, color):
    """A soft glow around a sun: one camera-facing particle that never dies."""
    return {
        "name": name,
        "transform": {"localPosition": STAR_OFFSET},
        "components": [{"type": "ParticleSystem", "fields": {
            "main": {"startLifetime": 100000, "startSpeed": 0, "startSize": size,
                     "startColor": color, "maxParticles": 1},
            "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 1}]},
            "shape": {"enabled": False},
        }}],
    }

def beacon():
    """The mark of an arrival point: a small faint dot in the hologram view only. A docked flagship
    sits on the point, so the flight and station cameras must not draw it over the ship."""
    return {
        "name": "beacon",
        "layer": "Hologram",
        "components": [{"type": "ParticleSystem", "fields": {
            "main": {"startLifetime": 100000, "startSpeed": 0, "startSize": 4,
                     "startColor": [0.4, 0.9, 1.0, 0.35], "maxParticles": 1},
            "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 1}]},
            "shape": {"enabled": False},
        }}],
    }


def solar(systems):
    children = []
    for i, record in enumerate(systems):
        x, y, z = POINTS[i]
        children.append({
            "name": f"SolarSolt ({i})",
            "transform": {"localPosition": [x, y, z]},
            "components": [{"type": "SolarSolt", "fields": {"solarHell": record}}],
            "children": [beacon()],
        })
    for i in range(len(systems)):
        children.append({
            "name": f"Sun ({i + 1})",
            "tag": "sun",
            # Sizes the glow and flares below by the sun's own scale.
            "components": [{"type": "Sun_Scale"}],
            "children": [{
                "name": "star",
                "transform": {"localPosition": STAR_OFFSET, "localScale": [500, 500, 500]},
                "components": [
                    {"type": "MeshFilter", "fields": {"sharedMesh": "Sphere"}},
                    {"type": "MeshRenderer", "fields": {"materials": ["wargame/Star"]}},
                ],
            },
                sun_billboard("Glow", 2400, [1.0, 0.55, 0.2, 1.0]),
                sun_billboard("Flares", 4800, [1.0, 0.45, 0.2, 0.2]),
                sun_billboard("Flares_big", 3600, [1.0, 0.7, 0.35, 0.1]),
            {
                "name": "light",
                "transform": {"localPosition": STAR_OFFSET},
                "components": [{"type": "Light", "fields": {"type": 1, "color": [1.0, 0.85, 0.6],
                                                             "intensity": 1.2, "range": 6000}},
                               {"type": "SunLight"}],
            }],
        })
    return {"name": "Solar", "children": children}


def station(design, active=False, components=(), body_components=()):
    """The one station; a campaign adds its docking orbit and the station's own ship record."""
    part = lambda name, mesh, pos, scale, mat: {
        "name": name,
        "transform": {"localPosition": pos, "localScale": scale},
        "components": [
            {"type": "MeshFilter", "fields": {"sharedMesh": mesh}},
            {"type": "MeshRenderer", "fields": {"materials": [mat]}},
        ],
    }
    captain = station_captain(design)
    return {
        "name": "Station",
        "tag": "Stations",
        "active": active,
        "transform": {"localPosition": [120, -20, 0]},
        "components": [{"type": "CaptainDateX", "fields": captain},
                       camp(design, captain["captainDateX_CampId"])] + list(components),
        "children": [{
            "name": "body",
            "components": [{"type": "StationDateX", "fields": {
                "stationName": "联邦中心站",
                "stationCap_fighterID_List": [1, 2, 3, 4, 5, 6, 7, 8],
                "stationCap_fighterNum_List": [20, 20, 12, 10, 8, 6, 4, 2],
            }}] + list(body_components),
            "children": [
                part("hub", "Cylinder", [0, 0, 0], [24, 30, 24], "wargame/StationHull"),
                part("ring", "Cylinder", [0, 0, 0], [70, 3, 70], "wargame/StationTrim"),
                part("spire", "Cone", [0, 36, 0], [10, 22, 10], "wargame/StationTrim"),
            ],
        }],
    }


def dump(value, indent=0):
    """JSON with every value that fits on a line of 110 characters kept on one line."""
    flat = json.dumps(value, ensure_ascii=False)
    if len(flat) + indent <= 110 or not isinstance(value, (list, dict)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, list):
        items = [pad + dump(v, indent + 2) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k, ensure_ascii=False) + ": " + dump(v, indent + 2) for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def emit(out, text):
    """Writes `text` to the file `out`. With --check on the command line it writes nothing: a file
    that is not `text` is named and the run exits 1, so a test can tell committed content that its
    script no longer writes (or a script changed without regenerating)."""
    if "--check" in sys.argv[1:]:
        if not out.exists() or out.read_text(encoding="utf-8") != text:
            print(f"{out.relative_to(ROOT)} is not what scripts/{pathlib.Path(sys.argv[0]).name} writes: "
                  "run it and commit the result")
            sys.exit(1)
        return
    out.write_text(text, encoding="utf-8")
    print(f"wrote {out.relative_to(ROOT)}")


def write(out, scene, script):
    header = (f"// Written by scripts/{script} from the design data; edit the script, not this\n"
              "// file.\n")
    emit(out, header + dump(scene) + "\n")
