"""The shipyard's part of the campaign scene: the see-through material a ship under construction is
shown in, on the registry's PreFabManeger. Called by scripts/make_solar01_scene.py's scene()."""


def add_shipyard(objects):
    registry = next(o for o in objects if o.get("name") == "Singleton")
    holder = next(c for c in registry["children"] if c.get("name") == "PreFabManeger")
    prefabs = next(c for c in holder["components"] if c["type"] == "PreFabManeger")
    prefabs.setdefault("fields", {})["mapMat"] = "MapOb"
