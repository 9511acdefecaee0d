"""The shipyard's panels (ShipUI) for UI/GameUI: the fleet list with its five tabs and care buttons,
the blueprint browser, the stats sheet with the upgrades, the build progress, the captain chooser and
the rename field. make_game_ui.py places it under ShipStationUI; docs/ui-shipyard.md describes it.

The middle of the screen is left clear for the ship preview and the chosen fleet ship: the browser
(or the build progress) at the top left beside the station menu, the fleet as a row at the foot
(above the flight HUD's bar of views, which shows it as the ship view), the stats sheet in two
columns on the right below the tips feed. The captain chooser and the rename field come below the
browser."""
from make_game_ui import MIN_FONT, SIDE, TIPS_BOTTOM, TOP, TXT, image, panel, rect, ref, stretch, text

BACK = [0.04, 0.08, 0.14, 0.85]
BUTTON = [0.12, 0.22, 0.36, 0.95]
YELLOW = [1, 0.922, 0.016, 1]
UPGRADES = [("HP", "upHpButton", 28), ("Energy", "upenrgyButton", 17), ("EnergyBack", "upenrgtBackButton", 21),
            ("Shield", "upshieldButton", 34), ("ShieldBack", "upshieldBackButton", 22)]


def _label(name, value, anchor, pos, size, font=MIN_FONT, align="MiddleLeft", color=None):
    return {"name": name, "tag": TXT, "components": [
        rect(anchor, pivot=anchor, pos=pos, size=size), text(value, font, color or [1, 1, 1, 1], align)]}


def _button(name, label, anchor, pos, size, color=BUTTON, font=24):
    return {"name": name, "components": [
        rect(anchor, pivot=anchor, pos=pos, size=size), image(color, raycast=True), {"type": "Button"}],
        "children": [{"name": "Text", "tag": TXT, "components": [stretch(), text(label, font)]}]}


def _panel(name, anchor, pos, size, children, shown=False):
    return {"name": name, "components": [rect(anchor, pivot=anchor, pos=pos, size=size),
                                         image(BACK, raycast=True), panel(shown)], "children": children}


def _tab(base, i):
    """Fleet tab i: a toggle of the fleet group with the ship's name; the checkmark is a bar on the left."""
    path = f"{base}/Fleet/Tab{i}"
    return {"name": f"Tab{i}", "components": [
        rect((0, 1), pivot=(0, 1), pos=(16 + 136 * i, -12), size=(128, 52)), image(BUTTON, raycast=True),
        {"type": "Toggle", "fields": {"isOn": False, "group": ref(f"{base}/Fleet", "ToggleGroup"),
                                      "graphic": ref(f"{path}/Check", "Image")}},
        {"type": "ShipSlotUI", "fields": {"shipUIslotID": i, "shipUInameTxt": ref(f"{path}/Text", "Text")}}],
        "children": [
            {"name": "Check", "components": [rect((0, 0.5), pivot=(0, 0.5), size=(8, 52)), image(YELLOW)]},
            {"name": "Text", "tag": TXT, "components": [stretch(), text("--", 24)]}]}


FLEET = (700, 136)  # five tabs over five buttons


def _fleet(base):
    tabs = [_tab(base, i) for i in range(5)]
    buttons = [_button(n, label, (0, 0), (16 + 136 * k, 12), (128, 52),
                       [0.2, 0.3, 0.15, 0.95] if n == "Blueprints" else BUTTON)
               for k, (n, label) in enumerate([("Repair", "维修"), ("Rename", "改名"), ("Sell", "出售"),
                                               ("Flagship", "设为旗舰"), ("Blueprints", "设计图纸")])]
    # Above the flight HUD's bar of views, which opens this panel as the ship view.
    fleet = _panel("Fleet", (0, 0), (SIDE, 100), FLEET, tabs + buttons)
    fleet["components"].append({"type": "ToggleGroup", "fields": {"allowSwitchOff": True}})
    return fleet


BROWSER = (620, 190)


def _browser():
    return _panel("Browser", (0, 1), (SIDE, -TOP), BROWSER, [
        _button("Left", "<", (0, 0.5), (16, 10), (64, 110)),
        _button("Right", ">", (1, 0.5), (-16, 10), (64, 110)),
        {"name": "Icon", "components": [rect((0, 0.5), pivot=(0, 0.5), pos=(100, 10), size=(110, 110)), image()]},
        _label("Name", "", (0, 1), (226, -20), (300, 44), 28),
        _label("Rungs", "", (0, 1), (226, -68), (300, 40), 24),
        _button("Build", "建造", (1, 0), (-96, 16), (180, 52), [0.45, 0.3, 0.08, 0.95]),
    ])


SHEET = (688, 680)   # two columns of 320
COLUMN_B = 352       # the handling lines and the upgrades


def _upgrade_row(base, i, name, item):
    path = f"{base}/Sheet/Up{name}"
    return {"name": f"Up{name}", "components": [
        rect((0, 1), pivot=(0, 1), pos=(COLUMN_B, -364 - 62 * i), size=(320, 56))],
            "children": [
                {"name": "Slot", "components": [
                    rect((0, 0.5), pivot=(0, 0.5), size=(56, 56)), image([0.2, 0.25, 0.3, 0.9]),
                    {"type": "ShipUIItemSlot", "fields": {
                        "shipUIItemSlotItemImage": ref(f"{path}/Slot/Icon", "Image"),
                        "shipUIItemSlotItemNumTxt": ref(f"{path}/Slot/Count", "Text"),
                        "shipUIItemSlotItemID": item}}],
                 "children": [
                     {"name": "Icon", "components": [stretch(), image()]},
                     _label("Count", "0", (1, 0), (-2, 0), (52, 28), align="LowerRight")]},
                _label("Cost", "", (0, 0.5), (60, 0), (192, 56)),
                _button("Button", "升级", (1, 0.5), (0, 0), (62, 48))]}


