#!/usr/bin/env python3
"""Writes content/scenes/SolarWargame.json, the war-game scene, from the design data.

The solar systems' records come from content/resources/DataAssets/SolarSystems.json (one arrival
point each, at the layout docs/content-design-data.md suggests), the home station's stock from the
captain table of DataAssets/GameDate0. Run it again after either file changes:

    scripts/make_wargame_scene.py
"""
import json
import pathlib
import re

from menu_content import menu_canvas

ROOT = pathlib.Path(__file__).resolve().parent.parent
RES = ROOT / "content" / "resources"
OUT = ROOT / "content" / "scenes" / "SolarWargame.json"

# Arrival points of systems 0..7 (scene units).
POINTS = [(0, 0, 0), (9000, 0, 3000), (15000, 0, -6000), (6000, 0, -14000),
          (-5000, 0, -11000), (-13000, 0, -2000), (-9000, 0, 9000), (2000, 0, 15000)]
# Where a system's star stands from its arrival point: far enough that a fleet at the point or in
# a pursuit nearby never enters it.
STAR_OFFSET = [1800, 400, 3200]
# The flagship leaves its arrival point by this much when the war mode starts, and holds at the
# patrol point: both more than 200 units from every point, so the arrival check leaves the first
# countdown running.
START_OFFSET = [0, 0, -900]
PATROL_POINT = [0, 0, -1000]

# Every layer but the hologram (11) and the shipyard's build preview (12).
FLIGHT_MASK = -6145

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
    c = design["stationCaptainDataArray"][0]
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


def managers(systems, design):
    weapons = [template(f"weapon/weapon ({i})") for i in range(76, 97)]
    fighters = [template(f"fighter/fighter ({k})") for k in range(1, 9)]
    fields = {
        "PreFabManeger": {
            "prefab_weaponList": weapons,
            "prefab_FighterList": fighters,
            "ShipDieEffect": template("effects/ShipDieEffect"),
            "fighterDieEffect": template("effects/FighterDieEffect"),
            "cameraCtrl": ref("CameraRig"),
        },
        "ShipManager": {"laststationID": 0},
        "SolarManager": {
            "_Solar_name": "无限战役",
            "solarOblist": [ref(f"Solar/Sun ({i + 1})") for i in range(len(systems))],
            "endOblist": [ref(f"Solar/SolarSolt ({i})") for i in range(len(systems))],
            "solarSatationDateX": ref("Station"),
        },
    }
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

def solar(systems):
    children = []
    for i, record in enumerate(systems):
        x, y, z = POINTS[i]
        children.append({
            "name": f"SolarSolt ({i})",
            "transform": {"localPosition": [x, y, z]},
            "components": [{"type": "SolarSolt", "fields": {"solarHell": record}}],
            "children": [{
                "name": "beacon",
                "transform": {"localScale": [6, 6, 6]},
                "components": [
                    {"type": "MeshFilter", "fields": {"sharedMesh": "Sphere"}},
                    {"type": "MeshRenderer", "fields": {"materials": ["wargame/Beacon"]}},
                ],
            }],
        })
    for i in range(len(systems)):
        children.append({
            "name": f"Sun ({i + 1})",
            "tag": "sun",
            "children": [{
                "name": "star",
                "transform": {"localPosition": STAR_OFFSET, "localScale": [500, 500, 500]},
                "components": [
                    {"type": "MeshFilter", "fields": {"sharedMesh": "Sphere"}},
                    {"type": "MeshRenderer", "fields": {"materials": ["wargame/Star"]}},
                ],
            },
                sun_billboard("glow", 2400, [1.0, 0.55, 0.2, 1.0]),
                sun_billboard("halo", 4800, [1.0, 0.45, 0.2, 0.2]),
            {
                "name": "light",
                "transform": {"localPosition": STAR_OFFSET},
                "components": [{"type": "Light", "fields": {"type": 1, "color": [1.0, 0.85, 0.6],
                                                             "intensity": 1.2, "range": 6000}}],
            }],
        })
    return {"name": "Solar", "children": children}


