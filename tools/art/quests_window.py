"""The quests window's template: a list with a button per stage of every quest list in the
configuration (UIWindowQuests, ButtonQuestList, QuestSorter) and the detail pane of the stage chosen."""
import json
import os
from common import *
from shop_window import rt, label, image, BROWN, CREAM, WHITE

# The quest lists in the profile's order, with the picture each stage of the list shows.
LISTS = [("main", "mainAchievements", "sprites/ui/cup.svg"), ("mobs", "mobsAchievements", "sprites/ui/skull.svg"),
         ("coins", "coinsAchievements", "sprites/ui/coin.svg"), ("time", "timeAchievements", "sprites/ui/clock.svg"),
         ("bricks", "bricksAchievements", "sprites/ui/brick.svg"), ("levels", "levelsAchievements", "sprites/ui/star.svg")]
GOLD = '#ffd23fff'

with open(os.path.join(ROOT, "configuration.json")) as f:
    CONFIG = json.load(f)

def list_button(kind, stage, quest, icon):
    return {"name": "Quest_%s_%d" % (kind, stage + 1), "layer": "UI", "components": [
        rt((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 60)),
        {"type": "Image", "sprite": "sprites/ui/panel_dark.svg", "imageType": "Sliced"},
        {"type": "Button", "onClick": [{"target": ".", "method": "ButtonQuestList.OnClick"}]},
        {"type": "ButtonQuestList", "achievmentType": [k for k, _, _ in LISTS].index(kind), "achievmentLevel": stage,
         "questSprite": icon}],
        "children": [image("Icon", icon, (12, 0), (42, 42), (0, 0.5), (0, 0.5)),
                     label("Title", quest["keyName"], (66, 0), (-80, -8), 26, "MiddleLeft", (0, 0), (1, 1), (0, 0.5),
                           color=CREAM)]}

buttons = [list_button(kind, i, q, icon) for kind, key, icon in LISTS for i, q in enumerate(CONFIG[key])]

