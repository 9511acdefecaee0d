"""The object markers' part of a game scene: PreFabManeger's attack sign template (written by
scripts/game_ui_markers.py). Both game scenes call add_markers(objects) near the end of scene()."""


def add_markers(objects):
    registry = next(o for o in objects if o.get("name") == "Singleton")
    holder = next(c for c in registry["children"] if c.get("name") == "PreFabManeger")
    holder["components"][0].setdefault("fields", {})["playerAttackImgPrefab"] = {"template": "UI/playerAttackImg"}