def _sheet(base):
    lines = [_label(f"Info{i}", "", (0, 1), (16, -60 - 28 * i), (320, 28)) for i in range(16)]
    handling = [_label(f"Handling{i}", "", (0, 1), (COLUMN_B, -16 - 28 * i), (320, 28)) for i in range(12)]
    ups = [_upgrade_row(base, i, name, item) for i, (name, _, item) in enumerate(UPGRADES)]
    return _panel("Sheet", (1, 1), (-24, -(TIPS_BOTTOM + 12)), SHEET,
                  [_label("Progress", "", (0, 1), (16, -16), (320, 40), 24, color=YELLOW)] + lines + handling + ups)


def _progress():
    return _panel("Progress", (0, 1), (SIDE, -TOP), (BROWSER[0], 120), [
        _label("Title", "舰船建造中", (0, 1), (24, -16), (300, 40), 28),
        _button("Collect", "领取舰船", (1, 0.5), (-24, 0), (200, 56), [0.45, 0.3, 0.08, 0.95])])


def _captains():
    buttons = []
    for i in range(5):
        b = _button(f"Captain{i}", "", (0, 0.5), (24 + 112 * i, 0), (100, 100))
        b["children"].insert(0, {"name": "Head", "components": [rect(size=(88, 88)), image()]})
        buttons.append(b)
    return _panel("Captains", (0, 1), (SIDE, -(TOP + BROWSER[1] + 12)), (BROWSER[0], 210), [
        _label("Title", "选择接收舰船的舰长", (0.5, 1), (0, -8), (560, 36), 24, "MiddleCenter")] + buttons + [
        _button("Close", "关闭", (0.5, 0), (0, 8), (140, 40))])


def _rename(base):
    path = f"{base}/Rename/Field"
    return _panel("Rename", (0, 1), (SIDE, -(TOP + BROWSER[1] + 12 + 210 + 12)), (520, 120), [
        _label("Title", "舰船新名称", (0.5, 1), (0, -8), (480, 36), 24, "MiddleCenter"),
        {"name": "Field", "components": [
            rect((0.5, 0), pivot=(0.5, 0), pos=(0, 16), size=(460, 48)), image([0.1, 0.1, 0.12, 1], raycast=True),
            {"type": "InputField", "fields": {"textComponent": ref(f"{path}/Text", "Text"), "characterLimit": 16}}],
         "children": [{"name": "Text", "tag": TXT, "components": [stretch(), text("", 26, align="MiddleLeft")]}]}])


def shipyard_ui(root):
    """The shipyard object under `root` (the ShipStationUI object's path)."""
    base = f"{root}/Shipyard"
    p = lambda path: ref(f"{base}/{path}", "AnimatedPanel")
    b = lambda path: ref(f"{base}/{path}", "Button")
    t = lambda path: ref(f"{base}/{path}", "Text")
    fields = {
        "shipItemLeltBtn": b("Browser/Left"), "shipItemRgihtBtn": b("Browser/Right"),
        "shipItemSlotimage": ref(f"{base}/Browser/Icon", "Image"),
        "designitemNameTxt": t("Browser/Name"), "designitemRungsTxt": t("Browser/Rungs"),
        "buildShipBtn": b("Browser/Build"), "GetShipShipBtn": b("Progress/Collect"),
        "closeAddshiptoCaptainBtn": b("Captains/Close"),
        "shiUIinterface": p("Browser"), "shipTipsInfointerface": p("Sheet"), "shipSilderinterface": p("Progress"),
        "captainShipinterface": p("Captains"), "shipChangeNameinterface": p("Rename"), "shipCaptaininterface": p("Fleet"),
        "jinduTxt": t("Sheet/Progress"),
        "addShiptoCaptainBtnlist": [b(f"Captains/Captain{i}") for i in range(5)],
        "addShiptoCaptainImagelist": [ref(f"{base}/Captains/Captain{i}/Head", "Image") for i in range(5)],
        "showBuildBtn": b("Fleet/Blueprints"),
        "shipSellBtn": b("Fleet/Sell"), "changeMianShipBtn": b("Fleet/Flagship"),
        "reparehipBtn": b("Fleet/Repair"), "changeNameBtn": b("Fleet/Rename"),
        "inputShipName": ref(f"{base}/Rename/Field", "InputField"),
        "shipbasicInfoList": [t(f"Sheet/Info{i}") for i in range(16)],
        "shipcotrlInfoList": [t(f"Sheet/Handling{i}") for i in range(12)],
        "shipSlotUIList": [ref(f"{base}/Fleet/Tab{i}", "ShipSlotUI") for i in range(5)],
        "ShipUIItemSlotList": [ref(f"{base}/Sheet/Up{name}/Slot", "ShipUIItemSlot") for name, _, _ in UPGRADES],
        "upshipTextList": [t(f"Sheet/Up{name}/Cost") for name, _, _ in UPGRADES],
    }
    for name, field, _ in UPGRADES:
        fields[field] = b(f"Sheet/Up{name}/Button")
    return {"name": "Shipyard", "components": [stretch(), {"type": "ShipUI", "fields": fields}],
            "children": [_sheet(base), _fleet(base), _browser(), _progress(), _captains(), _rename(base)]}
