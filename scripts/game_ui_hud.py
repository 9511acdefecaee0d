"""The flight HUD's own widgets inside UI/GameUI's `PlayerUI`: funds, rank, portrait, the view
toggles, return to station, fast move and the mission line. make_game_ui.py adds `fields()` to the
PlayerUI component, `children()` to its children and uses `ship_and_hangar()` for the row of views.

Layout (reference 1920 wide): the player block in the bottom-left corner, below the floating
messages and clear of the battle panel's own-ship slots; the four views in the bar right of it, the
close and return buttons right of the bar (the right of the foot stays free for the panels the
views open); fast move and the mission line at the top right, above the tips feed; the fast-move
countdown in the top row left of them."""
from make_game_ui import MIN_FONT, TXT, image, rect, ref, stretch, text

HUD = "PlayerUI"
INFO = f"{HUD}/PlayerInfo"
ROW = f"{HUD}/ShipAndHangar"
YELLOW = [1, 0.922, 0.016, 1]
BUTTON = [0.1, 0.2, 0.35, 0.85]
BAR_X, BAR_WIDTH = 284, 720  # the bar of views, right of the player block
VIEWS = [("MiniMapView", "playerMiniMapInfoTog", "星图"), ("WeaponView", "playerwearponInfoTog", "武器"),
         ("CargoView", "playerBussineesInfoTog", "货舱"), ("ShipView", "playershipInfoTog", "舰船")]


def fields():
    out = {
        "_playerMoneyTxt": ref(f"{INFO}/Funds", "Text"),
        "_playerLvNameTxt": ref(f"{INFO}/RankName", "Text"),
        "_junxianLevelTxt": ref(f"{INFO}/Experience", "Text"),
        "_junxianLevelImage": ref(f"{INFO}/Insignia", "Image"),
        "_playerHeadimage": ref(f"{INFO}/Portrait", "Image"),
        "closePlayerUIbtn": ref(f"{HUD}/CloseViews", "Button"),
        "backSationBtn": ref(f"{HUD}/BackStation", "Button"),
        "fastMovetog": ref(f"{HUD}/FastMoveToggle", "Toggle"),
        "fastMoveSlider": ref(f"{HUD}/FastMoveSlider", "FastMoveSlider"),
        "lookmissiontog": ref(f"{HUD}/MissionToggle", "Toggle"),
        "lookmissionTxt": ref(f"{HUD}/MissionLabel"),
    }
    for name, field, _ in VIEWS:
        out[field] = ref(f"{ROW}/{name}", "Toggle")
    return out


def _toggle(path, name, label, place, group=None, width=120):
    """A toggle whose checkmark is a yellow bar along its bottom; off when the scene starts."""
    toggle = {"isOn": False, "graphic": ref(f"{path}/Check", "Image")}
    if group:
        toggle["group"] = ref(group, "ToggleGroup")
    return {"name": name, "components": [place, image([0.12, 0.22, 0.36, 0.9], raycast=True),
                                         {"type": "Toggle", "fields": toggle}],
            "children": [
                {"name": "Check", "components": [rect((0.5, 0), pivot=(0.5, 0), size=(width, 6)), image(YELLOW)]},
                {"name": "Text", "tag": TXT, "components": [stretch(), text(label, 24)]}]}


def _button(name, label, place, colour=BUTTON, active=True):
    return {"name": name, "active": active, "components": [place, image(colour, raycast=True), {"type": "Button"}],
            "children": [{"name": "Text", "tag": TXT, "components": [stretch(), text(label, 24)]}]}


def ship_and_hangar():
    """The bottom bar (PlayerUI.playerUIshipandcangkuinterface): star map, weapons, cargo and ship,
    one group in which every view may be off."""
    toggles = [_toggle(f"{ROW}/{name}", name, label, rect(pos=(-255 + 170 * i, 0), size=(150, 48)), group=ROW,
                       width=150)
               for i, (name, _, label) in enumerate(VIEWS)]
    return {"name": "ShipAndHangar", "components": [
        rect((0, 0), pivot=(0, 0), pos=(BAR_X, 24), size=(BAR_WIDTH, 64)),
        image([0.05, 0.1, 0.18, 0.75]),
        {"type": "AnimatedPanel", "fields": {"startShown": True}},
        {"type": "ToggleGroup", "fields": {"allowSwitchOff": True}}],
        "children": toggles}


