"""The battle control panel of the in-game canvas (FighterCotrlUI) and the templates it makes copies
of: the attacker's slot (UI/playerEnemyShipinfo) and the thumbnail cameras, each drawing into its own
texture (UI/warCamera (i) for the fleet, UI/warEnemyCamera (i) for the attackers).

Layout at the canvas's 1920 width: the fleet's status widgets in a column at the top left, under the
HUD's top row; the floating-message column below them (a canvas of its own draws the messages above
every panel, a mask keeps the last four in sight); the order buttons in the bottom-right corner; the
ship information panel (own slots in a row along the bottom, attackers in a column left of the tips
feed) shown by its toggle or by arming focus fire; the hangar bays and a bay's drone places above the
own slots.

make_game_ui.py places battle_panel() among the canvas's children and writes battle_templates().
"""
from make_game_ui import (MESSAGE_HEIGHT, MESSAGES_TOP, MIN_FONT, SIDE, TIPS_LEFT, TOP, TXT, column, image, on_top,
                          panel, rect, ref, stretch, text)
from solar01_battle import ENEMY_THUMBNAILS, OWN_SLOTS

ROOT = "FighterCotrlUI"
BAYS = 6             # the most bays a ship design has
DRONE_PLACES = 10    # a type-B bay's capacity
SLOT = (220, 150)    # a ship slot: thumbnail over three bars
THUMB = (220, 114)
TEXTURE = "256x132"  # the thumbnails' render size, the thumbnail's shape
FLIGHT_MASK = -6145  # every layer but the hologram and the shipyard's preview

PANEL_BACK = [0.04, 0.08, 0.14, 0.85]
HULL = [0.85, 0.25, 0.2, 1]
ENERGY = [1, 0.78, 0.2, 1]
SHIELD = [0.3, 0.75, 1, 1]
CHECK = [1, 0.922, 0.016, 1]


def bar(path, name, y, colour, place=None):
    """A read-only bar: a slider whose fill shows the value, taking no clicks. By default it spans
    its parent's width, `y` above its bottom."""
    full = f"{path}/{name}" if path else name
    return {"name": name, "components": [
        place or rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, y), size=(-8, 8)),
        {"type": "Slider", "fields": {"minValue": 0, "maxValue": 1, "value": 1, "interactable": False,
                                      "fillRect": ref(f"{full}/Fill Area/Fill")}}],
        "children": [
            {"name": "Background", "components": [stretch(), image([0, 0, 0, 0.6])]},
            {"name": "Fill Area", "components": [stretch()], "children": [
                {"name": "Fill", "components": [stretch(), image(colour)]}]}]}


def ship_slot(name, path, component, fields, pos=None, group=None, active=True):
    """A ship's slot: a toggle with the live thumbnail above hull, energy and shield bars. `fields`
    maps the component's field names to its raw image and its three bars."""
    p = lambda child: f"{path}/{child}" if path else child
    refs = {fields["raw"]: ref(p("Thumb"), "RawImage"), fields["hp"]: ref(p("Hull"), "Slider"),
            fields["energy"]: ref(p("Energy"), "Slider"), fields["shield"]: ref(p("Shield"), "Slider")}
    refs.update(fields.get("extra", {}))
    toggle = {"isOn": False, "graphic": ref(p("Check"), "Image")}
    if group:
        toggle["group"] = ref(group, "ToggleGroup")
    place = rect(size=SLOT) if pos is None else rect((0, 0), pivot=(0, 0), pos=pos, size=SLOT)
    return {"name": name, "active": active, "components": [
        place, image([0.05, 0.1, 0.18, 0.9], raycast=True), {"type": "Toggle", "fields": toggle},
        {"type": component, "fields": refs}],
        "children": [
            {"name": "Thumb", "components": [
                rect((0.5, 1), pivot=(0.5, 1), pos=(0, -4), size=(THUMB[0] - 8, THUMB[1])),
                {"type": "RawImage", "fields": {"raycastTarget": False}}]},
            bar(path, "Hull", 26, HULL),
            bar(path, "Energy", 15, ENERGY),
            bar(path, "Shield", 4, SHIELD),
            {"name": "Check", "components": [rect((0.5, 0), (0.5, 0), pivot=(0.5, 0), pos=(0, -8), size=(SLOT[0], 5)),
                                             image(CHECK)]},
        ]}


ENEMY_FIELDS = {"raw": "shipEnemyToggleSlotDieRawImage", "hp": "warEnemyshipHPslider",
                "energy": "warEnemyenegyHPslider", "shield": "warShieldHPslider"}


