"""The arms centre's part of UI/GameUI (scripts/make_game_ui.py places it under ShipStationUI):

  Sheet   the 21-line sheet of the weapon shown, its icon and the six action buttons
  Fleet   one tab per fleet ship
  Mounts  the main-mount browser and the point-defence browser, each with its two arrows
  Shop    the station's weapon stock, one slot per stock entry
  Stored  the player's weapon store

The camera closes in on the weapon shown, so the middle of the screen is left open: the sheet beside
the station menu, the fleet tabs and the mounts at the top, the two grids on the right below the tips
feed (the flight HUD's weapon view shows the store alone, right of its close button).
"""
from make_game_ui import MIN_FONT, SIDE, TIPS_BOTTOM, TOP, TXT, image, panel, rect, ref, stretch, text

SHOP_SLOTS = 16   # the home station's six stock entries and the ten start-up adds
STORED_SLOTS = 12  # the player's weapon store
FLEET_TABS = 5
SHEET_LINES = 21

BACK = [0.04, 0.08, 0.14, 0.85]
SLOT = [0.1, 0.16, 0.26, 0.95]
BUTTON = [0.15, 0.3, 0.5, 0.95]
YELLOW = [1, 0.922, 0.016, 1]
# The sheet's buttons: (object, EquipmentUI field, label).
BUTTONS = [("Buy", "buyEquipBtn", "购买"), ("Sell", "sellEquipBtn", "出售"), ("Equip", "equipEquipBtn", "装备"),
           ("Destroy", "destroyEquipBtn", "丢弃"), ("Unequip", "unequipEquipBtn", "卸下"), ("UpLv", "upLvEquipBtn", "升级")]


def title(label):
    return {"name": "Title", "tag": TXT, "components": [
        rect((0.5, 1), pivot=(0.5, 1), pos=(0, -6), size=(400, 36)), text(label, 26, YELLOW)]}


def button(name, label, pos, size, anchor=(0, 1)):
    return {"name": name, "components": [
        rect(anchor, pivot=(0, 1), pos=pos, size=size), image(BUTTON, raycast=True), {"type": "Button"}],
        "children": [{"name": "Text", "tag": TXT, "components": [stretch(), text(label, MIN_FONT)]}]}


GRID_COLUMNS = 6
MIDDLE = SIDE + 440 + 12  # the fleet tabs' and the mounts' left edge


