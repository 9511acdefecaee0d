"""The trade market's templates inside UI/GameUI: the station-stock grid, the cargo grid (one row
template each, repeated per store slot) and the trade panel with its quantity slider and the buy,
sell and discard buttons. `bussiness(root)` is the whole market object under the docked-station
screens; scripts/make_game_ui.py places it.

Layout on the reference canvas, right of the station menu: the stock grid, then the cargo grid with
the trade panel beside it on the right, below the tips feed. The cargo grid keeps below the top of
the view too: the flight HUD's cargo view shows it beside the first-flight guide.
"""
from make_game_ui import MIN_FONT, SIDE, TIPS_BOTTOM, TOP, TXT, image, panel, rect, ref, stretch, text

STOCK_SLOTS = 40  # the station's goods store
CARGO_SLOTS = 30  # the player's goods store; the grid must not be longer
CELL = 80
GAP = 6
COLUMNS = 6

BACK = [0.04, 0.08, 0.14, 0.85]
SLOT_BACK = [0.1, 0.18, 0.3, 0.9]
CARGO_BACK = [0.12, 0.22, 0.2, 0.9]
YELLOW = [1, 0.922, 0.016, 1]
DIM = [0.7, 0.78, 0.9, 1]


def _slot(path, kind, index, group, back):
    """One grid row: a toggle of the grid's group with the item's icon, its count and a yellow frame
    that shows while chosen."""
    icon, count = ("shopItemImage", "shopItemNumTxt") if kind == "BussinessShopSlotUI" else \
        ("shopPlayerItemImage", "shopPlayerItemNumTxt")
    fields = {icon: ref(f"{path}/Icon", "Image"), count: ref(f"{path}/Count", "Text")}
    return {"name": f"Slot ({index})", "components": [
        rect(size=(CELL, CELL)), image(back, raycast=True),
        {"type": "Toggle", "fields": {"isOn": False, "group": ref(group, "ToggleGroup"),
                                      "graphic": ref(f"{path}/Check", "Image")}},
        {"type": kind, "fields": fields}],
        "children": [
            {"name": "Check", "components": [stretch(), image([1, 0.922, 0.016, 0.55])]},
            {"name": "Icon", "components": [rect(size=(CELL - 16, CELL - 16)), image([1, 1, 1, 1], "UI/slotEmpty")]},
            {"name": "Count", "tag": TXT, "components": [
                rect((1, 0), pivot=(1, 0), pos=(-4, 2), size=(CELL - 8, 28)), text("", MIN_FONT, align="LowerRight")]}]}


def shop_slot(grid, index):
    """The station-stock row template."""
    return _slot(f"{grid}/Slot ({index})", "BussinessShopSlotUI", index, grid, SLOT_BACK)


def cargo_slot(grid, index):
    """The cargo row template."""
    return _slot(f"{grid}/Slot ({index})", "BussinessPlayerSlotUI", index, grid, CARGO_BACK)


def _grid(path, slots, rows):
    height = rows * CELL + (rows - 1) * GAP
    width = COLUMNS * CELL + (COLUMNS - 1) * GAP
    return {"name": "Grid", "components": [
        rect((0.5, 1), pivot=(0.5, 1), pos=(0, -GRID_TOP), size=(width, height)),
        {"type": "GridLayoutGroup", "fields": {
            "cellSize": [CELL, CELL], "spacing": [GAP, GAP], "constraint": "FixedColumnCount",
            "constraintCount": COLUMNS}},
        {"type": "ToggleGroup", "fields": {"allowSwitchOff": True}}],
        "children": slots}


def _title(value):
    return {"name": "Title", "tag": TXT, "components": [
        rect((0.5, 1), pivot=(0.5, 1), pos=(0, -8), size=(480, 44)), text(value, 30)]}


PANEL_WIDTH = 560
GRID_TOP = 56
CARGO_TOP = 492  # below the first-flight guide at the top of the view, above the HUD's close button


def _height(slots):
    return GRID_TOP + _rows(slots) * (CELL + GAP) - GAP + 8


def _rows(n):
    return (n + COLUMNS - 1) // COLUMNS


assert CARGO_TOP + _height(CARGO_SLOTS) <= 1080 - 92, "the cargo grid reaches the HUD's close button"


def stock_panel(path):
    grid = f"{path}/Grid"
    rows = _rows(STOCK_SLOTS)
    return {"name": "Shop", "components": [
        rect((0, 1), pivot=(0, 1), pos=(SIDE, -TOP), size=(PANEL_WIDTH, _height(STOCK_SLOTS))),
        image(BACK, raycast=True), panel(False)],
        "children": [_title("空间站物资"), _grid(grid, [shop_slot(grid, i) for i in range(STOCK_SLOTS)], rows)]}


def cargo_panel(path):
    grid = f"{path}/Grid"
    rows = _rows(CARGO_SLOTS)
    return {"name": "Cargo", "components": [
        rect((0, 1), pivot=(0, 1), pos=(SIDE + PANEL_WIDTH + 12, -CARGO_TOP), size=(PANEL_WIDTH, _height(CARGO_SLOTS))),
        image(BACK, raycast=True), panel(False)],
        "children": [_title("货舱"), _grid(grid, [cargo_slot(grid, i) for i in range(CARGO_SLOTS)], rows)]}