def enemy_slot():
    """The attacker's slot template (PreFabManeger.playerEnemyShipinfoPrefab)."""
    return ship_slot("playerEnemyShipinfo", "", "PlayerEnemyshipSlotUI",
                     dict(ENEMY_FIELDS, extra={"shipEnemyToggleType": 1}))


def own_slot(i):
    path = f"{ROOT}/ShipInfo/OwnSlots/Slot ({i})"
    return ship_slot(f"Slot ({i})", path, "PlayershipSlotUI", {
        "raw": "shipToggleSlotDieRawImage", "hp": "warshipHPslider", "energy": "warenegyHPslider",
        "shield": "warshieldHPslider",
        "extra": {"shipToggleType": 0, "playershipSlotUIFighterCotrlUI": ref(ROOT),
                  "shipToggleSlotDieImag": ref(path, "Image")}},
        pos=(i * (SLOT[0] + 12), 0), group=f"{ROOT}/ShipInfo/OwnSlots", active=False)


def thumbnail_camera(name):
    return {"name": name, "components": [
        {"type": "Camera", "fields": {"fieldOfView": 40, "nearClipPlane": 0.5, "farClipPlane": 30000,
                                      "cullingMask": FLIGHT_MASK, "depth": -1,
                                      "targetTexture": f"UI/{name}@{TEXTURE}"}},
        {"type": "MiniCamera"}]}


def order_toggle(path, name, label, pos, size=(132, 44), on=False, group=None):
    full = f"{path}/{name}"
    fields = {"isOn": on, "graphic": ref(f"{full}/Check", "Image")}
    if group:
        fields["group"] = ref(group, "ToggleGroup")
    return {"name": name, "components": [
        rect((0, 1), pivot=(0, 1), pos=pos, size=size), image([0.12, 0.22, 0.36, 0.9], raycast=True),
        {"type": "Toggle", "fields": fields}],
        "children": [
            {"name": "Check", "components": [rect((0.5, 0), pivot=(0.5, 0), size=(size[0], 5)), image(CHECK)]},
            {"name": "Text", "tag": TXT, "components": [stretch(), text(label, MIN_FONT)]}]}


ORDERS = f"{ROOT}/Orders"
# (field, object name, label, row, column, starts on, group)
ORDER_TOGGLES = [
    ("jizhongAtcBtn", "FocusFire", "集中攻击", 0, 0, False, "Fleet"),
    ("freeAtcBtn", "FreeAttack", "自由攻击", 0, 1, False, "Fleet"),
    ("nearMainShipBtn", "Regroup", "编队集结", 0, 2, False, "Fleet"),
    ("centerweaponBtn", "CentreWeapon", "中心武器", 1, 0, True, None),
    ("mainweaponBtn", "MainWeapons", "主武器", 1, 1, True, None),
    ("jingfangBtn", "PointDefence", "近防炮", 1, 2, True, None),
    ("changeMissileBtn", "DroneMissiles", "导弹", 2, 0, False, "Drones"),
    ("rebackWeaponBtn", "DroneWeapons", "原武器", 2, 1, True, "Drones"),
    ("backMotherShipBtn", "DroneReturn", "返回", 2, 2, False, "Drones"),
    ("atcEnemyshipBtn", "DroneAttack", "进攻", 3, 0, False, "Drones"),
    ("defineMothershipBtn", "DroneEscort", "护航", 3, 1, False, "Drones"),
    ("warShipInfoBtn", "ShipInfoToggle", "舰船信息", 4, 0, False, None),
    ("warMapInfoBtn", "HologramToggle", "全息", 4, 1, False, None),
]


def orders():
    """The order buttons (warBtnListInterface): fleet orders, weapon groups, drone orders and the
    two view toggles; the fleet orders and the drone orders each in a group that may be all off."""
    groups = {"Fleet": f"{ORDERS}/Fleet", "Drones": f"{ORDERS}/Drones"}
    holders = {name: {"name": name, "components": [stretch(), {"type": "ToggleGroup",
                                                                "fields": {"allowSwitchOff": True}}],
                      "children": []} for name in groups}
    loose = []
    for _, name, label, row, col, on, group in ORDER_TOGGLES:
        parent = f"{ORDERS}/{group}" if group else ORDERS
        t = order_toggle(parent, name, label, (16 + col * 144, -16 - row * 54), on=on,
                         group=groups.get(group))
        (holders[group]["children"] if group else loose).append(t)
    return {"name": "Orders", "components": [
        rect((1, 0), pivot=(1, 0), pos=(-24, 24), size=(456, 300)), image(PANEL_BACK, raycast=True), panel(False)],
        "children": list(holders.values()) + loose}