def slot(name, path, index, columns, group, row_type, fields, with_count):
    """A grid cell: a toggle with the weapon's icon and, for the stock, its count."""
    x, y = 16 + (index % columns) * 108, -48 - (index // columns) * 108
    children = [
        {"name": "Icon", "components": [rect(size=(84, 84)), image(sprite="UI/slotEmpty")]},
        {"name": "Check", "components": [rect((0.5, 0), pivot=(0.5, 0), size=(100, 6)), image(YELLOW)]},
    ]
    if with_count:
        children.append({"name": "Count", "tag": TXT, "components": [
            rect((1, 0), pivot=(1, 0), pos=(-4, 4), size=(60, 28)), text("", MIN_FONT, align="LowerRight")]})
    return {"name": name, "components": [
        rect((0, 1), pivot=(0, 1), pos=(x, y), size=(100, 100)), image(SLOT, raycast=True),
        {"type": "Toggle", "fields": {"isOn": False, "group": ref(group, "ToggleGroup"),
                                      "graphic": ref(f"{path}/Check", "Image")}},
        {"type": row_type, "fields": fields}],
        "children": children}


def sheet(root):
    path = f"{root}/Sheet"
    lines = [{"name": f"Line ({i})", "tag": TXT, "components": [
        rect((0, 1), pivot=(0, 1), pos=(20, -124 - 31 * i), size=(400, 30)),
        text("", 24 if i == 0 else MIN_FONT, YELLOW if i == 0 else [1, 1, 1, 1], "MiddleLeft")]}
        for i in range(SHEET_LINES)]
    buttons = [button(name, label, (20 + 136 * (k % 3), -770 - 56 * (k // 3)), (128, 46))
               for k, (name, _, label) in enumerate(BUTTONS)]
    return {"name": "Sheet", "components": [
        rect((0, 1), pivot=(0, 1), pos=(SIDE, -TOP), size=(440, 890)), image(BACK, raycast=True), panel(False)],
        "children": [{"name": "Icon", "components": [
            rect((0, 1), pivot=(0, 1), pos=(20, -16), size=(96, 96)), image(sprite="UI/slotEmpty")]}]
        + lines + buttons}


def fleet(root):
    path = f"{root}/Fleet"
    tabs = []
    for i in range(FLEET_TABS):
        tab = f"{path}/Tab ({i})"
        tabs.append({"name": f"Tab ({i})", "components": [
            rect((0, 1), pivot=(0, 1), pos=(4 + 102 * i, -4), size=(98, 48)), image(SLOT, raycast=True),
            {"type": "Toggle", "fields": {"isOn": False, "group": ref(path, "ToggleGroup"),
                                          "graphic": ref(f"{tab}/Check", "Image")}},
            {"type": "EquipPlayerTeamSlotUI", "fields": {
                "equipmentUIPlayerTeamS": ref(root, "EquipmentUI"), "EquipPlayerTeamSlotIndex": i,
                "EquipPlayerTeamNameTxt": ref(f"{tab}/Text", "Text")}}],
            "children": [
                {"name": "Check", "components": [rect((0.5, 0), pivot=(0.5, 0), size=(98, 5)), image(YELLOW)]},
                {"name": "Text", "tag": TXT, "components": [stretch(), text("空", MIN_FONT)]}]})
    return {"name": "Fleet", "components": [
        rect((0, 1), pivot=(0, 1), pos=(MIDDLE, -TOP), size=(516, 56)), image(BACK, raycast=True), panel(False),
        {"type": "ToggleGroup", "fields": {"allowSwitchOff": True}}], "children": tabs}


def browser(name, caption, x):
    """One mount browser: caption, the mount's icon (a button that opens its sheet), its label, arrows."""
    return {"name": name, "components": [rect((0, 0), pivot=(0, 0), pos=(x, 0), size=(250, 200))], "children": [
        {"name": "Caption", "tag": TXT, "components": [
            rect((0.5, 1), pivot=(0.5, 1), pos=(0, -6), size=(240, 30)), text(caption, 24, YELLOW)]},
        {"name": "Show", "components": [
            rect((0.5, 1), pivot=(0.5, 1), pos=(0, -40), size=(110, 110)), image(SLOT, raycast=True),
            {"type": "Button"}],
         "children": [{"name": "Icon", "components": [rect(size=(94, 94)), image(sprite="UI/slotEmpty")]}]},
        {"name": "Label", "tag": TXT, "components": [
            rect((0.5, 0), pivot=(0.5, 0), pos=(0, 8), size=(200, 36)), text("0号塔", 24)]},
        button("Left", "<", (12, -80), (52, 52)),
        button("Right", ">", (186, -80), (52, 52)),
    ]}


def mounts():
    return {"name": "Mounts", "components": [
        rect((0, 1), pivot=(0, 1), pos=(MIDDLE, -(TOP + 56 + 12)), size=(516, 200)), image(BACK, raycast=True),
        panel(False)],
        "children": [browser("Main", "主武器", 4), browser("Fangkong", "防空炮", 262)]}


def grid_size(count):
    return 16 + GRID_COLUMNS * 108, 56 + 108 * ((count + GRID_COLUMNS - 1) // GRID_COLUMNS)


def grid(root, name, caption, count, pos, anchor, row_type, fields_of, with_count):
    path = f"{root}/{name}"
    rows = (count + GRID_COLUMNS - 1) // GRID_COLUMNS
    cells = [slot(f"Slot ({i})", f"{path}/Slot ({i})", i, GRID_COLUMNS, path, row_type,
                  fields_of(f"{path}/Slot ({i})", i), with_count) for i in range(count)]
    return {"name": name, "components": [
        rect(anchor, pivot=anchor, pos=pos, size=grid_size(count)), image(BACK, raycast=True), panel(False),
        {"type": "ToggleGroup", "fields": {"allowSwitchOff": True}}],
        "children": [title(caption)] + cells}


# The grids start below the tips feed and the mounts, which reach over their left edge.
SHOP_TOP = max(TIPS_BOTTOM, TOP + 56 + 12 + 200) + 12


def arms_centre(root):
    """The arms centre object at template path `root` (e.g. "ShipStationUI/Equipment")."""
    shop_fields = lambda p, i: {"equiptemImage": ref(f"{p}/Icon", "Image"), "equipItemNumTxt": ref(f"{p}/Count", "Text"),
                                "equipShopslotIndex": i, "equipShopEquipmentUI": ref(root, "EquipmentUI")}
    stored_fields = lambda p, i: {"equipPlayerItemImage": ref(f"{p}/Icon", "Image"), "equipPlayerslotIndex": i,
                                  "equipPlayerEquipmentUI": ref(root, "EquipmentUI")}
    fields = {
        "equipShopSlotUIList": [ref(f"{root}/Shop/Slot ({i})", "EquipShopSlotUI") for i in range(SHOP_SLOTS)],
        "equipPlayerSlotUIList": [ref(f"{root}/Stored/Slot ({i})", "EquipPlayerSlotUI") for i in range(STORED_SLOTS)],
        "equipPlayerTeamShipIList": [ref(f"{root}/Fleet/Tab ({i})", "EquipPlayerTeamSlotUI") for i in range(FLEET_TABS)],
        "equipTips": [ref(f"{root}/Sheet/Line ({i})", "Text") for i in range(SHEET_LINES)],
        "equipTipicon": ref(f"{root}/Sheet/Icon", "Image"),
        "equipShopInterface": ref(f"{root}/Shop", "AnimatedPanel"),
        "equipPlayerInterface": ref(f"{root}/Stored", "AnimatedPanel"),
        "equipTipsUIInterface": ref(f"{root}/Sheet", "AnimatedPanel"),
        "equipPlayerUIInterface": ref(f"{root}/Fleet", "AnimatedPanel"),
        "equipWeaponUIInterface": ref(f"{root}/Mounts", "AnimatedPanel"),
        "weaponEquipBtn": ref(f"{root}/Mounts/Main/Show", "Button"),
        "weaponEquipImage": ref(f"{root}/Mounts/Main/Show/Icon", "Image"),
        "weaponEquipTxt": ref(f"{root}/Mounts/Main/Label", "Text"),
        "weaponEquipRightBtn": ref(f"{root}/Mounts/Main/Right", "Button"),
        "weaponEquipLiftBtn": ref(f"{root}/Mounts/Main/Left", "Button"),
        "fangkongEquipBtn": ref(f"{root}/Mounts/Fangkong/Show", "Button"),
        "fangkongEquipImage": ref(f"{root}/Mounts/Fangkong/Show/Icon", "Image"),
        "fangkongEquipTxt": ref(f"{root}/Mounts/Fangkong/Label", "Text"),
        "fangkongEquipRightBtn": ref(f"{root}/Mounts/Fangkong/Right", "Button"),
        "fangkongEquipLeftBtn": ref(f"{root}/Mounts/Fangkong/Left", "Button"),
    }
    for name, field, _ in BUTTONS:
        fields[field] = ref(f"{root}/Sheet/{name}", "Button")
    return {"name": root.split("/")[-1], "components": [stretch(), {"type": "EquipmentUI", "fields": fields}],
            "children": [
                sheet(root), fleet(root), mounts(),
                grid(root, "Shop", "空间站武器", SHOP_SLOTS, (-24, -SHOP_TOP), (1, 1), "EquipShopSlotUI", shop_fields,
                     True),
                grid(root, "Stored", "武器仓库", STORED_SLOTS, (-24, -(SHOP_TOP + grid_size(SHOP_SLOTS)[1] + 12)),
                     (1, 1), "EquipPlayerSlotUI", stored_fields, False)]}
