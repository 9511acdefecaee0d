"""The warp-service screen's templates: the destination panel with its rows (TunnelUI and its
TunnelSlotUI rows, under ShipStationUI/Tunnel) and the flight HUD's warp toggle. make_game_ui.py
places them: the panel right of the station menu, left of the tips feed.

A row's name line is written only for a planet; the scene names the other destinations of its
station engine through `row_name(i)` (scripts/solar01_tunnels.py)."""
from make_game_ui import SIDE, TIPS_LEFT, TOP, TXT, image, panel, rect, ref, stretch, text

ROWS = 8  # two columns of four
ROW_SIZE = (460, 140)
PANEL = (16 + 2 * ROW_SIZE[0] + 12 + 16, 80 + 4 * (ROW_SIZE[1] + 10) + 6)
assert SIDE + PANEL[0] <= TIPS_LEFT - 12, "the warp panel reaches the tips feed"


def row_name(i):
    """The path, inside UI/GameUI, of row i's name line."""
    return f"ShipStationUI/Tunnel/Destinations/Row ({i})/Name"


def _row(root, i):
    path = f"{root}/Destinations/Row ({i})"
    x = 16 + (ROW_SIZE[0] + 12) * (i % 2)
    y = -80 - (ROW_SIZE[1] + 10) * (i // 2)
    return {"name": f"Row ({i})", "components": [
        rect((0, 1), pivot=(0, 1), pos=(x, y), size=ROW_SIZE), image([0.08, 0.14, 0.24, 0.9]),
        {"type": "TunnelSlotUI", "fields": {
            "tunnelSlotID": i,
            "planetTunnelImage": ref(f"{path}/Picture", "Image"),
            "planetTunnelPriceTxt": ref(f"{path}/Fare", "Text"),
            "planetTunnelBtn": ref(f"{path}/Go", "Button"),
            "TunnelTargetNameTxt": ref(f"{path}/Name", "Text")}}],
        "children": [
            {"name": "Picture", "components": [rect((0, 0.5), pivot=(0, 0.5), pos=(10, 0), size=(110, 110)), image()]},
            {"name": "Name", "tag": TXT, "components": [
                rect((0, 1), pivot=(0, 1), pos=(130, -14), size=(316, 40)), text("", 26, align="MiddleLeft")]},
            {"name": "Fare", "tag": TXT, "components": [
                rect((0, 0), pivot=(0, 0), pos=(130, 14), size=(200, 40)),
                text("", 24, [1, 0.922, 0.016, 1], "MiddleLeft")]},
            {"name": "Go", "components": [
                rect((1, 0), pivot=(1, 0), pos=(-12, 12), size=(110, 48)), image([0.2, 0.3, 0.6, 0.95], raycast=True),
                {"type": "Button"}],
             "children": [{"name": "Text", "tag": TXT, "components": [stretch(), text("迁跃", 26)]}]},
        ]}


def tunnel_ui(root):
    """ShipStationUI/Tunnel: the screen's component and its panel of destination rows."""
    return {"name": "Tunnel", "components": [stretch(), {"type": "TunnelUI", "fields": {
        "tunnelUIInterface": ref(f"{root}/Tunnel/Destinations", "AnimatedPanel"),
        "planetTunnelSlotList": [ref(f"{root}/Tunnel/Destinations/Row ({i})", "TunnelSlotUI") for i in range(ROWS)]}}],
        "children": [{"name": "Destinations", "components": [
            rect((0, 1), pivot=(0, 1), pos=(SIDE, -TOP), size=PANEL),
            image([0.04, 0.08, 0.14, 0.85], raycast=True), panel(False)],
            "children": [{"name": "Title", "tag": TXT, "components": [
                rect((0.5, 1), pivot=(0.5, 1), pos=(0, -24), size=(600, 48)), text("迁跃服务", 32)]}]
            + [_row(f"{root}/Tunnel", i) for i in range(ROWS)]}]}


def warp_toggle():
    """The HUD's toggle for a warp from open space (PlayerUI.backNeartog), beside the hologram one."""
    return {"name": "WarpToggle", "components": [
        rect((0, 1), pivot=(0, 1), pos=(240, -24), size=(120, 48)), image([0.2, 0.3, 0.6, 0.85], raycast=True),
        {"type": "Toggle", "fields": {"isOn": False, "graphic": ref("PlayerUI/WarpToggle/Check", "Image")}}],
        "children": [
            {"name": "Check", "components": [rect((0.5, 0), pivot=(0.5, 0), size=(120, 6)),
                                             image([1, 0.922, 0.016, 1])]},
            {"name": "Text", "tag": TXT, "components": [stretch(), text("迁跃", 24)]}]}
