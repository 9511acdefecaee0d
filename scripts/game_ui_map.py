"""The star map's system panel inside UI/GameUI (`PlayerUI/MapUI`, PlayerUI.mapUI): the system's
name, entry rank, enemy count, hull and shield levels, and the go button. It starts inactive; a press
on a sun of the map shows it. The holder covers the screen without catching the pointer, so presses
outside the box still reach the map; the box stands in the bottom-right corner, below the tips feed."""
from make_game_ui import TXT, image, rect, ref, stretch, text

PATH = "PlayerUI/MapUI"
BOX = f"{PATH}/Box"
YELLOW = [1, 0.922, 0.016, 1]


def _line(name, y, size, color=None):
    return {"name": name, "tag": TXT, "components": [
        rect((0.5, 1), pivot=(0.5, 1), pos=(0, y), size=(360, 40)),
        text("", size, color or [1, 1, 1, 1], "MiddleLeft" if size < 30 else "MiddleCenter")]}


def map_panel():
    fields = {
        "gotoSolarBtn": ref(f"{BOX}/Go", "Button"),
        "solarNameTxt": ref(f"{BOX}/Name", "Text"),
        "solarShipLvTxt": ref(f"{BOX}/Rank", "Text"),
        "solarShipNumTxt": ref(f"{BOX}/Enemies", "Text"),
        "solarShipHPLvTxt": ref(f"{BOX}/Hull", "Text"),
        "solarShipShieldLvxt": ref(f"{BOX}/Shield", "Text"),
    }
    return {"name": "MapUI", "active": False, "components": [stretch(), {"type": "MapUI", "fields": fields}],
            "children": [{"name": "Box", "components": [
                rect((1, 0), pivot=(1, 0), pos=(-24, 100), size=(400, 420)),
                image([0.04, 0.08, 0.14, 0.88], raycast=True)],
                "children": [
                    _line("Name", -24, 34, YELLOW),
                    _line("Rank", -96, 26),
                    _line("Enemies", -144, 26),
                    _line("Hull", -192, 26),
                    _line("Shield", -240, 26),
                    {"name": "Go", "components": [
                        rect((0.5, 0), pivot=(0.5, 0), pos=(0, 28), size=(300, 60)),
                        image([0.15, 0.4, 0.25, 0.95], raycast=True), {"type": "Button"}],
                     "children": [{"name": "Text", "tag": TXT, "components": [stretch(), text("前往星系", 28)]}]}]}]}
