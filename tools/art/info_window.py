"""The information window's templates: the window with its tabs and sections, and the enemy card."""
from common import *

BROWN = '#5b3a1eff'

def rt(amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax or amin), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}

def label(name, key, pos, size, fs=28, align="MiddleCenter", amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5), wrap=False, color=BROWN):
    o = {"name": name, "layer": "UI", "components": [
        rt(amin, amax, pivot, pos, size),
        {"type": "Text", "fontSize": fs, "alignment": align, "color": color, "raycastTarget": False, "wrap": wrap,
         "bestFit": True, "minSize": 12}]}
    if key is not None: o["components"].append({"type": "LocalizedText", "key": key})
    return o

def image(name, sprite, pos, size, amin=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"name": name, "layer": "UI", "components": [
        rt(amin, None, pivot, pos, size),
        {"type": "Image", "sprite": sprite, "raycastTarget": False, "preserveAspect": True}]}

def section(name, children, active=False):
    return {"name": name, "layer": "UI", "active": active,
            "components": [rt((0, 0), (1, 1), (0.5, 0.5), (0, -50), (-60, -250))], "children": children}

def entry_grid(entries, cols=5, cell=(200, 190), picture=(110, 110)):
    out = []
    for i, (sprite, key) in enumerate(entries):
        r, c = divmod(i, cols)
        n = min(cols, len(entries) - r * cols)
        x = (c - (n - 1) / 2) * cell[0]; y = -r * cell[1]
        out.append({"name": "Entry%d" % (i + 1), "layer": "UI",
                    "components": [rt((0.5, 1), None, (0.5, 1), (x, y), (cell[0] - 16, cell[1] - 10))],
                    "children": [image("Picture", sprite, (0, -8), picture, (0.5, 1), (0.5, 1)),
                                 label("Name", key, (0, 0), (-8, 56), 24, amin=(0, 0), amax=(1, 0), pivot=(0.5, 0), wrap=True)]})
    return out

TABS = ["history", "characters", "locations", "bosses", "enemies", "items", "objects", "obstacles", "credits"]

def tab(i, key):
    w = 116
    return {"name": "Tab%d" % i, "layer": "UI", "components": [
        rt((0.5, 0.5), None, (0.5, 0.5), ((i - 4) * (w + 4), 0), (w, 58)),
        {"type": "Image", "sprite": "sprites/ui/button_grey.svg", "imageType": "Sliced"},
        {"type": "Button", "onClick": [{"target": "..", "method": "ToggleGroup.OnToggleButton", "arg": i}]},
        {"type": "ToggleButton", "selectedImage": "sprites/ui/button_blue.svg", "normalImage": "sprites/ui/button_grey.svg"}],
        "children": [label("Label", key, (0, 3), (-14, -16), 22, amin=(0, 0), amax=(1, 1), color='#ffffffff')]}

def link(name, key, method, x):
    return {"name": name, "layer": "UI", "components": [
        rt((0.5, 0), None, (0.5, 0), (x, 10), (250, 70)),
        {"type": "Image", "sprite": "sprites/ui/button_blue.svg", "imageType": "Sliced"},
        {"type": "Button", "onClick": [{"target": "../../..", "method": "UIWindowInfo." + method}]}],
        "children": [label("Label", key, (0, 3), (-20, -16), 26, amin=(0, 0), amax=(1, 1), color='#ffffffff')]}

def text_section(name, key, extra=()):
    return section(name, [label("Text", key, (0, 0), (-40, -20), 28, "UpperLeft", (0, 0), (1, 1), wrap=True)] + list(extra))

sections = [
    text_section("History", "info_history"),
    section("Characters", []),
    section("Locations", entry_grid([("sprites/ui/locations/world%d.svg" % n, k) for n, k in enumerate(
        ["world_green_forest", "world_sandy_desert", "world_winterland", "world_maya_ruins", "world_elven_castle",
         "world_bonus_levels"], 1)], cols=3, cell=(340, 215), picture=(256, 144))),
    section("Bosses", [], False),
    section("Enemies", [], False),
    section("Items", entry_grid([("sprites/items/coin_0.svg", "item_coin"), ("sprites/items/crystal.svg", "item_crystal"),
                                 ("sprites/items/vial.svg", "item_health"), ("sprites/items/scroll.svg", "item_scroll"),
                                 ("sprites/items/chest_closed.svg", "item_chest"), ("sprites/items/axe_pickup.svg", "item_axe"),
                                 ("sprites/items/shield.svg", "powerup_shield"), ("sprites/items/speed.svg", "powerup_speed"),
                                 ("sprites/items/magnet.svg", "powerup_magnet"), ("sprites/items/weight.svg", "powerup_weight")])),
    section("Objects", entry_grid([("sprites/items/checkpoint.svg", "checkpoint"), ("sprites/items/teleport_stand.svg", "teleport"),
                                   ("sprites/items/platform.svg", "info_platform"), ("sprites/ui/brick.svg", "bricks")], cols=4)),
    section("Obstacles", entry_grid([("sprites/items/spikes.svg", "info_spikes")], cols=1)),
    text_section("Credits", "info_credits", [
        link("ButtonSite", "our_site", "OnVisitSiteClick", -390), link("ButtonNews", "follow_us", "OnButtonFacebook", -130),
        link("ButtonCommunity", "follow_us", "OnButtonTwitter", 130), link("ButtonRate", "rate_game", "OnButtonRateUs", 390)]),
]
for s_ in sections[3:5]:
    first, count = (7, 5) if s_["name"] == "Bosses" else (0, 7)
    s_["components"].append({"type": "UIInfoEnemyList", "cardPrefab": "templates/ui/windows/info_enemy_card.json",
                             "first": first, "count": count, "columns": 4, "cell": [250, 330]})
