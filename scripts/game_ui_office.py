"""The intelligence office (ArmyInfoUI) under the station screens: the rank table, the player's
panel with the promotion request and the two tabs, the faction rows, the mission board and the
return-campaign panel. Placed by make_game_ui.py's station_ui()."""
from make_game_ui import TXT, image, panel, rect, ref, stretch, text

RANKS = 34
CAMP_ROWS = 4     # every faction of the design data but the last
MISSION_ROWS = 5
BACK = [0.04, 0.08, 0.14, 0.85]
GOLD = [1, 0.922, 0.016, 1]


def label(name, value, pos, size, font=20, color=None, align="MiddleLeft", anchor=(0, 1)):
    return {"name": name, "tag": TXT, "components": [
        rect(anchor, pivot=anchor, pos=pos, size=size), text(value, font, color or [1, 1, 1, 1], align)]}


def button(name, caption, pos, size, color, anchor=(0, 1), calls=None):
    fields = {"onClick": {"calls": calls}} if calls else {}
    return {"name": name, "components": [
        rect(anchor, pivot=anchor, pos=pos, size=size), image(color, raycast=True),
        {"type": "Button", "fields": fields}],
        "children": [{"name": "Text", "tag": TXT, "components": [stretch(), text(caption, 20)]}]}


def picture(name, pos, size, anchor=(0, 1)):
    return {"name": name, "components": [rect(anchor, pivot=anchor, pos=pos, size=size), image()]}


def box(name, pos, size, children, components=(), anchor=(0, 1)):
    return {"name": name, "components": [rect(anchor, pivot=anchor, pos=pos, size=size), image(BACK, raycast=True),
                                         panel(False)] + list(components), "children": children}


def rank_table(path):
    rows = []
    for i in range(RANKS):
        y = -52 - 20 * i
        rows.append(label(f"Name ({i})", "", (16, y), (140, 20), 15))
        rows.append(label(f"Exp ({i})", "", (150, y), (150, 20), 15, [0.7, 0.85, 1, 1]))
    return box("Rank", (630, -160), (300, 760), [label("Title", "军衔", (0, -10), (300, 36), 24, GOLD, "MiddleCenter")]
               + rows), \
        [ref(f"{path}/Rank/Name ({i})", "Text") for i in range(RANKS)], \
        [ref(f"{path}/Rank/Exp ({i})", "Text") for i in range(RANKS)]


def player_panel(path):
    p = f"{path}/Player"
    block = {"name": "Mission", "components": [rect((0, 1), pivot=(0, 1), pos=(300, -20), size=(460, 150))],
             "children": [picture("Icon", (0, 0), (64, 64)),
                          label("Name", "", (76, 0), (380, 30), 22),
                          label("Type", "", (76, -32), (180, 28)),
                          label("Money", "", (76, -62), (380, 28), 20, GOLD),
                          label("State", "", (76, -92), (380, 28), 20, [0.6, 1, 0.6, 1])]}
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
        label("Merit", "", (130, -60), (170, 28), 18),
        button("Promote", "申请晋升", (20, -130), (160, 44), [0.15, 0.4, 0.25, 0.9]),
        label("NoMission", "你当前没有任务", (300, -60), (460, 32), 22, [0.8, 0.8, 0.8, 1]),
        block,
        button("CampTab", "阵营情报", (20, -236), (180, 44), [0.12, 0.22, 0.36, 0.9],
               calls=[{"target": office, "method": "OpenCampInfo"}]),
        button("BoardTab", "任务公告", (214, -236), (180, 44), [0.12, 0.22, 0.36, 0.9],
               calls=[{"target": office, "method": "OpenMissionBoard"}]),
    ]
    return box("Player", (950, -160), (780, 300), children, [{"type": "PlayerMissionUI", "fields": fields}])


def camp_rows(path):
    rows = []
    for i in range(CAMP_ROWS):
        r = f"{path}/Camps/Row ({i})"
        texts = [label(f"T{k}", "", ((84 + 136 * ((k - 1) % 5)) if k else 84,
                                      -4 if k == 0 else (-34 if k <= 5 else -62)), (136 if k else 300, 26),
                       22 if k == 0 else 15, GOLD if k == 0 else None)
                 for k in range(10)]
        rows.append({"name": f"Row ({i})", "components": [
            rect((0, 1), pivot=(0, 1), pos=(12, -48 - 96 * i), size=(756, 90)), image([0.08, 0.14, 0.22, 0.8]),
            {"type": "ArmyInfoSolt", "fields": {
                "armyInfoSoltList": [ref(f"{r}/T{k}", "Text") for k in range(10)],
                "ArmyInfoSoltCampImage": ref(f"{r}/Emblem", "Image")}}],
            "children": [picture("Emblem", (8, -8), (64, 64))] + texts})
    return box("Camps", (950, -476), (780, 444), [label("Title", "阵营情报", (0, -6), (780, 36), 24, GOLD,
                                                      "MiddleCenter")] + rows), \
        [ref(f"{path}/Camps/Row ({i})", "ArmyInfoSolt") for i in range(CAMP_ROWS)]


def mission_rows(path):
    rows = []
    for i in range(MISSION_ROWS):
        r = f"{path}/Board/Row ({i})"
        rows.append({"name": f"Row ({i})", "active": False, "components": [
            rect((0, 1), pivot=(0, 1), pos=(12, -44 - 80 * i), size=(756, 76)), image([0.08, 0.14, 0.22, 0.8]),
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
                         label("Name", "", (78, -4), (150, 24), 18, GOLD),
                         label("Type", "", (230, -4), (60, 24), 18),
                         label("Money", "", (290, -4), (160, 24), 18, GOLD),
                         label("Desc", "", (78, -28), (440, 44), 14),
                         label("State", "", (520, -4), (130, 22), 15, [0.6, 1, 0.6, 1]),
                         label("Time", "", (520, -26), (130, 22), 14),
                         label("Distance", "", (520, -48), (130, 22), 14),
                         button("Take", "接受", (656, -14), (90, 44), [0.15, 0.4, 0.25, 0.9]),
                         button("GiveUp", "放弃", (656, -14), (90, 44), [0.45, 0.15, 0.1, 0.9])]})
    return box("Board", (950, -476), (780, 444), [label("Title", "任务公告", (0, -6), (780, 36), 24, GOLD,
                                                      "MiddleCenter")] + rows), \
        [ref(f"{path}/Board/Row ({i})", "MissionSlot") for i in range(MISSION_ROWS)]


def return_campaign(path):
    p = f"{path}/ReturnCampaign"
    return {"name": "ReturnCampaign", "components": [
        rect((0.5, 0), pivot=(0.5, 0), pos=(220, 10), size=(1100, 140)), image(BACK, raycast=True), panel(False),
        {"type": "AiattackNanmen", "fields": {
            "chongfanText": ref(f"{p}/Title", "Text"), "chongfantimeText": ref(f"{p}/Wait", "Text"),
            "chongfanDecText": ref(f"{p}/Desc", "Text"), "chongfanNanmenerBtn": ref(f"{p}/Go", "Button")}}],
        "children": [
            label("Title", "", (16, -8), (400, 32), 24, GOLD),
            label("Desc", "", (16, -40), (760, 96), 16, align="UpperLeft"),
            label("Wait", "", (-16, -8), (300, 30), 18, [0.8, 0.8, 0.8, 1], "MiddleRight", anchor=(1, 1)),
            button("Go", "重返战役", (-16, 16), (220, 56), [0.5, 0.15, 0.1, 0.9], anchor=(1, 0))]}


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
