"""The hail dialogue's template (GameUI/ShipContactUI): portrait, rank insignia, emblem, name and
rank, friendliness, the talk line and the seven buttons. make_game_ui.py places it, in the
bottom-right corner: below the tips feed, above the HUD's foot, where the battle panel's orders
stand in a fight (a fight closes the dialogue)."""
from make_game_ui import MIN_FONT, TXT, image, panel, rect, ref, stretch, text

ROOT = "ShipContactUI"
BUTTONS = [("Attack", "shipContactUIAttackBtn", "攻击", [0.55, 0.15, 0.12, 0.95]),
           ("Bussiness", "shipContactUIBussinessBtn", "交易", [0.15, 0.4, 0.25, 0.95]),
           ("Mission", "shipContactUIMissionBtn", "任务", [0.2, 0.3, 0.55, 0.95]),
           ("Recruit", "shipContactUIaddCaptainBtn", "招募", [0.45, 0.35, 0.1, 0.95]),
           ("EnterStation", "shipContactUIenterStationBtn", "进入空间站", [0.2, 0.3, 0.55, 0.95]),
           ("Leave", "shipContactUILeaveBtn", "离开", [0.3, 0.3, 0.3, 0.95])]


def _button(i, name, label, colour):
    x = -180 + 180 * (i % 3)
    y = 30 + 64 * (1 - i // 3)
    return {"name": name, "components": [
        rect((0.5, 0), pivot=(0.5, 0), pos=(x, y), size=(168, 52)), image(colour, raycast=True), {"type": "Button"}],
        "children": [{"name": "Text", "tag": TXT, "components": [stretch(), text(label, 24)]}]}


def contact_ui():
    fields = {
        "shipContactUIImag": ref(f"{ROOT}/Portrait", "Image"),
        "shipContactUILevelImag": ref(f"{ROOT}/Rank", "Image"),
        "shipContactUIcampImag": ref(f"{ROOT}/Camp", "Image"),
        "shipContactUITalkTxt": ref(f"{ROOT}/Talk", "Text"),
        "shipContactUINameTxt": ref(f"{ROOT}/Name", "Text"),
        "shipContactUILoveTxt": ref(f"{ROOT}/Love", "Text"),
        "closeShipContactUIBtn": ref(f"{ROOT}/Close", "Button"),
    }
    for name, field, _, _ in BUTTONS:
        fields[field] = ref(f"{ROOT}/{name}", "Button")
    return {"name": ROOT, "components": [
        rect((1, 0), pivot=(1, 0), pos=(-24, 100), size=(580, 420)), image([0.04, 0.08, 0.14, 0.88], raycast=True),
        panel(False), {"type": "ShipContactUI", "fields": fields}],
        "children": [
            {"name": "Portrait", "components": [rect((0, 1), pivot=(0, 1), pos=(20, -20), size=(128, 128)), image()]},
            {"name": "Rank", "components": [rect((0, 1), pivot=(0, 1), pos=(160, -76), size=(64, 64)), image()]},
            {"name": "Camp", "components": [rect((1, 1), pivot=(1, 1), pos=(-20, -20), size=(96, 96)), image()]},
            {"name": "Name", "tag": TXT, "components": [
                rect((0, 1), pivot=(0, 1), pos=(160, -20), size=(300, 48)), text("", 26, align="MiddleLeft")]},
            {"name": "Love", "tag": TXT, "components": [
                rect((0, 1), pivot=(0, 1), pos=(236, -88), size=(220, 40)),
                text("", MIN_FONT, [0.3, 0.9, 1, 1], "MiddleLeft")]},
            {"name": "Talk", "tag": TXT, "components": [
                rect((0.5, 1), pivot=(0.5, 1), pos=(0, -164), size=(540, 80)), text("", 24, align="UpperLeft")]},
            {"name": "Close", "components": [
                rect((1, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(36, 36)), image([0.85, 0.25, 0.2, 0.9], raycast=True),
                {"type": "Button"}]},
        ] + [_button(i, name, label, colour) for i, (name, _, label, colour) in enumerate(BUTTONS)]}