# The heroes' cards come from the configuration: a hero shows once its portrait is drawn.
sections[1]["components"].append({"type": "UIInfoHeroList", "cardPrefab": "templates/ui/windows/info_hero_card.json",
                                  "columns": 2, "cell": [540, 215]})
sections[0]["active"] = True

window = {"version": 1, "name": "WindowInfo", "layer": "UI", "active": False,
          "comment": "The information window (UIWindowInfo); written by tools/art/info_window.py.",
          "components": [rt((0.5, 0.5), None, (0.5, 0.5), (0, -10), (1160, 680)),
                         {"type": "Image", "sprite": "sprites/ui/panel.svg", "imageType": "Sliced"},
                         {"type": "UIWindowInfo", "id": "info", "scaleClosed": 0.5, "scaleOpenned": 1, "tweenDuration": 0.4,
                          "buttons": ["ButtonClose"], "toggleButtons": "Tabs", "textTitle": "Title",
                          "sections": ["Sections/" + s_["name"] for s_ in sections]}],
          "children": [
              label("Title", "history", (0, -24), (600, 60), 40, amin=(0.5, 1), pivot=(0.5, 1)),
              {"name": "Tabs", "layer": "UI", "components": [
                  rt((0.5, 1), None, (0.5, 1), (0, -92), (1100, 60)),
                  {"type": "ToggleGroup", "selectedId": 0, "buttons": ["Tab%d" % i for i in range(9)],
                   "onValueChanged": [{"target": "..", "method": "UIWindowInfo.OnToggleButton"}]}],
               "children": [tab(i, k) for i, k in enumerate(TABS)]},
              {"name": "Sections", "layer": "UI", "components": [rt((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0))],
               "children": sections},
              {"name": "ButtonClose", "layer": "UI", "components": [
                  rt((1, 1), None, (0.5, 0.5), (-16, -16), (88, 88)),
                  {"type": "Image", "sprite": "sprites/ui/button_round.svg"},
                  {"type": "Button", "onClick": [{"target": "..", "method": "UIWindowInfo.OnButtonClose"}]}],
               "children": [image("Icon", "sprites/ui/close.svg", (0, 0), (48, 48))]}]}

card = {"version": 1, "name": "EnemyCard", "layer": "UI",
        "components": [rt((0.5, 1), None, (0.5, 1), (0, 0), (230, 310)),
                       {"type": "Image", "sprite": "sprites/ui/panel_dark.svg", "imageType": "Sliced", "raycastTarget": False},
                       {"type": "UIInfoEnemy", "picture": "Picture", "textName": "Name", "health": "Health/Value",
                        "damage": "Damage/Value", "expa": "Expa/Value"}],
        "children": [image("Picture", "sprites/characters/walker/picture.svg", (0, -14), (150, 130), (0.5, 1), (0.5, 1)),
                     label("Name", "", (0, -150), (-20, 40), 24, amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), color='#fff4dcff')]}
for i, (nm, icon) in enumerate((("Health", "heart"), ("Damage", "skull"), ("Expa", "star"))):
    card["children"].append({"name": nm, "layer": "UI", "components": [rt((0, 0), (1, 0), (0.5, 0), (0, 14 + (2 - i) * 38), (-40, 34))],
                             "children": [image("Icon", "sprites/ui/%s.svg" % icon, (0, 0), (30, 30), (0, 0.5), (0, 0.5)),
                                          label("Value", None, (0, 0), (-40, 0), 26, "MiddleRight", (0, 0), (1, 1), color='#fff4dcff')]})
hero_card = {"version": 1, "name": "HeroCard", "layer": "UI",
             "components": [rt((0.5, 1), None, (0.5, 1), (0, 0), (520, 200)),
                            {"type": "Image", "sprite": "sprites/ui/panel_dark.svg", "imageType": "Sliced", "raycastTarget": False}],
             "children": [image("Avatar", "sprites/characters/rufo/avatar.svg", (16, 0), (170, 170), (0, 0.5), (0, 0.5)),
                          label("Name", "", (200, -20), (-220, 50), 34, "MiddleLeft", (0, 1), (1, 1), (0, 1), color='#fff4dcff'),
                          label("Description", "", (200, 16), (-220, 110), 26, "UpperLeft", (0, 0), (1, 0), (0, 0), wrap=True,
                                color='#fff4dcff')]}
write('templates/ui/windows/info_hero_card.json', json.dumps(hero_card, indent=1, ensure_ascii=False) + '\n')
write('templates/ui/windows/info.json', json.dumps(window, indent=1, ensure_ascii=False) + '\n')
write('templates/ui/windows/info_enemy_card.json', json.dumps(card, indent=1) + '\n')