def station(design):
    part = lambda name, mesh, pos, scale, mat: {
        "name": name,
        "transform": {"localPosition": pos, "localScale": scale},
        "components": [
            {"type": "MeshFilter", "fields": {"sharedMesh": mesh}},
            {"type": "MeshRenderer", "fields": {"materials": [mat]}},
        ],
    }
    return {
        "name": "Station",
        "tag": "Stations",
        "active": False,
        "transform": {"localPosition": [120, -20, 0]},
        "components": [{"type": "CaptainDateX", "fields": station_captain(design)}],
        "children": [{
            "name": "body",
            "components": [{"type": "StationDateX", "fields": {
                "stationName": "联邦中心站",
                "stationCap_fighterID_List": [1, 2, 3, 4, 5, 6, 7, 8],
                "stationCap_fighterNum_List": [20, 20, 12, 10, 8, 6, 4, 2],
            }}],
            "children": [
                part("hub", "Cylinder", [0, 0, 0], [24, 30, 24], "wargame/StationHull"),
                part("ring", "Cylinder", [0, 0, 0], [70, 3, 70], "wargame/StationTrim"),
                part("spire", "Cone", [0, 36, 0], [10, 22, 10], "wargame/StationTrim"),
            ],
        }],
    }


def scene():
    systems = load(RES / "DataAssets" / "SolarSystems.json")["solarHell"]
    design = load(RES / "DataAssets" / "GameDate0.json")
    return {"objects": [
        managers(systems, design),
        {"name": "PoolManager", "components": [{"type": "PoolManager"}]},
        {
            "name": "CameraRig",
            "components": [{"type": "CameraCotrl", "fields": {"cameraCotrl_CamRig": ref("CameraRig/Main Camera")}}],
            "children": [{
                "name": "Main Camera",
                "tag": "MainCamera",
                "transform": {"localPosition": [0, 20, -60]},
                "components": [
                    {"type": "Camera", "fields": {"fieldOfView": 55, "nearClipPlane": 0.5, "farClipPlane": 30000,
                                                "cullingMask": FLIGHT_MASK}},
                    {"type": "CamRig", "fields": {"carmeraDistance": 70, "offset": [0, 6, 0], "y": 12}},
                ],
            }],
        },
        {
            "name": "Directional Light",
            "transform": {"localEulerAngles": [30, 200, 0]},
            "components": [{"type": "Light", "fields": {"type": 0, "color": [1.0, 0.95, 0.88], "intensity": 1.1}}],
        },
        {
            # A cool fill from the other side, so hulls away from the key light still read.
            "name": "Fill Light",
            "transform": {"localEulerAngles": [-20, 20, 0]},
            "components": [{"type": "Light", "fields": {"type": 0, "color": [0.55, 0.65, 0.9], "intensity": 0.6}}],
        },
        solar(systems),
        station(design),
        {"name": "WarPatrolPoint", "transform": {"localPosition": PATROL_POINT}},
        {
            "name": "GameTypeWarManager",
            "components": [{"type": "GameTypeWarManager", "fields": {
                "gametypeEndT": ref("WarPatrolPoint"), "startOffset": START_OFFSET}}],
        },
        {"instance": "schedule/WorldEventSchedule", "name": "WorldEventSchedule"},
        {
            "name": "WargameHeadless",
            "components": [{"type": "WargameReporter"},
                           {"type": "WargameAutopilot", "fields": {"patrolPoint": ref("WarPatrolPoint")}}],
        },
        # Escape opens this menu; the game ends from the title screen or by closing the window.
        menu_canvas(),
    ]}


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


def main():
    header = ("// The war-game scene: written by scripts/make_wargame_scene.py from the design data; edit the\n"
              "// script, not this file.\n")
    OUT.write_text(header + dump(scene()) + "\n", encoding="utf-8")
    print(f"wrote {OUT.relative_to(ROOT)}")


if __name__ == "__main__":
    main()
