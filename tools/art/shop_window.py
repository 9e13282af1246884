"""The shop window's template: tabs over the heroes, the boosts and the free coins (UIWindowShop)."""
from common import *

BROWN = '#5b3a1eff'
CREAM = '#fff4dcff'
WHITE = '#ffffffff'

def rt(amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax or amin), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}

def text(fs, align="MiddleCenter", color=BROWN, wrap=False):
    return {"type": "Text", "fontSize": fs, "alignment": align, "color": color, "raycastTarget": False, "wrap": wrap,
            "bestFit": True, "minSize": 12}

def label(name, key, pos, size, fs=28, align="MiddleCenter", amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5),
          wrap=False, color=BROWN, localized=True):
    o = {"name": name, "layer": "UI", "components": [rt(amin, amax, pivot, pos, size), text(fs, align, color, wrap)]}
    if localized: o["components"].append({"type": "LocalizedText", "key": key})
    return o

def image(name, sprite, pos, size, amin=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"name": name, "layer": "UI", "components": [
        rt(amin, None, pivot, pos, size),
        {"type": "Image", "sprite": sprite, "raycastTarget": False, "preserveAspect": True}]}

def buy_button(name, pos, size, method, arg=None, sprite="sprites/ui/button_green.svg", icon="sprites/ui/coin.svg",
               caption_key=""):
    click = {"target": "..", "method": method}
    if arg is not None: click["arg"] = arg
    cap = label("Caption", caption_key, (-22, 3), (-70, -18), 28, "MiddleCenter", (0, 0), (1, 1), color=WHITE)
    return {"name": name, "layer": "UI", "components": [
        rt((0.5, 0), None, (0.5, 0), pos, size),
        {"type": "Image", "sprite": sprite, "imageType": "Sliced"},
        {"type": "Button", "onClick": [click]},
        {"type": "GroupButton", "childrenImages": ["Icon", "Caption"]}],
        "children": [image("Icon", icon, (-14, 3), (40, 40), (1, 0.5), (1, 0.5)), cap]}

def card(name, size, pos, children, components=()):
    return {"name": name, "layer": "UI", "components": [
        rt((0.5, 0.5), None, (0.5, 0.5), pos, size),
        {"type": "Image", "sprite": "sprites/ui/panel_dark.svg", "imageType": "Sliced", "raycastTarget": False}]
        + list(components), "children": children}

def section(name, sid, children, kind="ShopSection", active=False):
    return {"name": name, "layer": "UI", "active": active,
            "components": [rt((0, 0), (1, 1), (0.5, 0.5), (0, -70), (-40, -220)), {"type": kind, "id": sid}],
            "children": children}

# Prices of the heroes (the first is everyone's from the start) and of the boosts.
HEROES = [("rufo", "Coins", 0), ("mira", "Coins", 1500), ("tork", "Coins", 3000), ("elda", "Crystals", 25)]
BOOSTS = [("boost_health", "HealingPotion", "sprites/items/potion.svg", 150, 1),
          ("boost_hammers", "HammersPack", "sprites/items/axe_pack.svg", 200, 1),
          ("boost_checkpoint", "Savepoint", "sprites/items/savepoint.svg", 300, 2)]

def hero_card(i, hid, currency, value):
    slots = [{"name": "Skill%d" % k, "layer": "UI",
              "components": [rt((0, 1), (1, 1), (0.5, 1), (0, -236 - 40 * k), (-24, 36))],
              "children": [label("Name", "", (8, 0), (-100, 0), 24, "MiddleLeft", (0, 0), (1, 1), (0, 0.5), color=CREAM),
                           label("Value", "", (-8, 0), (90, 0), 24, "MiddleRight", (1, 0), (1, 1), (1, 0.5),
                                 color='#ffd23fff', localized=False)]}
             for k in range(3)]
    x = (i - 1.5) * 270
    entry = {"type": "ShopItemChar", "item": {"id": hid, "currency": currency, "value": value},
             "button": "ButtonHero_" + hid, "buttonImage": "ButtonHero_" + hid, "iconCurrency": "ButtonHero_%s/Icon" % hid,
             "textTile": "Name", "textButton": "ButtonHero_%s/Caption" % hid, "picture": "Picture",
             "textSkills": ["Skill%d/Name" % k for k in range(3)], "textSkillValues": ["Skill%d/Value" % k for k in range(3)]}
    return card("Hero_" + hid, (254, 440), (x, 0), [
        image("Picture", "sprites/characters/%s/avatar.svg" % hid, (0, -14), (150, 150), (0.5, 1), (0.5, 1)),
        label("Name", hid, (0, -170), (-20, 50), 34, amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), color=CREAM),
    ] + slots + [buy_button("ButtonHero_" + hid, (0, 14), (220, 70), "ShopItemChar.OnButton")],
        [entry])

