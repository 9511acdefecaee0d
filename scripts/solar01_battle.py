"""The battle control panel's part of a game scene: PreFabManeger's thumbnail camera templates and
the attacker's slot template. Both game scenes call add_battle_panel(objects) near the end of
scene(). The counts are shared with the panel's templates (scripts/game_ui_battle.py)."""

OWN_SLOTS = 5         # one per formation point
ENEMY_THUMBNAILS = 6  # attackers from the seventh on get none


def prefab_fields():
    """PreFabManeger's fields for the panel."""
    template = lambda path: {"template": path}
    return {"warCameraList": [template(f"UI/warCamera ({i})") for i in range(OWN_SLOTS)],
            "warEnmeyCameraList": [template(f"UI/warEnemyCamera ({i})") for i in range(ENEMY_THUMBNAILS)],
            "playerEnemyShipinfoPrefab": template("UI/playerEnemyShipinfo")}


def add_battle_panel(objects):
    registry = next(o for o in objects if o.get("name") == "Singleton")
    holder = next(c for c in registry["children"] if c.get("name") == "PreFabManeger")
    component = holder["components"][0]
    component.setdefault("fields", {}).update(prefab_fields())