def order_fields():
    out = {}
    for field, name, _, _, _, _, group in ORDER_TOGGLES:
        out[field] = ref(f"{ORDERS}/{group}/{name}" if group else f"{ORDERS}/{name}", "Toggle")
    return out


def ship_info():
    """The ship information panel: the own slots along the bottom, the attackers' column on the
    right (its height set from the number of attackers)."""
    return {"name": "ShipInfo", "components": [stretch(), panel(False)], "children": [
        {"name": "OwnSlots", "components": [
            rect((0.5, 0), pivot=(0.5, 0), pos=(-120, 24), size=(OWN_SLOTS * (SLOT[0] + 12), SLOT[1])),
            {"type": "ToggleGroup", "fields": {"allowSwitchOff": True}}],
            "children": [own_slot(i) for i in range(OWN_SLOTS)]},
        {"name": "EnemySlots", "components": [
            rect((1, 1), pivot=(1, 1), pos=(TIPS_LEFT - 20 - 1920, -120), size=(SLOT[0], SLOT[1])),
            {"type": "ToggleGroup", "fields": {"allowSwitchOff": True}},
            {"type": "VerticalLayoutGroup", "fields": {
                "spacing": 0, "childAlignment": "UpperCenter", "childControlWidth": False,
                "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False}}]},
    ]}


def bay_slot(i):
    path = f"{ROOT}/Bays/Bay ({i})"
    return {"name": f"Bay ({i})", "components": [
        rect((0, 1), pivot=(0, 1), pos=(16 + i * 100, -52), size=(92, 92)), image([0.12, 0.22, 0.36, 0.9], raycast=True),
        {"type": "Toggle", "fields": {"isOn": False, "group": ref(f"{ROOT}/Bays", "ToggleGroup"),
                                      "graphic": ref(f"{path}/Check", "Image")}},
        {"type": "WarCangkuFighterSlotUI", "fields": {
            "warToogleId": i, "fighterSlotImg": ref(f"{path}/Picture", "Image"),
            "fighterSlotRwImg": ref(f"{path}/Fill", "Image"), "fighterSlotLVImg": ref(f"{path}/Class", "Image"),
            "warfighterCotrlUI": ref(ROOT)}}],
        "children": [
            {"name": "Picture", "components": [rect(size=(72, 72)), image()]},
            {"name": "Fill", "components": [rect((1, 1), pivot=(1, 1), pos=(-2, -2), size=(22, 22)), image()]},
            {"name": "Class", "components": [rect((0, 1), pivot=(0, 1), pos=(2, -2), size=(22, 22)), image()]},
            {"name": "Check", "components": [rect((0.5, 0), pivot=(0.5, 0), size=(92, 5)), image(CHECK)]}]}


def bays():
    return {"name": "Bays", "components": [
        rect((0.5, 0), pivot=(0.5, 0), pos=(-390, 200), size=(16 + BAYS * 100, 160)), image(PANEL_BACK, raycast=True),
        panel(False), {"type": "ToggleGroup", "fields": {"allowSwitchOff": True}}],
        "children": [{"name": "Title", "tag": TXT, "components": [
            rect((0.5, 1), pivot=(0.5, 1), pos=(0, -6), size=(400, 36)), text("机库", 24)]}] +
        [bay_slot(i) for i in range(BAYS)]}


def drone_places():
    return {"name": "DronePlaces", "components": [
        rect((0.5, 0), pivot=(0.5, 0), pos=(280, 200), size=(16 + 5 * 76, 16 + 2 * 76)), image(PANEL_BACK),
        panel(False)],
        "children": [{"name": f"Place ({j})", "components": [
            rect((0, 1), pivot=(0, 1), pos=(16 + (j % 5) * 76, -16 - (j // 5) * 76), size=(64, 64)), image()]}
            for j in range(DRONE_PLACES)]}


STATE = (320, 96)  # one fleet ship's status: three bars, each with its value


def status_widget(i):
    path = f"{ROOT}/States/State ({i})"
    line = lambda name, y, colour: [
        bar(path, f"{name}Bar", y, colour, rect((0, 0), pivot=(0, 0), pos=(8, y), size=(120, 10))),
        {"name": f"{name}Text", "tag": TXT, "components": [
            rect((0, 0), pivot=(0, 0), pos=(136, y - 9), size=(STATE[0] - 144, 28)),
            text("", MIN_FONT, align="MiddleLeft")]}]
    return {"name": f"State ({i})", "components": [
        rect((0, 1), pivot=(0, 1), pos=(0, -i * (STATE[1] + 6)), size=STATE), image(PANEL_BACK), panel(False),
        {"type": "PlayerWarHpenergy", "fields": {
            "playerHpslider": ref(f"{path}/HullBar", "Slider"), "playerHptext": ref(f"{path}/HullText", "Text"),
            "playerEnergyslider": ref(f"{path}/EnergyBar", "Slider"),
            "playerEnergtext": ref(f"{path}/EnergyText", "Text"),
            "playerShieldyslider": ref(f"{path}/ShieldBar", "Slider"),
            "playerShieldtext": ref(f"{path}/ShieldText", "Text")}}],
        "children": line("Hull", 66, HULL) + line("Energy", 38, ENERGY) + line("Shield", 10, SHIELD)}


STATES_HEIGHT = OWN_SLOTS * (STATE[1] + 6) - 6


def states():
    return {"name": "States", "components": [
        rect((0, 1), pivot=(0, 1), pos=(24, -TOP), size=(STATE[0], STATES_HEIGHT)), panel(True)],
        "children": [status_widget(i) for i in range(OWN_SLOTS)]}


MESSAGE_ROWS = 4  # messages in sight at once: a fifth pushes the oldest out of the top


def messages():
    """The floating messages' parent (FighterCotrlUI.warInfoFathterT), under the status column (and,
    docked, under the station menu), where no screen has a control. The newest stands at the bottom
    and the column shows the last MESSAGE_ROWS, so however many come at once none spills over the
    controls below; its own canvas draws them above everything, the station screens and the in-game
    menu included."""
    assert TOP + STATES_HEIGHT + 16 <= MESSAGES_TOP
    height = MESSAGE_ROWS * (MESSAGE_HEIGHT + 8) - 8
    # As wide as the left column: a long message's words run past its 400-wide backing, not the mask.
    column_ = column("WarInfo", (0, 1), (0, 1), (0, -MESSAGES_TOP), (SIDE, height), top=False)
    column_["components"][1:1] = [on_top(), {"type": "RectMask2D"}]
    return column_


def battle_panel():
    fields = {
        "warInfoFathterT": ref(f"{ROOT}/WarInfo"),
        "warShipInfoInterface": ref(f"{ROOT}/ShipInfo", "AnimatedPanel"),
        "playerWarfighterUIInterface": ref(f"{ROOT}/Bays", "AnimatedPanel"),
        "playerWarcangkuFitherLUIInterface": ref(f"{ROOT}/DronePlaces", "AnimatedPanel"),
        "warBtnListInterface": ref(f"{ROOT}/Orders", "AnimatedPanel"),
        "warPlayerStatesListInterface": ref(f"{ROOT}/States", "AnimatedPanel"),
        "fighterCotrlUIshipSlotList": [ref(f"{ROOT}/ShipInfo/OwnSlots/Slot ({i})", "PlayershipSlotUI")
                                       for i in range(OWN_SLOTS)],
        "fighterCotrfighterImgList": [ref(f"{ROOT}/DronePlaces/Place ({j})", "Image") for j in range(DRONE_PLACES)],
        "warCangkuFighterSlotUIList": [ref(f"{ROOT}/Bays/Bay ({i})", "WarCangkuFighterSlotUI") for i in range(BAYS)],
        "warCangkuFighterSlotIsImgA": "UI/bayFull", "warCangkuFighterSlotIsImgB": "UI/bayMissing",
        "warCangkuSlotIsImgA": "UI/bayEmpty", "warCangkuSlotIsImgB": "UI/bayNone",
        "warEnemySlotFatherOb": ref(f"{ROOT}/ShipInfo/EnemySlots"),
        "warEnemySlotFatherRect": ref(f"{ROOT}/ShipInfo/EnemySlots", "RectTransform"),
        "shipstateUIlist": [ref(f"{ROOT}/States/State ({i})", "PlayerWarHpenergy") for i in range(OWN_SLOTS)],
    }
    fields.update(order_fields())
    return {"name": ROOT, "components": [stretch(), {"type": "FighterCotrlUI", "fields": fields}],
            "children": [states(), ship_info(), bays(), drone_places(), orders(), messages()]}


def battle_templates():
    """The templates the panel makes copies of, by resource name under UI/."""
    out = {"playerEnemyShipinfo": enemy_slot()}
    for i in range(OWN_SLOTS):
        out[f"warCamera ({i})"] = thumbnail_camera(f"warCamera ({i})")
    for i in range(ENEMY_THUMBNAILS):
        out[f"warEnemyCamera ({i})"] = thumbnail_camera(f"warEnemyCamera ({i})")
    return out

