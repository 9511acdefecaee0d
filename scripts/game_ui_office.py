"""The intelligence office (ArmyInfoUI) under the station screens: the rank table, the player's
panel with the promotion request and the two tabs, the faction rows, the mission board and the
return-campaign panel. Placed by make_game_ui.py's station_ui(): the rank table, the player's panel
and the return campaign in a column right of the station menu, the board (or the faction rows) right
of them, below the tips feed."""
from make_game_ui import MIN_FONT, SIDE, TIPS_BOTTOM, TOP, TXT, image, panel, rect, ref, stretch, text

RANKS = 34
CAMP_ROWS = 4     # every faction of the design data but the last
MISSION_ROWS = 5
BACK = [0.04, 0.08, 0.14, 0.85]
GOLD = [1, 0.922, 0.016, 1]


COLUMN = 724                # the left column's panels
RIGHT = 1920 - 24 - (SIDE + COLUMN + 12)  # the board's and the faction rows' width
RANK_HEIGHT, PLAYER_HEIGHT, RETURN_HEIGHT = 532, 244, 156
RIGHT_HEIGHT = 552
assert 1080 - 24 - RIGHT_HEIGHT >= TIPS_BOTTOM + 12, "the board reaches the tips feed"


def label(name, value, pos, size, font=MIN_FONT, color=None, align="MiddleLeft", anchor=(0, 1)):
    return {"name": name, "tag": TXT, "components": [
        rect(anchor, pivot=anchor, pos=pos, size=size), text(value, font, color or [1, 1, 1, 1], align)]}


def button(name, caption, pos, size, color, anchor=(0, 1), calls=None):
    fields = {"onClick": {"calls": calls}} if calls else {}
    return {"name": name, "components": [
        rect(anchor, pivot=anchor, pos=pos, size=size), image(color, raycast=True),
        {"type": "Button", "fields": fields}],
        "children": [{"name": "Text", "tag": TXT, "components": [stretch(), text(caption, MIN_FONT)]}]}


def picture(name, pos, size, anchor=(0, 1)):
    return {"name": name, "components": [rect(anchor, pivot=anchor, pos=pos, size=size), image()]}


def box(name, pos, size, children, components=(), anchor=(0, 1)):
    return {"name": name, "components": [rect(anchor, pivot=anchor, pos=pos, size=size), image(BACK, raycast=True),
                                         panel(False)] + list(components), "children": children}


