"""The star map's parts of the campaign scene: the map plane template the registry hands out
(PreFabManeger.min3dMapPlanePrefab). The map itself is built while playing from the suns."""


def add_star_map(objects):
    registry = next(o for o in objects if o.get("name") == "Singleton")
    prefabs = next(c for c in registry["children"] if c.get("name") == "PreFabManeger")
    fields = prefabs["components"][0].setdefault("fields", {})
    fields["min3dMapPlanePrefab"] = {"template": "others/min3dMapPlane"}