def boost_card(i, bid, btype, sprite, value, crystals):
    x = (i - 1) * 350
    entry = {"type": "ShopItemBoost", "item": {"id": bid, "currency": "Coins", "value": value}, "boostType": btype,
             "priceInCrystals": crystals, "button": "ButtonBoost_" + bid, "buttonImage": "ButtonBoost_" + bid,
             "iconCurrency": "ButtonBoost_%s/Icon" % bid, "textTile": "Name", "textButton": "ButtonBoost_%s/Caption" % bid,
             "textDesc": "Desc", "textYouHave": "YouHave", "textButtonB": "ButtonBoostCrystals_%s/Caption" % bid}
    return card("Boost_" + bid, (330, 440), (x, 0), [
        image("Picture", sprite, (0, -14), (110, 110), (0.5, 1), (0.5, 1)),
        label("Name", bid, (0, -128), (-20, 46), 32, amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), color=CREAM),
        label("Desc", "", (0, -176), (-30, 80), 22, amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), wrap=True, color=CREAM),
        label("YouHave", "", (0, -262), (-20, 36), 24, amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), color='#ffd23fff'),
        buy_button("ButtonBoost_" + bid, (-78, 14), (150, 66), "ShopItemBoost.OnButton", False),
        buy_button("ButtonBoostCrystals_" + bid, (78, 14), (150, 66), "ShopItemBoost.OnButton", True,
                   sprite="sprites/ui/button_blue.svg", icon="sprites/ui/crystal.svg"),
    ], [entry])

def free_coins_card():
    entry = {"type": "ShopItemFreeCoins", "item": {"id": "free_coins", "currency": "Coins", "value": 0},
             "coins": 100, "crystals": 1, "button": "ButtonWatch", "buttonImage": "ButtonWatch",
             "iconCurrency": "ButtonWatch/Icon", "textTile": "Name", "textButton": "ButtonWatch/Caption",
             "textCoins": "Reward/Coins/Value", "textCrystals": "Reward/Crystals/Value"}
    reward = {"name": "Reward", "layer": "UI", "components": [rt((0.5, 1), None, (0.5, 1), (0, -250), (400, 60))],
              "children": [{"name": nm, "layer": "UI", "components": [rt((0.5, 0.5), None, (0.5, 0.5), (x, 0), (170, 60))],
                            "children": [image("Icon", icon, (0, 0), (52, 52), (0, 0.5), (0, 0.5)),
                                         label("Value", "", (0, 0), (-60, 0), 36, "MiddleLeft", (0, 0), (1, 1), (1, 0.5),
                                               color='#ffd23fff', localized=False)]}
                           for nm, icon, x in (("Coins", "sprites/ui/coin.svg", -95), ("Crystals", "sprites/ui/crystal.svg", 95))]}
    return card("FreeCoins", (520, 440), (0, 0), [
        image("Picture", "sprites/ui/video.svg", (0, -14), (110, 110), (0.5, 1), (0.5, 1)),
        label("Name", "free_coins", (0, -128), (-20, 46), 32, amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), color=CREAM),
        label("Desc", "free_coins_desc", (0, -178), (-40, 64), 24, amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), wrap=True,
              color=CREAM),
        reward,
        buy_button("ButtonWatch", (0, 18), (260, 74), "ShopItemFreeCoins.OnButton", icon="sprites/ui/video.svg",
                   caption_key="watch"),
    ], [entry])

