"""The campaign's fixed enemies, added to the "Solar01" scene by make_solar01_scene.py: the hostile
stations, each an armed station body under a rebel captain with its raiders' captain id, and the
bosses, each a mothership under its own captain. The systems and designs are those the design data
names for them (docs/content-design-data.md, section 4)."""
from scene_common import POINTS, camp, captain_fields, ref

# (system, station design, raiders' captain id, offset from the system's arrival point). Far from
# the arrival point (the friendly station shows within 200 of it, the fight starts within 700 of the
# hostile one) and from the system's star and planets.
HOSTILE_STATIONS = [
    (1, 64, 200, (-2600, 0, -1800)),
    (3, 65, 202, (-2600, 0, -1800)),
    (6, 66, 204, (-2600, 0, -1800)),
]
# (system, boss design, offset from the arrival point).
BOSSES = [
    (4, 57, (-2200, 40, 2600)),
    (7, 58, (-2200, 40, 2600)),
]


def _design(design, ship_id):
    for ship in design["shiptDataArray"]:
        if ship["ShipM_ShipID"] == ship_id:
            return ship
    raise SystemExit(f"solar01_encounters: no ship design {ship_id}")


def _rebel_captain(design, system, ship_id):
    """The system's rebel AI node (camp 4) as the captain of a fixed enemy flying `ship_id`."""
    fields = captain_fields(design["_AIshiptDataArray"][system])
    fields["captainDateX_shipId"] = ship_id
    return fields


def _at(system, offset):
    return [p + o for p, o in zip(POINTS[system], offset)]


def hostile_station(design, system, ship_id, raider_captain, offset):
    raiders = [c for c in design["tempCaptainDataArray"] if c["captainM_Id"] == raider_captain]
    if not raiders:
        raise SystemExit(f"solar01_encounters: no raider captain {raider_captain} in tempCaptainDataArray")
    _design(design, raiders[0]["captianM_shipId"])
    body = _design(design, ship_id)
    name = f"HostileStation ({system})"
    captain = _rebel_captain(design, system, ship_id)
    captain["captainDateX_shipDatx"] = ref(f"{name}/body")
    return {
        "name": name,
        "transform": {"localPosition": _at(system, offset)},
        "components": [
            {"type": "CaptainDateX", "fields": captain},
            camp(design, captain["captainDateX_CampId"]),
            {"type": "StationEnemyBasic", "fields": {
                "stationEnemyCaptainID": raider_captain,
                "dengousString": body["ShipM_name"],
                "enemyBasicSp": f"Icons/ship ({ship_id})",
            }},
        ],
        "children": [{
            "instance": f"ship/ship ({ship_id})",
            "name": "body",
            "overrides": {"ShipDateX": {"ShipDateX_captainer": ref(name)}},
        }],
    }


def boss(design, system, ship_id, offset):
    _design(design, ship_id)
    name = f"Boss ({system})"
    captain = _rebel_captain(design, system, ship_id)
    captain["captainDateX_shipDatx"] = ref(f"{name}/boss")
    return {
        "name": name,
        "transform": {"localPosition": _at(system, offset)},
        "components": [{"type": "CaptainDateX", "fields": captain}],
        "children": [{
            "instance": f"ship/ship ({ship_id})",
            "name": "boss",
            "components": [{"type": "BossColtr", "fields": {
                "bossShipdate": ref(f"{name}/boss"),
                "boosEquip": ref(f"{name}/boss"),
            }}],
            "overrides": {"ShipDateX": {"ShipDateX_captainer": ref(name)}},
        }],
    }


def add_encounters(objects, systems, design):
    """Appends the hostile stations and bosses to the scene's object list."""
    count = len(systems)
    for system, ship_id, raider_captain, offset in HOSTILE_STATIONS:
        if system < count:
            objects.append(hostile_station(design, system, ship_id, raider_captain, offset))
    for system, ship_id, offset in BOSSES:
        if system < count:
            objects.append(boss(design, system, ship_id, offset))
