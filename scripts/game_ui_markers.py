"""The object markers: the marker toggle, its label and the markers' parent inside UI/GameUI's
`PlayerUI`, the marker template UI/allobinfo and the attack sign UI/playerAttackImg
(PreFabManeger.playerAttackImgPrefab, set in the scenes by solar01_markers.py).

A marker is centred on the point its ship projects to: the sign there, the distance below it, and
in battle the hull bar with its value and the shield bar above it. The template stands off the
screen's bottom-left corner, where a marker that follows nothing stays, covering nothing. The
sign's picture is white, so the colour the code gives it (hostile, own, station) is the colour seen.
The attack sign lies over the sign and takes no clicks, so the marker under it stays clickable.

make_game_ui.py adds `fields()` to the PlayerUI component, `children()` to its children and writes
`templates()` beside UI/GameUI."""
from make_game_ui import MIN_FONT, TXT, WHITE, image, rect, ref, stretch, text
from game_ui_battle import HULL, SHIELD, bar

SIGN = 40          # the sign's size in reference pixels
BAR_WIDTH = 90
LABEL = [0.55, 1, 0.55, 1]


def fields():
    return {
        "lookShipDistanceBtn": ref("PlayerUI/MarkerToggle", "Toggle"),
        "lookShipDistanceTxt": ref("PlayerUI/MarkerLabel"),
        "distanceFather": ref("PlayerUI/Markers"),
    }


def children():
    return [
        # First of the three, so that the toggle and the label draw over the markers.
        {"name": "Markers", "components": [stretch()]},
        {"name": "MarkerToggle", "components": [
            rect((0, 1), pivot=(0, 1), pos=(376, -24), size=(120, 48)), image([0.15, 0.45, 0.3, 0.85], raycast=True),
            {"type": "Toggle", "fields": {"isOn": False, "graphic": ref("PlayerUI/MarkerToggle/Check", "Image")}}],
         "children": [
             {"name": "Check", "components": [rect((0.5, 0), pivot=(0.5, 0), size=(120, 6)),
                                              image([1, 0.922, 0.016, 1])]},
             {"name": "Text", "tag": TXT, "components": [stretch(), text("标记", 24)]}]},
        {"name": "MarkerLabel", "active": False, "tag": TXT, "components": [
            rect((0.5, 1), pivot=(0.5, 1), pos=(0, -72), size=(400, 40)), text("舰船标记", 26, LABEL)]},
    ]


def marker():
    """UI/allobinfo: one marker. Bars start hidden: the HUD shows them in battle."""
    hull = bar("", "Hull", 0, HULL, rect(pos=(0, 38), size=(BAR_WIDTH, 8)))
    hull["active"] = False
    hull["children"].append({"name": "Value", "tag": TXT, "components": [
        rect((0.5, 1), pivot=(0.5, 0), pos=(0, 2), size=(160, 28)), text("", MIN_FONT, [1, 0.85, 0.8, 1])]})
    shield = bar("", "Shield", 0, SHIELD, rect(pos=(0, 28), size=(BAR_WIDTH, 6)))
    shield["active"] = False
    return {
        "name": "allobinfo",
        "components": [
            # Off the screen until it follows something: the one that follows nothing stays there.
            rect((0, 0), pivot=(0.5, 0.5), pos=(-4 * SIGN, -4 * SIGN), size=(SIGN, SIGN)),
            {"type": "AllobinfoUI", "fields": {
                "allobinfoUIBtn": ref("Sign", "Button"),
                "buttonImag": ref("Sign", "Image"),
                "toPlayerShipDistanceTxt": ref("Distance", "Text"),
                "Hpslider": ref("Hull", "Slider"),
                "enegyslider": ref("Shield", "Slider"),
                "shipHptext": ref("Hull/Value", "Text"),
                "misTipsimg": ref("Tips"),
                "iswarAllobinfoUI": False}},
        ],
        "children": [
            {"name": "Sign", "components": [rect(size=(SIGN, SIGN)), image(WHITE, "UI/markerSign", raycast=True),
                                            {"type": "Button"}]},
            {"name": "Distance", "tag": TXT, "components": [
                rect(pos=(0, -SIGN / 2 - 16), size=(160, 28)), text("", MIN_FONT, [0.85, 0.92, 1, 1])]},
            hull,
            shield,
            {"name": "Tips", "active": False, "components": [rect(pos=(SIGN, 0), size=(24, 24)), image()]},
        ],
    }


def attack_sign():
    """UI/playerAttackImg: the attack sign over the flagship's target."""
    return {"name": "playerAttackImg", "components": [
        rect(size=(SIGN + 24, SIGN + 24)), image(WHITE, "UI/attackSign")]}


def templates():
    return {"allobinfo": marker(), "playerAttackImg": attack_sign()}
