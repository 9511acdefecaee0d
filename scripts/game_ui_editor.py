"""The developers' panel (UI/EditerUI), its own canvas over the game interface so that hiding the
interface (F8) leaves the panel and its keys alive. Only a game started with --dev keeps it: the
component removes itself otherwise. Written by scripts/make_game_ui.py."""
from make_game_ui import TXT, image, rect, ref, stretch, text

ROOT = "EditerUI"
PANEL = "Panel"  # refs are paths from the template root
BUTTONS = [("addDesginItemBtn", "添加蓝图"), ("destroyDesginItemBtn", "移除蓝图"),
           ("changeShipviewBtn", "下一艘舰船"), ("changestationviewBtn", "空间站视角"),
           ("changewarshipviewBtn", "战斗舰船视角"), ("getediotrplayershipda", "查看旗舰"),
           ("changestartWarBtn", "开始战斗"), ("addenemyShipBtn", "敌舰进攻"),
           ("addweaponBtn", "随机武器"), ("addweapondeamgeBtn", "武器超强伤害"),
           ("gotostionsBtn", "前往空间站"), ("gogtosolarBtn", "前往星系")]
ROW = 48


def button(name, label, y):
    return {"name": name, "components": [
        rect((0.5, 1), pivot=(0.5, 1), pos=(0, y), size=(300, ROW - 6)),
        image([0.25, 0.12, 0.1, 0.9], raycast=True), {"type": "Button"}],
        "children": [{"name": "Text", "tag": TXT, "components": [stretch(), text(label, 22)]}]}


def dropdown(name, y):
    path = f"{PANEL}/{name}"
    return {"name": name, "components": [
        rect((0.5, 1), pivot=(0.5, 1), pos=(0, y), size=(300, ROW - 6)),
        image([0.12, 0.12, 0.16, 0.95], raycast=True),
        {"type": "Dropdown", "fields": {"captionText": ref(f"{path}/Label", "Text")}}],
        "children": [{"name": "Label", "tag": TXT, "components": [stretch(), text("", 22)]}]}


def speed_slider(y):
    path = f"{PANEL}/Speed"
    return {"name": "Speed", "components": [
        rect((0.5, 1), pivot=(0.5, 1), pos=(0, y), size=(300, 24)),
        {"type": "Slider", "fields": {"minValue": 0, "maxValue": 20, "value": 1,
                                      "fillRect": ref(f"{path}/Fill"), "handleRect": ref(f"{path}/Handle")}}],
        "children": [
            {"name": "Back", "components": [stretch(), image([0.2, 0.2, 0.25, 1], raycast=True)]},
            {"name": "Fill", "components": [stretch(), image([0.9, 0.5, 0.2, 1])]},
            {"name": "Handle", "components": [rect(size=(16, 28)), image()]},
            {"name": "Caption", "tag": TXT, "components": [
                rect((0.5, 1), pivot=(0.5, 0), pos=(0, 4), size=(300, 28)), text("旗舰最高速度", 20)]}]}


def editer_ui():
    children = [{"name": "Title", "tag": TXT, "components": [
        rect((0.5, 1), pivot=(0.5, 1), pos=(0, -12), size=(300, 36)), text("开发者面板", 26, [1, 0.6, 0.2, 1])]}]
    y = -56
    for name, label in BUTTONS:
        children.append(button(name, label, y))
        y -= ROW
    children.append(speed_slider(y - 40))
    y -= 40 + 40
    for name in ("stationsDrop", "gotosolarDrop"):
        children.append(dropdown(name, y))
        y -= ROW
    fields = {name: ref(f"{PANEL}/{name}", "Button") for name, _ in BUTTONS}
    fields.update({"editorOb": ref(PANEL), "editorspeed": ref(f"{PANEL}/Speed", "Slider"),
                   "stationsDrop": ref(f"{PANEL}/stationsDrop", "Dropdown"),
                   "gotosolarDrop": ref(f"{PANEL}/gotosolarDrop", "Dropdown")})
    return {
        "name": ROOT,
        "layer": "UI",
        "components": [
            {"type": "RectTransform"},
            {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceOverlay", "sortingOrder": 50}},
            {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
                                                "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5}},
            {"type": "EditerUI", "fields": fields},
        ],
        "children": [{"name": "Panel", "active": False, "components": [
            rect((1, 0.5), pivot=(1, 0.5), pos=(-24, 0), size=(340, -y + 24)),
            image([0.05, 0.03, 0.03, 0.88], raycast=True)], "children": children}],
    }