def _player_info():
    """Portrait and insignia side by side, then the rank's name, the experience and the funds."""
    corner = lambda pos, size: rect((0, 1), pivot=(0, 1), pos=pos, size=size)
    return {"name": "PlayerInfo", "components": [
        rect((0, 0), pivot=(0, 0), pos=(24, 24), size=(236, 220)), image([0.04, 0.08, 0.14, 0.8])],
        "children": [
            {"name": "Portrait", "components": [corner((8, -8), (96, 96)), image()]},
            {"name": "Insignia", "components": [corner((132, -20), (72, 72)), image(sprite="UI/rank (0)")]},
            {"name": "RankName", "tag": TXT, "components": [
                corner((8, -110), (220, 34)), text("", 24, align="MiddleLeft")]},
            {"name": "Experience", "tag": TXT, "components": [
                corner((8, -144), (220, 28)), text("", MIN_FONT, [0.75, 0.85, 1, 1], "MiddleLeft")]},
            {"name": "Funds", "tag": TXT, "components": [
                corner((8, -176), (220, 34)), text("资金 0", 24, YELLOW, "MiddleLeft")]}]}


def _fast_move_slider():
    path = f"{HUD}/FastMoveSlider"
    return {"name": "FastMoveSlider", "active": False, "components": [
        rect((1, 1), pivot=(1, 1), pos=(-296, -28), size=(480, 40)), image([0.04, 0.08, 0.14, 0.8]),
        {"type": "FastMoveSlider", "fields": {"FastMoveSliderTxt": ref(f"{path}/Seconds", "Text"),
                                              "fastMoveSlider_": ref(f"{path}/Bar", "Slider")}}],
        "children": [
            {"name": "Bar", "components": [
                rect((0, 0.5), pivot=(0, 0.5), pos=(12, 0), size=(360, 12)),
                {"type": "Slider", "fields": {"minValue": 0, "maxValue": 50, "value": 50, "interactable": False,
                                              "fillRect": ref(f"{path}/Bar/Fill Area/Fill")}}],
             "children": [
                 {"name": "Background", "components": [stretch(), image([0, 0, 0, 0.6])]},
                 {"name": "Fill Area", "components": [stretch()], "children": [
                     {"name": "Fill", "components": [stretch(), image([0.3, 0.75, 1, 1])]}]}]},
            {"name": "Seconds", "tag": TXT, "components": [
                rect((1, 0.5), pivot=(1, 0.5), pos=(-12, 0), size=(90, 36)),
                text("50.0", MIN_FONT, YELLOW, "MiddleRight")]}]}


def children():
    top_right = lambda x, size=(120, 48): rect((1, 1), pivot=(1, 1), pos=(x, -24), size=size)
    # Right of the bar of views.
    beside_row = lambda x, width: rect((0, 0), pivot=(0, 0), pos=(BAR_X + BAR_WIDTH + x, 32), size=(width, 48))
    return [
        _player_info(),
        # Shown with a view; the return button with the star map only.
        _button("CloseViews", "关闭", beside_row(16, 150), [0.45, 0.18, 0.15, 0.9], active=False),
        _button("BackStation", "返回空间站", beside_row(182, 190), [0.15, 0.4, 0.25, 0.9], active=False),
        _toggle(f"{HUD}/FastMoveToggle", "FastMoveToggle", "加速", top_right(-24)),
        _toggle(f"{HUD}/MissionToggle", "MissionToggle", "任务", top_right(-160)),
        {"name": "MissionLabel", "active": False, "tag": TXT, "components": [
            rect((1, 1), pivot=(1, 1), pos=(-160, -76), size=(200, 36)), text("任务导航", 24, [0.3, 0.9, 1, 1])]},
        _fast_move_slider(),
    ]
