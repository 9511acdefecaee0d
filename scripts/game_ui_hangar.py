"""The authorisation centre's part of UI/GameUI (scripts/make_game_ui.py places it under ShipStationUI):

  Ships       one tab per fleet ship
  State       the player's funds and the outfitted ship's load
  Bays        one row per hangar bay of the outfitted ship (picture, type badge, fill badge)
  BaySheet    the selected bay's nine lines, its capacity line and one mark per place
  BayActions  build type A, build type B, add one drone, unload one drone
  Offer       the station's drone types with their counts
  DroneSheet  the chosen drone type's ten lines

The camera looks at the outfitted ship. The tabs and the state line run along the top beside the
station menu, the bays, the bay's sheet and its actions below them, the drone offer and the drone
sheet on the right below the tips feed.
"""
from make_game_ui import MIN_FONT, SIDE, TIPS_BOTTOM, TIPS_LEFT, TOP, TXT, image, panel, rect, ref, stretch, text

FLEET_TABS = 5
BAY_ROWS = 6      # the most bays any ship has
OFFER_ROWS = 8    # the drone types there are
PLACES = 10       # a type-B bay
BAY_LINES = 9
DRONE_LINES = 10

BACK = [0.04, 0.08, 0.14, 0.85]
SLOT = [0.1, 0.16, 0.26, 0.95]
BUTTON = [0.15, 0.3, 0.5, 0.95]
YELLOW = [1, 0.922, 0.016, 1]
# The bay actions: (object, StationFighterUI field, label).
ACTIONS = [("UpA", "statiPlCangkuUpBtnA", "A型机舱"), ("UpB", "statiPlCangkuUpBtnB", "B型机舱"),
           ("Add", "statiPlfighterAddBtn", "增加"), ("Clear", "statiPlfighterClearBtn", "卸载")]


def box(name, anchor, pos, size, children, extra=()):
    return {"name": name, "components": [
        rect(anchor, pivot=anchor, pos=pos, size=size), image(BACK, raycast=True), panel(False)] + list(extra),
        "children": children}


def caption(label):
    return {"name": "Title", "tag": TXT, "components": [
        rect((0.5, 1), pivot=(0.5, 1), pos=(0, -6), size=(400, 34)), text(label, 24, YELLOW)]}


def check(width):
    return {"name": "Check", "components": [rect((0.5, 0), pivot=(0.5, 0), size=(width, 5)), image(YELLOW)]}


def toggle(path, group):
    return {"type": "Toggle", "fields": {"isOn": False, "group": ref(group, "ToggleGroup"),
                                         "graphic": ref(f"{path}/Check", "Image")}}


BELOW_TABS = TOP + 56 + 40  # the bays and the bay sheet, clear of the tabs and the state line


def lines(count, top, font=MIN_FONT):
    return [{"name": f"Line ({i})", "tag": TXT, "components": [
        rect((0, 1), pivot=(0, 1), pos=(20, top - 30 * i), size=(410, 30)),
        text("", 24 if i == 0 else font, YELLOW if i == 0 else [1, 1, 1, 1], "MiddleLeft")]} for i in range(count)]


def ships(root):
    path = f"{root}/Ships"
    tabs = []
    for i in range(FLEET_TABS):
        tab = f"{path}/Tab ({i})"
        tabs.append({"name": f"Tab ({i})", "components": [
            rect((0, 1), pivot=(0, 1), pos=(4 + 114 * i, -4), size=(110, 48)), image(SLOT, raycast=True),
            toggle(tab, path),
            {"type": "ShipFighterSlotUI", "fields": {
                "shipUIfighterslotID": i, "shipUIfighternameTxt": ref(f"{tab}/Text", "Text"),
                "StationFighterplayerSlotUI": ref(root, "StationFighterUI")}}],
            "children": [check(110), {"name": "Text", "tag": TXT, "components": [stretch(), text("无", MIN_FONT)]}]})
    return box("Ships", (0, 1), (SIDE, -TOP), (576, 56), tabs,
               [{"type": "ToggleGroup", "fields": {"allowSwitchOff": True}}])


