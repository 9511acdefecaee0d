"""The campaign's debris places, added to the "Solar01" scene by make_solar01_scene.py: ship
graveyards (a field of wrecks shown when the flagship comes near), proximity sites, and the one
wreck spawner that puts a wreck ahead of the flagship on the clock's wreck broadcast."""
from scene_common import POINTS

# (system, offset from the system's arrival point): clear of the arrival point, the system's star,
# its planets and the hostile stations and bosses.
GRAVEYARDS = [(2, (2600, -40, -600)), (5, (2600, -40, -600))]
PROXIMITY_SITES = [(0, (1200, 30, -2600)), (3, (1200, 30, -2600))]
GRAVEYARD_PICTURE = "Icons/item (50)"  # 古代星舰碎片
SITE_PICTURE = "Icons/item (30)"       # 外星遗物


def _at(system, offset):
    return [p + o for p, o in zip(POINTS[system], offset)]


def graveyard(system, offset):
    return {"name": f"Graveyard ({system})", "transform": {"localPosition": _at(system, offset)},
            "components": [{"type": "Rubish", "fields": {"rubishSp": GRAVEYARD_PICTURE}}]}


def proximity_site(system, offset):
    return {"name": f"ProximitySite ({system})", "transform": {"localPosition": _at(system, offset)},
            "components": [{"type": "ZhanshiHome", "fields": {"ZhanshiHomeSp": SITE_PICTURE}}]}


def add_debris(objects, systems):
    """Appends the graveyards, the proximity sites and the wreck spawner to the scene's objects."""
    count = len(systems)
    objects += [graveyard(s, o) for s, o in GRAVEYARDS if s < count]
    objects += [proximity_site(s, o) for s, o in PROXIMITY_SITES if s < count]
    objects.append({"name": "RubishCreate", "components": [{"type": "RubishCreate"}]})
