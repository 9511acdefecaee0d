"""The station boards of "Solar01": each station offers two bounties and a transport. Their targets
fly in other systems: the bounty targets under hostile captains, the transport target a friendly
freighter that the flagship has to reach. Called by make_solar01_scene.py after the stations."""
from scene_common import POINTS, captain_fields, ref

ROOT = "MissionTargets"
# (captain id of the design data, system, offset from its arrival point)
TARGETS = [(131, 1, (900, 40, 700)), (102, 2, (-800, -60, 900)), (132, 1, (-700, 0, -600))]
# (target index, kind, description, prize, end month)
MISSIONS = [(0, "赏金", "袭击我方运输船队，击毁其座舰即可领取赏金", 8000, 6.5),
            (1, "赏金", "在边境星域劫掠商船，军方悬赏击毁", 15000, 9.2),
            (2, "运输", "", 5000, 12)]


def target(design, index, captain_id, system, offset):
    captain = next(c for c in design["CaptainDataArray"] if c["captainM_Id"] == captain_id)
    name = f"target ({index})"
    fields = captain_fields(captain)
    fields["captainDateX_sprite"] = captain.get("captainM_sprite")
    fields["captainDateX_shipDatx"] = ref(f"{ROOT}/{name}/ship")
    at = [p + o for p, o in zip(POINTS[system], offset)]
    return {"name": name, "transform": {"localPosition": at},
            "components": [{"type": "CaptainDateX", "fields": fields}],
            "children": [{"instance": f"ship/ship ({captain['captianM_shipId']})", "name": "ship",
                          "overrides": {"ShipDateX": {"ShipDateX_captainer": ref(f"{ROOT}/{name}")}}}]}


def mission(station_path, k, index, kind, desc, prize, month, icon):
    return {"name": f"Mission ({k})", "components": [{"type": "MissionDateX", "fields": {
        "startCaptain": ref(station_path), "missionTargetOb": ref(f"{ROOT}/target ({index})/ship"),
        "missionTargetIcon": icon, "missionType": kind, "missionDesc": desc,
        "misssionPrizeMoney": prize, "isMissionOver": "未完成", "misssionOverTimer": month}}]}


def add_missions(objects, design):
    """Adds the targets, a board to every station, and the targets to the world's lists."""
    targets = [target(design, i, *t) for i, t in enumerate(TARGETS)]
    objects.append({"name": ROOT, "children": targets})
    icons = [t["components"][0]["fields"]["captainDateX_sprite"] for t in targets]
    for station in (o for o in objects if o.get("tag") == "Stations"):
        path = station["name"]
        board = [mission(path, k, *m, icons[m[0]]) for k, m in enumerate(MISSIONS)]
        station.setdefault("children", []).extend(board)
        station["components"].append({"type": "StationMission", "fields": {
            "StationMissiondatList": [ref(f"{path}/Mission ({k})") for k in range(len(board))]}})
    registry = next(o for o in objects if o["name"] == "Singleton")
    system = next(c for c in registry["children"] if c["name"] == "SystemManager")["components"][0]["fields"]
    for i in range(len(targets)):
        system.setdefault("_Basic_CaptainDateXArray", []).append(ref(f"{ROOT}/target ({i})"))
        system.setdefault("_Basic_shipDateXArray", []).append(ref(f"{ROOT}/target ({i})/ship"))
