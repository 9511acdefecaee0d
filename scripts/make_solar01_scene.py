#!/usr/bin/env python3
"""Writes content/scenes/Solar01.json, the campaign scene, from the design data.

The same eight systems as the war game (arrival points, suns), each sun with its burning trigger and
two planets; the one station with its docking orbit; the in-game interface; and the player's own
captain (captain 0 of the design data) with the flagship of its ship design, already in the player's
lists, the camera rig on it and the audio listener aboard, since start-up makes no fleet for a
campaign. Run it again after changing it or the design data:

    scripts/make_solar01_scene.py

Other scenes' parts can be added to `scene()`; the objects are plain dictionaries.
"""
import json

import solar01_tunnels

from menu_content import game_ui, menu_canvas
from solar01_arms import add_arms
from solar01_effects import add_station_lines, add_sun_halos
from solar01_battle import add_battle_panel
from solar01_markers import add_markers
from solar01_shipyard import add_shipyard
from solar01_missions import add_missions
from solar01_tutorial import add_tutorial
from solar01_debris import add_debris
from solar01_encounters import add_encounters
from solar01_map import add_star_map
from scene_common import (CAMERA_OFFSET, FLIGHT_MASK, ROOT, STAR_OFFSET, captain_fields, design_data, ref,
                          registry, solar, station, systems_data, template, write)

OUT = ROOT / "content" / "scenes" / "Solar01.json"

# A sun burns ships within this many units of its star: far short of its arrival point.
SUN_BURN_RADIUS = 700
# Planets of every system: (offset from the arrival point, scale, material).
PLANETS = [((-1500, -60, 900), 90, "solar/PlanetBlue"), ((2300, 120, -1800), 140, "solar/PlanetRust")]
PLAYER_CAPTAIN = 0  # entry of the captain table that is the player
STATION_NAME = "联邦中心站"


def layer_mask(*names):
    layers = json.loads((ROOT / "content" / "project.json").read_text(encoding="utf-8"))["layers"]
    index = {name: int(i) for i, name in layers.items()}
    return sum(1 << index[n] for n in names)


def player_design(design):
    captain = design["CaptainDataArray"][PLAYER_CAPTAIN]
    ship_id = captain["captianM_shipId"]
    for ship in design["shiptDataArray"]:
        if ship["ShipM_ShipID"] == ship_id:
            return captain, ship
    raise SystemExit(f"make_solar01_scene: captain {PLAYER_CAPTAIN} flies design {ship_id}, which no ship has")


def managers(systems, design):
    fields = {
        "PreFabManeger": {
            "prefab_weaponList": [template(f"weapon/weapon ({i})") for i in range(76, 97)],
            "prefab_FighterList": [template(f"fighter/fighter ({k})") for k in range(1, 9)],
            "ShipDieEffect": template("effects/ShipDieEffect"),
            "fighterDieEffect": template("effects/FighterDieEffect"),
            "cameraCtrl": ref("CameraRig"),
            "shipPosUiPrefab": template("UI/ShipPosUI"),
            "playerTipsPrefab": template("UI/PlayerTips"),
        },
        "PlayerManager": {
            "_PlayerShipList": [ref("canptan0/flagship")],
            "_PlayerCaptainList": [ref("canptan0")],
        },
        "ShipManager": {"laststationID": 0},
        "UIManager": {"gameUI": ref("GameUI")},
        "SystemManager": {
            "_Basic_basicStationDateXArray": [ref("Station/body")],
            "_Basic_CaptainDateXArray": [ref("canptan0"), ref("Station")],
            "_Basic_shipDateXArray": [ref("canptan0/flagship")],
        },
        "SolarManager": {
            "_Solar_name": "无限战役",
            "solarOblist": [ref(f"Solar/Sun ({i + 1})") for i in range(len(systems))],
            "endOblist": [ref(f"Solar/SolarSolt ({i})") for i in range(len(systems))],
            "solarSatationDateX": ref("Station"),
        },
    }
    return registry(fields)