def _line(name, y, size=24, color=None, align="MiddleLeft"):
    return {"name": name, "tag": TXT, "components": [
        rect((0.5, 1), pivot=(0.5, 1), pos=(0, y), size=(240, 34)), text("", size, color or [1, 1, 1, 1], align)]}


def _button(name, label, y, color):
    return {"name": name, "components": [
        rect((0.5, 0), pivot=(0.5, 0), pos=(0, y), size=(230, 52)), image(color, raycast=True), {"type": "Button"}],
        "children": [{"name": "Text", "tag": TXT, "components": [stretch(), text(label, 26)]}]}


def _slider(path):
    """The quantity slider: whole numbers, a fill bar and a handle."""
    return {"name": "Slider", "components": [
        rect((0.5, 1), pivot=(0.5, 1), pos=(0, -404), size=(230, 28)),
        {"type": "Slider", "fields": {"minValue": 0, "maxValue": 0, "value": 0, "wholeNumbers": True,
                                      "fillRect": ref(f"{path}/Fill Area/Fill", "RectTransform"),
                                      "handleRect": ref(f"{path}/Handle Area/Handle", "RectTransform")}}],
        "children": [
            {"name": "Background", "components": [stretch(), image([0.15, 0.22, 0.35, 1], raycast=True)]},
            {"name": "Fill Area", "components": [stretch()], "children": [
                {"name": "Fill", "components": [stretch(), image([0.3, 0.6, 1, 1])]}]},
            {"name": "Handle Area", "components": [stretch()], "children": [
                {"name": "Handle", "components": [rect(size=(16, 36)), image(YELLOW)]}]}]}


def tips_panel(path):
    """The trade panel for the slot last chosen."""
    fields = {
        "buyTipsBtn": ref(f"{path}/Buy", "Button"),
        "sellTipsBtn": ref(f"{path}/Sell", "Button"),
        "destroyTipsBtn": ref(f"{path}/Destroy", "Button"),
        "itemTipsImage": ref(f"{path}/Icon", "Image"),
        "shopTipsItemNameTxt": ref(f"{path}/Name", "Text"),
        "shopTipsItemTypeTxt": ref(f"{path}/Type", "Text"),
        "shopTipsItemBuyPriceTxt": ref(f"{path}/BuyPrice", "Text"),
        "shopTipsItemSellPriceTxt": ref(f"{path}/SellPrice", "Text"),
        "shopTipsItemSellAllPriceTxt": ref(f"{path}/Total", "Text"),
        "shopTipsItemSlider": ref(f"{path}/Slider", "Slider"),
        "shopTipsItemSliderNumTxt": ref(f"{path}/Quantity", "Text"),
    }
    return {"name": "Tips", "components": [
        rect((1, 1), pivot=(1, 1), pos=(-24, -(TIPS_BOTTOM + 12)), size=(270, 702)), image(BACK, raycast=True),
        panel(False),
        {"type": "BussinessTipsUI", "fields": fields}],
        "children": [
            {"name": "Icon", "components": [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -24), size=(112, 112)),
                                            image([1, 1, 1, 1], "UI/slotEmpty")]},
            _line("Name", -150, 28, YELLOW, "MiddleCenter"),
            _line("Type", -190, MIN_FONT, DIM, "MiddleCenter"),
            _line("BuyPrice", -240),
            _line("SellPrice", -280),
            _line("Total", -320),
            _line("Quantity", -360, 24, YELLOW, "MiddleCenter"),
            _slider(f"{path}/Slider"),
            _button("Buy", "购买", 164, [0.15, 0.4, 0.25, 0.95]),
            _button("Sell", "出售", 96, [0.2, 0.3, 0.55, 0.95]),
            _button("Destroy", "丢弃", 28, [0.5, 0.15, 0.1, 0.95])]}


def bussiness(root):
    """The market object under the docked-station screens at `root`."""
    path = f"{root}/Bussiness"
    grid = lambda part: f"{path}/{part}/Grid/Slot ({{}})"
    return {"name": "Bussiness", "components": [stretch(), {"type": "StationBussinessUI", "fields": {
        "bussinessShopSlotUIList": [ref(grid("Shop").format(i), "BussinessShopSlotUI") for i in range(STOCK_SLOTS)],
        "bussinessPlayerSlotUIList": [ref(grid("Cargo").format(i), "BussinessPlayerSlotUI")
                                      for i in range(CARGO_SLOTS)],
        "bussinessTipsUI": ref(f"{path}/Tips", "BussinessTipsUI"),
        "bussinessShopInterface": ref(f"{path}/Shop", "AnimatedPanel"),
        "bussinessPlayerInterface": ref(f"{path}/Cargo", "AnimatedPanel"),
        "bussinessTipsUIInterface": ref(f"{path}/Tips", "AnimatedPanel")}}],
        "children": [stock_panel(f"{path}/Shop"), cargo_panel(f"{path}/Cargo"), tips_panel(f"{path}/Tips")]}