def state():
    """The funds and the load, in the top row between the tabs and the tips feed."""
    left = SIDE + 576 + 12
    width = TIPS_LEFT - 12 - left
    return box("State", (0, 1), (left, -TOP), (width, 84), [
        {"name": "Money", "tag": TXT, "components": [
            rect((0, 1), pivot=(0, 1), pos=(16, -6), size=(width - 32, 34)), text("资金 0", 24, YELLOW, "MiddleLeft")]},
        {"name": "Weight", "tag": TXT, "components": [
            rect((0, 1), pivot=(0, 1), pos=(16, -44), size=(width - 32, 34)), text("", MIN_FONT, align="MiddleLeft")]}])


def bays(root):
    path = f"{root}/Bays"
    rows = []
    for i in range(BAY_ROWS):
        row = f"{path}/Bay ({i})"
        rows.append({"name": f"Bay ({i})", "components": [
            rect((0, 1), pivot=(0, 1), pos=(8, -46 - 82 * i), size=(284, 76)), image(SLOT, raycast=True),
            toggle(row, path),
            {"type": "StationPlayerFighterSlotUI", "fields": {
                "fighterSlotImg": ref(f"{row}/Picture", "Image"), "fighterSlotRwImg": ref(f"{row}/Fill", "Image"),
                "fighterSlotLVImg": ref(f"{row}/Kind", "Image"), "stationFighterUIs": ref(root, "StationFighterUI")}}],
            "children": [
                {"name": "Picture", "components": [
                    rect((0, 0.5), pivot=(0, 0.5), pos=(8, 0), size=(64, 64)), image(sprite="UI/bayNone")]},
                {"name": "Label", "tag": TXT, "components": [
                    rect((0, 0.5), pivot=(0, 0.5), pos=(80, 0), size=(100, 40)),
                    text(f"机舱 {i + 1}", MIN_FONT, align="MiddleLeft")]},
                {"name": "Kind", "active": False, "components": [
                    rect((1, 0.5), pivot=(1, 0.5), pos=(-56, 0), size=(40, 40)), image(sprite="UI/bayClassA")]},
                {"name": "Fill", "active": False, "components": [
                    rect((1, 0.5), pivot=(1, 0.5), pos=(-8, 0), size=(40, 40)), image(sprite="UI/bayMissing")]},
                check(284)]})
    return box("Bays", (0, 1), (SIDE, -BELOW_TABS), (300, 54 + 82 * BAY_ROWS), [caption("舰载机舱")] + rows,
               [{"type": "ToggleGroup", "fields": {"allowSwitchOff": True}}])