TABS = [("heroes", "Characters"), ("boosts", "Boosts"), ("free_coins", "FreeCoins")]

def tab(i, key):
    w = 250
    return {"name": "Tab%d" % i, "layer": "UI", "components": [
        rt((0.5, 0), None, (0.5, 0), ((i - 1) * (w + 10), 0), (w, 56)),
        {"type": "Image", "sprite": "sprites/ui/button_grey.svg", "imageType": "Sliced"},
        {"type": "Button", "onClick": [{"target": "..", "method": "ToggleGroup.OnToggleButton", "arg": i}]},
        {"type": "ToggleButton", "selectedImage": "sprites/ui/button_orange.svg", "normalImage": "sprites/ui/button_grey.svg"}],
        "children": [label("Label", key, (0, 3), (-20, -14), 26, amin=(0, 0), amax=(1, 1), color=WHITE)]}

def counter(name, icon, x):
    return {"name": name, "layer": "UI", "components": [rt((0, 1), None, (0, 1), (x, -22), (170, 52))],
            "children": [image("Icon", icon, (0, 0), (46, 46), (0, 0.5), (0, 0.5)),
                         label("Value", "", (0, 0), (-54, 0), 32, "MiddleLeft", (0, 0), (1, 1), (1, 0.5), localized=False)]}

sections = [
    section("Characters", "characters", [hero_card(i, *h) for i, h in enumerate(HEROES)], "ShopCharacters", True),
    section("Boosts", "boosts", [boost_card(i, *b) for i, b in enumerate(BOOSTS)]),
    section("FreeCoins", "free_coins", [free_coins_card()]),
]

window = {"version": 1, "name": "WindowShop", "layer": "UI", "active": False,
          "comment": "The shop window (UIWindowShop); written by tools/art/shop_window.py.",
          "components": [rt((0.5, 0.5), None, (0.5, 0.5), (0, -30), (1160, 660)),
                         {"type": "Image", "sprite": "sprites/ui/panel.svg", "imageType": "Sliced"},
                         {"type": "UIWindowShop", "id": "shop", "scaleClosed": 0.5, "scaleOpenned": 1, "tweenDuration": 0.4,
                          "buttons": ["ButtonClose"], "selectedTextColor": WHITE, "uselectedTextColor": '#f0e6d2ff',
                          "selectedPosY": 0, "unselectedPosY": -4, "selectedTagHeight": 60, "unselectedTagHeight": 52,
                          "tagGroup": "Tabs", "tagsRectTransform": ["Tabs/Tab%d" % i for i in range(len(TABS))],
                          "tagsText": ["Tabs/Tab%d/Label" % i for i in range(len(TABS))],
                          "sections": ["Sections/" + name for _, name in TABS]}],
          "children": [
              label("Title", "shop", (0, -20), (500, 56), 40, amin=(0.5, 1), pivot=(0.5, 1)),
              counter("Coins", "sprites/ui/coin.svg", 28), counter("Crystals", "sprites/ui/crystal.svg", 210),
              {"name": "Tabs", "layer": "UI", "components": [
                  rt((0.5, 1), None, (0.5, 1), (0, -84), (800, 64)),
                  {"type": "ToggleGroup", "selectedId": 0, "buttons": ["Tab%d" % i for i in range(len(TABS))],
                   "onValueChanged": [{"target": "..", "method": "UIWindowShop.OnTagSelect"}]}],
               "children": [tab(i, k) for i, (k, _) in enumerate(TABS)]},
              {"name": "Sections", "layer": "UI", "components": [rt((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0))],
               "children": sections},
              {"name": "ButtonClose", "layer": "UI", "components": [
                  rt((1, 1), None, (0.5, 0.5), (-16, -16), (88, 88)),
                  {"type": "Image", "sprite": "sprites/ui/button_round.svg"},
                  {"type": "Button", "onClick": [{"target": "../..", "method": "UIManager.CloseWindow", "arg": "shop"}]}],
               "children": [image("Icon", "sprites/ui/close.svg", (0, 0), (48, 48))]}]}

if __name__ == '__main__':
    write('templates/ui/windows/shop.json', json.dumps(window, indent=1, ensure_ascii=False) + '\n')
