"""The first flight's guided steps in "Solar01": two trigger spheres ahead of and above the station,
and a training target (a pursuer's captain and ship, switched off until the second sphere). The
talk panel is in the interface (scripts/game_ui_tutorial.py). Called by make_solar01_scene.py."""
from scene_common import captain_fields, ref

ROOT = "Jiaocheng"
SPHERE_RADIUS = 40
# Offsets from the station: straight ahead, then ahead and up; the target beyond the second.
SPHERES = [("Sphere", (0, 0, 450), True), ("Sphere (1)", (0, 140, 900), False)]
TARGET_AT = (0, 140, 1300)
TARGET_CAPTAIN = 10  # the pursuers' captain of the design data
TARGET_NAME = "训练目标"


def sphere(name, pos, active):
    return {"name": name, "active": active, "transform": {"localPosition": list(pos)},
            "components": [
                {"type": "SphereCollider", "fields": {"radius": SPHERE_RADIUS, "isTrigger": True}},
                {"type": "JiaochengOb", "fields": {"jiaochengS": ref(ROOT)}}],
            "children": [{"name": "look", "transform": {"localScale": [SPHERE_RADIUS * 2] * 3}, "components": [
                {"type": "MeshFilter", "fields": {"sharedMesh": "Sphere"}},
                {"type": "MeshRenderer", "fields": {"materials": ["solar/TutorialSphere"]}}]}]}


def target(design):
    captain = next(c for c in design["CaptainDataArray"] if c["captainM_Id"] == TARGET_CAPTAIN)
    fields = captain_fields(captain)
    fields.update({"captainDateX_name": TARGET_NAME, "captainDateX_shipDatx": ref(f"{ROOT}/target/ship")})
    return {"name": "target", "active": False, "transform": {"localPosition": list(TARGET_AT)},
            "components": [{"type": "CaptainDateX", "fields": fields}],
            "children": [{"instance": f"ship/ship ({captain['captianM_shipId']})", "name": "ship",
                          "overrides": {"ShipDateX": {"ShipDateX_captainer": ref(f"{ROOT}/target")}}}]}


def add_tutorial(objects, design):
    """Adds the steps beside the station and names their root in the SystemManager."""
    station = next(o for o in objects if o.get("tag") == "Stations")
    at = station.get("transform", {}).get("localPosition", [0, 0, 0])
    objects.append({"name": ROOT, "transform": {"localPosition": list(at)},
                    "components": [{"type": "Jiaocheng", "fields": {
                        "moveOb0": ref(f"{ROOT}/Sphere"), "moveOb1": ref(f"{ROOT}/Sphere (1)"),
                        "moveFighterShip0": ref(f"{ROOT}/target")}}],
                    "children": [sphere(*s) for s in SPHERES] + [target(design)]})
    registry = next(o for o in objects if o["name"] == "Singleton")
    system = next(c for c in registry["children"] if c["name"] == "SystemManager")
    system["components"][0].setdefault("fields", {})["jiaochengOB"] = ref(ROOT)