def rank_table(path):
    """Two columns of seventeen ranks, each its name and the merit it needs."""
    rows = []
    half = (RANKS + 1) // 2
    for i in range(RANKS):
        x, y = 16 + 356 * (i // half), -48 - 28 * (i % half)
        rows.append(label(f"Name ({i})", "", (x, y), (116, 28)))
        rows.append(label(f"Exp ({i})", "", (x + 120, y), (216, 28), color=[0.7, 0.85, 1, 1]))
    return box("Rank", (SIDE, -TOP), (COLUMN, RANK_HEIGHT),
               [label("Title", "军衔", (0, -8), (COLUMN, 36), 24, GOLD, "MiddleCenter")] + rows), \
        [ref(f"{path}/Rank/Name ({i})", "Text") for i in range(RANKS)], \
        [ref(f"{path}/Rank/Exp ({i})", "Text") for i in range(RANKS)]


def player_panel(path):
    p = f"{path}/Player"
    block = {"name": "Mission", "components": [rect((0, 1), pivot=(0, 1), pos=(300, -20), size=(412, 150))],
             "children": [picture("Icon", (0, 0), (64, 64)),
                          label("Name", "", (76, 0), (336, 30), 24),
                          label("Type", "", (76, -32), (180, 30)),
                          label("Money", "", (76, -62), (336, 30), color=GOLD),
                          label("State", "", (76, -92), (336, 30), color=[0.6, 1, 0.6, 1])]}
    office = ref(f"{path}", None)
    fields = {
        "playerMissionUiOB": ref(f"{p}/Mission"),
        "playermissionHeadimage": ref(f"{p}/Mission/Icon", "Image"),
        "playermissionnameTxt": ref(f"{p}/Mission/Name", "Text"),
        "playermissiontypeTxt": ref(f"{p}/Mission/Type", "Text"),
        "playermissionMoneyTxt": ref(f"{p}/Mission/Money", "Text"),
        "playermissionIsgetTxt": ref(f"{p}/Mission/State", "Text"),
        "juxianUpBtn": ref(f"{p}/Promote", "Button"),
        "playerjunxianMisImage": ref(f"{p}/RankPicture", "Image"),
        "playerjunxianMisjunxianNameTxt": ref(f"{p}/RankName", "Text"),
        "playerjunxianMisjunxianExpTxt": ref(f"{p}/Merit", "Text"),
        "playerhavemissTxt": ref(f"{p}/NoMission", "Text")}
    children = [
        picture("RankPicture", (20, -20), (96, 96)),
        label("RankName", "", (130, -24), (160, 32), 24, GOLD),
        label("Merit", "", (130, -60), (170, 30)),
        button("Promote", "申请晋升", (20, -130), (160, 44), [0.15, 0.4, 0.25, 0.9]),
        label("NoMission", "你当前没有任务", (300, -60), (412, 32), 24, [0.8, 0.8, 0.8, 1]),
        block,
        button("CampTab", "阵营情报", (20, -184), (180, 44), [0.12, 0.22, 0.36, 0.9],
               calls=[{"target": office, "method": "OpenCampInfo"}]),
        button("BoardTab", "任务公告", (214, -184), (180, 44), [0.12, 0.22, 0.36, 0.9],
               calls=[{"target": office, "method": "OpenMissionBoard"}]),
    ]
    return box("Player", (SIDE, -(TOP + RANK_HEIGHT + 12)), (COLUMN, PLAYER_HEIGHT), children,
               [{"type": "PlayerMissionUI", "fields": fields}])


def right_box(name, title, children):
    """The board's (or the faction rows') panel: right of the column, below the tips feed."""
    return box(name, (-24, 24), (RIGHT, RIGHT_HEIGHT),
               [label("Title", title, (0, -6), (RIGHT, 36), 24, GOLD, "MiddleCenter")] + children, anchor=(1, 0))


def camp_rows(path):
    """A row per faction: the emblem, the name, then its nine counts in three columns."""
    rows = []
    for i in range(CAMP_ROWS):
        r = f"{path}/Camps/Row ({i})"
        texts = [label("T0", "", (84, -4), (300, 30), 24, GOLD)]
        texts += [label(f"T{k}", "", (84 + 198 * ((k - 1) % 3), -36 - 28 * ((k - 1) // 3)), (194, 28))
                  for k in range(1, 10)]
        rows.append({"name": f"Row ({i})", "components": [
            rect((0, 1), pivot=(0, 1), pos=(8, -44 - 126 * i), size=(RIGHT - 16, 120)), image([0.08, 0.14, 0.22, 0.8]),
            {"type": "ArmyInfoSolt", "fields": {
                "armyInfoSoltList": [ref(f"{r}/T{k}", "Text") for k in range(10)],
                "ArmyInfoSoltCampImage": ref(f"{r}/Emblem", "Image")}}],
            "children": [picture("Emblem", (8, -8), (64, 64))] + texts})
    return right_box("Camps", "阵营情报", rows), [ref(f"{path}/Camps/Row ({i})", "ArmyInfoSolt") for i in range(CAMP_ROWS)]


def mission_rows(path):
    """A row per mission: the head, then name, kind and reward over the two-line description, then
    state, end and distance, then the take (or give-up) button."""
    rows = []
    for i in range(MISSION_ROWS):
        r = f"{path}/Board/Row ({i})"
        rows.append({"name": f"Row ({i})", "active": False, "components": [
            rect((0, 1), pivot=(0, 1), pos=(8, -44 - 100 * i), size=(RIGHT - 16, 92)), image([0.08, 0.14, 0.22, 0.8]),
            {"type": "MissionSlot", "fields": {
                "missionHeadimage": ref(f"{r}/Head", "Image"),
                "missionnameTxt": ref(f"{r}/Name", "Text"),
                "missiontypeTxt": ref(f"{r}/Type", "Text"),
                "missionDescTxt": ref(f"{r}/Desc", "Text"),
                "missionMoneyTxt": ref(f"{r}/Money", "Text"),
                "missionIsgetTxt": ref(f"{r}/State", "Text"),
                "missionStartTimeTxt": ref(f"{r}/Time", "Text"),
                "missiondistanceTxt": ref(f"{r}/Distance", "Text"),
                "missionGetBtn": ref(f"{r}/Take", "Button"),
                "missiongiveUpBtn": ref(f"{r}/GiveUp", "Button")}}],
            "children": [picture("Head", (6, -6), (64, 64)),
                         label("Name", "", (78, -4), (130, 28), color=GOLD),
                         label("Type", "", (212, -4), (52, 28)),
                         label("Money", "", (268, -4), (170, 28), color=GOLD),
                         label("Desc", "", (78, -34), (360, 56), align="UpperLeft"),
                         label("State", "", (446, -4), (172, 28), color=[0.6, 1, 0.6, 1]),
                         label("Time", "", (446, -32), (172, 28)),
                         label("Distance", "", (446, -60), (172, 28)),
                         button("Take", "接受", (RIGHT - 16 - 66, -24), (60, 44), [0.15, 0.4, 0.25, 0.9]),
                         button("GiveUp", "放弃", (RIGHT - 16 - 66, -24), (60, 44), [0.45, 0.15, 0.1, 0.9])]})
    return right_box("Board", "任务公告", rows), [ref(f"{path}/Board/Row ({i})", "MissionSlot") for i in range(MISSION_ROWS)]


def return_campaign(path):
    p = f"{path}/ReturnCampaign"
    return {"name": "ReturnCampaign", "components": [
        rect((0, 0), pivot=(0, 0), pos=(SIDE, 24), size=(COLUMN, RETURN_HEIGHT)), image(BACK, raycast=True),
        panel(False),
        {"type": "AiattackNanmen", "fields": {
            "chongfanText": ref(f"{p}/Title", "Text"), "chongfantimeText": ref(f"{p}/Wait", "Text"),
            "chongfanDecText": ref(f"{p}/Desc", "Text"), "chongfanNanmenerBtn": ref(f"{p}/Go", "Button")}}],
        "children": [
            label("Title", "", (16, -8), (440, 32), 24, GOLD),
            label("Desc", "", (16, -40), (460, 112), align="UpperLeft"),
            label("Wait", "", (-16, -8), (240, 30), color=[0.8, 0.8, 0.8, 1], align="MiddleRight", anchor=(1, 1)),
            button("Go", "重返战役", (-16, 16), (200, 56), [0.5, 0.15, 0.1, 0.9], anchor=(1, 0))]}


def office_ui(root):
    path = f"{root}/ArmyInfo"
    rank, names, exps = rank_table(path)
    camps, camp_refs = camp_rows(path)
    board, slot_refs = mission_rows(path)
    panel_ref = lambda name: ref(f"{path}/{name}", "AnimatedPanel")
    return {"name": "ArmyInfo", "components": [stretch(), {"type": "ArmyInfoUI", "fields": {
        "ArmyInfoList": camp_refs, "MissionSlotList": slot_refs,
        "armyJunxianNameTxtList": names, "armyJunxianExpTxtList": exps,
        "junxianInterface": panel_ref("Rank"), "campInfoInterface": panel_ref("Camps"),
        "shangjinInfoInterface": panel_ref("Board"), "playerMisInfoInterface": panel_ref("Player"),
        "chongfanNanmenInterface": panel_ref("ReturnCampaign")}}],
        "children": [rank, player_panel(path), camps, board, return_campaign(path)]}