def campaign_solar(systems):
    tree = solar(systems)
    for ob in tree["children"]:
        if not ob["name"].startswith("Sun ("):
            continue
        ob["children"].append({
            "name": "burn",
            "transform": {"localPosition": STAR_OFFSET},
            "components": [{"type": "SphereCollider", "fields": {"radius": SUN_BURN_RADIUS, "isTrigger": True}},
                           {"type": "SunDemage"}],
        })
    for i, _ in enumerate(systems):
        point = next(o for o in tree["children"] if o["name"] == f"SolarSolt ({i})")
        for k, (offset, scale, material) in enumerate(PLANETS):
            point["children"].append({
                "name": f"planet {k}",
                "transform": {"localPosition": list(offset), "localScale": [scale] * 3},
                "components": [
                    {"type": "MeshFilter", "fields": {"sharedMesh": "Sphere"}},
                    {"type": "MeshRenderer", "fields": {"materials": [material]}},
                    {"type": "PlanetDateX", "fields": {"planetDateX_Id": i * 10 + k,
                                                       "planetDateX_postion": list(offset)}},
                ],
            })
    return tree


def campaign_station(design):
    orbit = {"type": "StationContrl", "fields": {
        "targetLayers": layer_mask("Ship", "AttacckA", "AttacckB"),
        "stationBody": ref("Station/body"),
    }}
    body_record = {"type": "ShipDateX", "fields": {"ShipDateX_name": STATION_NAME, "ShipDateX_Type": 900}}
    tree = station(design, active=True, components=[orbit], body_components=[body_record])
    captain = tree["components"][0]["fields"]
    captain["captainDateX_shipDatx"] = ref("Station/body")
    captain["captainDateX_sprite"] = design["stationCaptainDataArray"][0].get("captainM_sprite")
    return tree


def player(design):
    captain, ship = player_design(design)
    fields = captain_fields(captain)
    fields["captainDateX_sprite"] = captain.get("captainM_sprite")
    fields["captainDateX_Exp"] = captain.get("captianM_EXP", 0)
    fields["captainDateX_belonePlayer"] = captain.get("captianM_belonePlayer", 1)
    fields["captainDateX_shipDatx"] = ref("canptan0/flagship")
    return {
        "name": "canptan0",
        "components": [{"type": "CaptainDateX", "fields": fields}],
        "children": [{
            "instance": f"ship/ship ({ship['ShipM_ShipID']})",
            "name": "flagship",
            "components": [{"type": "AudioListener"}],
            # Every ship template carries the player's controls off; a new campaign creates no
            # fleet, so the flagship the scene brings has them on.
            "overrides": {"ShipDateX": {"ShipDateX_captainer": ref("canptan0")},
                          "PlayerShipContrl": {"enabled": True}},
        }],
    }


def scene():
    systems = systems_data()
    design = design_data()
    objects = [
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
                    {"type": "CamRig", "fields": {"camRigTarget": ref("canptan0/flagship"), "carmeraDistance": 70,
                                                  "offset": CAMERA_OFFSET, "y": 12}},
                ],
            }],
        },
        {
            "name": "Directional Light",
            "transform": {"localEulerAngles": [30, 200, 0]},
            "components": [{"type": "Light", "fields": {"type": 0, "color": [1.0, 0.95, 0.88], "intensity": 1.1}}],
        },
        {
            "name": "Fill Light",
            "transform": {"localEulerAngles": [-20, 20, 0]},
            "components": [{"type": "Light", "fields": {"type": 0, "color": [0.55, 0.65, 0.9], "intensity": 0.6}}],
        },
        campaign_solar(systems),
        campaign_station(design),
        player(design),
        game_ui(),
        {"instance": "UI/EditerUI", "name": "EditerUI", "overrides": {"EditerUI": {"gameuiOb": ref("GameUI")}}},
        {"name": "GameTypeWarManager", "components": [{"type": "GameTypeWarManager"}]},
        {"instance": "schedule/WorldEventSchedule", "name": "WorldEventSchedule"},
        # Escape opens this menu; the game ends from the title screen or by closing the window.
        menu_canvas(),
    ]
    add_tutorial(objects, design)
    add_arms(objects)
    add_station_lines(objects)
    add_sun_halos(objects)
    add_encounters(objects, systems, design)
    add_battle_panel(objects)
    add_markers(objects)
    add_debris(objects, systems)  # before the tunnels: its sites are warp destinations
    solar01_tunnels.add(objects, systems)
    add_shipyard(objects)
    add_star_map(objects)
    add_missions(objects, design)
    return {"objects": objects}


def main():
    write(OUT, scene(), "make_solar01_scene.py")


if __name__ == "__main__":
    main()