quest_list = {"name": "List", "layer": "UI", "components": [
    rt((0, 0), (0, 1), (0, 0.5), (28, -36), (440, -140)),
    {"type": "Image", "sprite": "sprites/ui/panel_dark.svg", "imageType": "Sliced", "color": "#ffffff80"},
    {"type": "RectMask"},
    {"type": "ScrollRect", "content": "Content", "vertical": True, "horizontal": False, "movementType": "Clamped"}],
    "children": [{"name": "Content", "layer": "UI", "components": [
        rt((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0)),
        {"type": "VerticalLayoutGroup", "padding": {"left": 8, "right": 8, "top": 8, "bottom": 8}, "spacing": 6,
         "childControlWidth": True, "childControlHeight": False},
        {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"},
        {"type": "QuestSorter"}], "children": buttons}]}

def reward(name, icon, x):
    return {"name": name, "layer": "UI", "components": [rt((0, 0.5), None, (0, 0.5), (x, 0), (150, 56))],
            "children": [image("Icon", icon, (0, 0), (46, 46), (0, 0.5), (0, 0.5)),
                         label("Value", "", (54, 0), (-54, 0), 32, "MiddleLeft", (0, 0), (1, 1), (0, 0.5),
                               color='#2e7d32ff', localized=False)]}

detail = {"name": "Detail", "layer": "UI", "components": [rt((1, 0), (1, 1), (1, 0.5), (-28, -36), (520, -140))],
    "children": [
        image("Picture", "sprites/ui/cup.svg", (0, 0), (96, 96), (0, 1), (0, 1)),
        label("QuestTitle", "", (112, 0), (-112, 96), 34, "MiddleLeft", (0, 1), (1, 1), (0, 1)),
        label("Description", "", (0, -108), (0, 84), 26, "UpperLeft", (0, 1), (1, 1), (0.5, 1), wrap=True),
        label("RewardName", "reward", (0, -200), (0, 36), 26, "MiddleLeft", (0, 1), (1, 1), (0.5, 1)),
        {"name": "Rewards", "layer": "UI", "components": [rt((0, 1), (1, 1), (0.5, 1), (0, -238), (0, 56))],
         "children": [reward("Coins", "sprites/ui/coin.svg", 0), reward("Expa", "sprites/ui/star.svg", 170),
                      reward("Crystals", "sprites/ui/crystal.svg", 340)]},
        label("RewardOther", "reward_bonus_world", (0, -238), (0, 56), 28, "MiddleLeft", (0, 1), (1, 1), (0.5, 1),
              color='#2e7d32ff'),
        label("ProgressName", "progress", (0, -306), (0, 36), 26, "MiddleLeft", (0, 1), (1, 1), (0.5, 1)),
        {"name": "ProgressBar", "layer": "UI", "components": [
            rt((0, 1), None, (0, 1), (0, -346), (330, 40)),
            {"type": "Image", "sprite": "sprites/ui/bar_frame.svg", "raycastTarget": False},
            {"type": "ProgressBar", "bar": "Fill", "text": "Percent"}],
         "children": [{"name": "Fill", "layer": "UI", "components": [
                           rt((0, 0.5), None, (0, 0.5), (8, 0), (314, 24)),
                           {"type": "Image", "sprite": "sprites/ui/bar_fill_green.svg", "raycastTarget": False}]},
                      label("Percent", "", (0, 0), (0, 0), 22, "MiddleCenter", (0, 0), (1, 1), color=WHITE,
                            localized=False)]},
        label("Progress", "", (0, -346), (176, 40), 28, "MiddleRight", (1, 1), None, (1, 1), localized=False),
        {"name": "ButtonGet", "layer": "UI", "components": [
            rt((0.5, 0), None, (0.5, 0), (0, 0), (240, 72)),
            {"type": "Image", "sprite": "sprites/ui/button_green.svg", "imageType": "Sliced"},
            {"type": "Button", "onClick": [{"target": "../..", "method": "UIWindowQuests.OnButtonGet"}]}],
         "children": [label("Caption", "get", (0, 2), (-20, -12), 30, "MiddleCenter", (0, 0), (1, 1), color=WHITE)]}]}

window = {"version": 1, "name": "WindowQuests", "layer": "UI", "active": False,
          "comment": "The quests window (UIWindowQuests); written by tools/art/quests_window.py from the configuration's quest lists.",
          "components": [rt((0.5, 0.5), None, (0.5, 0.5), (0, -40), (1060, 600)),
                         {"type": "Image", "sprite": "sprites/ui/panel.svg", "imageType": "Sliced"},
                         {"type": "UIWindowQuests", "id": "quests", "scaleClosed": 0.5, "scaleOpenned": 1,
                          "tweenDuration": 0.4, "buttons": ["ButtonClose", "Detail/ButtonGet"],
                          "imageQuest": "Detail/Picture", "textTitle": "Detail/QuestTitle",
                          "textDesc": "Detail/Description", "textCoins": "Detail/Rewards/Coins/Value",
                          "textExpa": "Detail/Rewards/Expa/Value", "textCrystals": "Detail/Rewards/Crystals/Value",
                          "rewardsResourceable": ["Detail/Rewards"], "textReward": "Detail/RewardOther",
                          "keyRewardText": "reward_bonus_world", "progressBar": "Detail/ProgressBar",
                          "textProgress": "Detail/Progress", "imageButtonGet": "Detail/ButtonGet",
                          "textGetButton": "Detail/ButtonGet/Caption", "keyGetText": "get", "keyRecdText": "received",
                          "selectedListButtonSprite": "sprites/ui/button_orange.svg",
                          "questSorter": "List/Content"}],
          "children": [
              label("Title", "quests", (0, -16), (500, 56), 40, amin=(0.5, 1), pivot=(0.5, 1)),
              quest_list, detail,
              {"name": "ButtonClose", "layer": "UI", "components": [
                  rt((1, 1), None, (0.5, 0.5), (-16, -16), (88, 88)),
                  {"type": "Image", "sprite": "sprites/ui/button_round.svg"},
                  {"type": "Button", "onClick": [{"target": "../..", "method": "UIManager.CloseWindow", "arg": "quests"}]}],
               "children": [image("Icon", "sprites/ui/close.svg", (0, 0), (48, 48))]}]}

write('templates/ui/windows/quests.json', json.dumps(window, indent=1, ensure_ascii=False) + '\n')
