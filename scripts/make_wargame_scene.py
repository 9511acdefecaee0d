#!/usr/bin/env python3
"""Writes content/scenes/SolarWargame.json, the war-game scene, from the design data.

The solar systems' records come from content/resources/DataAssets/SolarSystems.json (one arrival
point each, at the layout docs/content-design-data.md suggests), the home station's stock from the
captain table of DataAssets/GameDate0. Run it again after either file changes:

    scripts/make_wargame_scene.py           write the scene
    scripts/make_wargame_scene.py --check   exit 1 if the committed scene is not what it would write
"""
from menu_content import game_ui, menu_canvas
from solar01_battle import add_battle_panel
from solar01_markers import add_markers
from scene_common import (CAMERA_OFFSET, FLIGHT_MASK, ROOT, design_data, ref, registry, solar, station,
                          systems_data, template, write)

OUT = ROOT / "content" / "scenes" / "SolarWargame.json"

# The flagship leaves its arrival point by this much when the war mode starts, and holds at the
# patrol point: both more than 200 units from every point, so the arrival check leaves the first
# countdown running.
START_OFFSET = [0, 0, -900]
PATROL_POINT = [0, 0, -1000]


def managers(systems):
    weapons = [template(f"weapon/weapon ({i})") for i in range(76, 97)]
    fighters = [template(f"fighter/fighter ({k})") for k in range(1, 9)]
    fields = {
        "PreFabManeger": {
            "prefab_weaponList": weapons,
            "prefab_FighterList": fighters,
            "ShipDieEffect": template("effects/ShipDieEffect"),
            "fighterDieEffect": template("effects/FighterDieEffect"),
            "cameraCtrl": ref("CameraRig"),
            "shipPosUiPrefab": template("UI/ShipPosUI"),
            "playerTipsPrefab": template("UI/PlayerTips"),
        },
        "ShipManager": {"laststationID": 0},
        "UIManager": {"gameUI": ref("GameUI")},
        "SolarManager": {
            "_Solar_name": "无限战役",
            "solarOblist": [ref(f"Solar/Sun ({i + 1})") for i in range(len(systems))],
            "endOblist": [ref(f"Solar/SolarSolt ({i})") for i in range(len(systems))],
            "solarSatationDateX": ref("Station"),
        },
    }
    return registry(fields)


def scene():
    systems = systems_data()
    design = design_data()
    objects = [
        managers(systems),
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
                    {"type": "CamRig", "fields": {"carmeraDistance": 70, "offset": CAMERA_OFFSET, "y": 12}},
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
        game_ui(),
        {"instance": "UI/EditerUI", "name": "EditerUI", "overrides": {"EditerUI": {"gameuiOb": ref("GameUI")}}},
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
    ]
    add_battle_panel(objects)
    add_markers(objects)
    return {"objects": objects}


def main():
    write(OUT, scene(), "make_wargame_scene.py")


if __name__ == "__main__":
    main()
