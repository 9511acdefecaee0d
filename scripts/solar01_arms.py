"""The arms centre's part of the campaign scene: the template of the burst shown over an upgraded
weapon, on the registry's PreFabManeger. Called by scripts/make_solar01_scene.py's scene()."""
from scene_common import template


def add_arms(objects):
    registry = next(o for o in objects if o.get("name") == "Singleton")
    holder = next(c for c in registry["children"] if c.get("name") == "PreFabManeger")
    prefabs = next(c for c in holder["components"] if c["type"] == "PreFabManeger")
    prefabs.setdefault("fields", {})["upWeaponEffectPrefab"] = template("effects/UpWeaponEffect")