def bay_sheet():
    places = [{"name": f"Place ({i})", "components": [
        rect((0, 1), pivot=(0, 1), pos=(20 + 82 * (i % 5), -470 - 56 * (i // 5)), size=(48, 48)),
        image(sprite="UI/bayLocked")]} for i in range(PLACES)]
    return box("BaySheet", (0, 1), (SIDE + 312, -BELOW_TABS), (440, 590), [
        {"name": "Picture", "components": [rect((0, 1), pivot=(0, 1), pos=(20, -16), size=(80, 80)), image()]},
        {"name": "Capacity", "tag": TXT, "components": [
            rect((1, 1), pivot=(1, 1), pos=(-20, -16), size=(200, 80)), text("", 24, YELLOW, "MiddleRight")]},
    ] + lines(BAY_LINES, -110) + places)


def bay_actions():
    buttons = [{"name": name, "components": [
        rect((0, 1), pivot=(0, 1), pos=(12 + 106 * k, -12), size=(100, 52)), image(BUTTON, raycast=True),
        {"type": "Button", "fields": {"interactable": False}}],
        "children": [{"name": "Text", "tag": TXT, "components": [stretch(), text(label, MIN_FONT)]}]}
        for k, (name, _, label) in enumerate(ACTIONS)]
    return box("BayActions", (0, 1), (SIDE + 312, -(BELOW_TABS + 590 + 12)), (440, 76), buttons)


def offer(root):
    path = f"{root}/Offer"
    cells = []
    for i in range(OFFER_ROWS):
        cell = f"{path}/Drone ({i})"
        cells.append({"name": f"Drone ({i})", "components": [
            rect((0, 1), pivot=(0, 1), pos=(16 + 108 * (i % 4), -46 - 108 * (i // 4)), size=(100, 100)),
            image(SLOT, raycast=True), toggle(cell, path),
            {"type": "StationCangkuFighterSlotUI", "fields": {
                "stationFighterUIck": ref(root, "StationFighterUI"), "fighterSlotImg": ref(f"{cell}/Picture", "Image"),
                "fighterSlotNumTxt": ref(f"{cell}/Count", "Text")}}],
            "children": [
                {"name": "Picture", "components": [rect(size=(84, 84)), image(sprite="UI/droneNone")]},
                {"name": "Count", "tag": TXT, "components": [
                    rect((1, 0), pivot=(1, 0), pos=(-4, 4), size=(60, 28)), text("", MIN_FONT, align="LowerRight")]},
                check(100)]})
    return box("Offer", (1, 1), (-24, -(TIPS_BOTTOM + 12)), (456, 54 + 108 * 2), [caption("空间站无人机")] + cells,
               [{"type": "ToggleGroup", "fields": {"allowSwitchOff": True}}])


def drone_sheet():
    return box("DroneSheet", (1, 1), (-24, -(TIPS_BOTTOM + 12 + 270 + 12)), (456, 420), [
        {"name": "Picture", "components": [rect((0, 1), pivot=(0, 1), pos=(20, -16), size=(80, 80)), image()]},
    ] + lines(DRONE_LINES, -104))


def fighter_centre(root):
    """The authorisation centre object at template path `root` (e.g. "ShipStationUI/Fighter")."""
    panel_ref = lambda name: ref(f"{root}/{name}", "AnimatedPanel")
    fields = {
        "stationFighterUIInterfaceList": [panel_ref("Bays"), panel_ref("Offer")],
        "stationPlayerfighterTipsInterface": panel_ref("BayActions"),
        "stationCangkufighterInfoInterface": panel_ref("DroneSheet"),
        "stationPlayerCangkufighterInfoInterface": panel_ref("BaySheet"),
        "stationShiplistInfoInterface": panel_ref("Ships"),
        "stationPlayerStateInfoInterface": panel_ref("State"),
        "stationCangkuFighterSlotUIList": [ref(f"{root}/Offer/Drone ({i})", "StationCangkuFighterSlotUI")
                                           for i in range(OFFER_ROWS)],
        "stationPlayerFighterSlotUIList": [ref(f"{root}/Bays/Bay ({i})", "StationPlayerFighterSlotUI")
                                           for i in range(BAY_ROWS)],
        "stationPlayerfighterInfoTxtList": [ref(f"{root}/BaySheet/Line ({i})", "Text") for i in range(BAY_LINES)],
        "stationCangkufighterInfoTxtList": [ref(f"{root}/DroneSheet/Line ({i})", "Text") for i in range(DRONE_LINES)],
        "stationPlayerfighterInfoImage": ref(f"{root}/BaySheet/Picture", "Image"),
        "stationCangkufighterInfoImage": ref(f"{root}/DroneSheet/Picture", "Image"),
        "stationPlayerfighterImgList": [ref(f"{root}/BaySheet/Place ({i})", "Image") for i in range(PLACES)],
        "stationPlayerfighterTxt": ref(f"{root}/BaySheet/Capacity", "Text"),
        "fighterMoneytxt": ref(f"{root}/State/Money", "Text"),
        "fighterWighttxt": ref(f"{root}/State/Weight", "Text"),
        "shipFighterSlotUIList": [ref(f"{root}/Ships/Tab ({i})", "ShipFighterSlotUI") for i in range(FLEET_TABS)],
    }
    for name, field, _ in ACTIONS:
        fields[field] = ref(f"{root}/BayActions/{name}", "Button")
    return {"name": root.split("/")[-1], "components": [stretch(), {"type": "StationFighterUI", "fields": fields}],
            "children": [ships(root), state(), bays(root), bay_sheet(), bay_actions(), offer(root), drone_sheet()]}
