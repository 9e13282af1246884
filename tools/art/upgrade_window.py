"""The upgrade window's template: the free skill points and a row per skill (UIWindowUpgrade, SkillItem)."""
from common import *
from shop_window import rt, label, image, BROWN, CREAM, WHITE

SKILLS = ["health_points", "initial_projectiles", "attack_speed", "jump_force", "move_speed"]
ICONS = {"health_points": "sprites/ui/heart.svg", "initial_projectiles": "sprites/items/axe.svg",
         "attack_speed": "sprites/ui/clock.svg", "jump_force": "sprites/ui/touch_jump.svg",
         "move_speed": "sprites/items/speed.svg"}

def row(i, sid):
    button = {"name": "ButtonUp_" + sid, "layer": "UI", "components": [
        rt((1, 0.5), None, (1, 0.5), (-10, 0), (76, 64)),
        {"type": "Image", "sprite": "sprites/ui/button_green.svg", "imageType": "Sliced"},
        {"type": "Button", "onClick": [{"target": "..", "method": "SkillItem.OnButtonUp"}]}],
        "children": [image("Icon", "sprites/ui/upgrade.svg", (0, 2), (44, 44))]}
    return {"name": "Skill_" + sid, "layer": "UI", "components": [
        rt((0, 1), (1, 1), (0.5, 1), (0, -150 - i * 84), (-60, 76)),
        {"type": "Image", "sprite": "sprites/ui/panel_dark.svg", "imageType": "Sliced", "raycastTarget": False},
        {"type": "SkillItem", "skillId": sid, "textSkillValue": "Value", "textCost": "Cost", "textIncrement": "Increment",
         "buttonImage": "ButtonUp_" + sid}],
        "children": [
            image("Icon", ICONS[sid], (14, 0), (54, 54), (0, 0.5), (0, 0.5)),
            label("Name", "skill_" + sid, (80, 0), (230, 60), 28, "MiddleLeft", (0, 0.5), None, (0, 0.5), color=CREAM),
            label("Value", "", (320, 0), (110, 60), 32, "MiddleCenter", (0, 0.5), None, (0, 0.5), color='#ffd23fff',
                  localized=False),
            label("Increment", "", (440, 0), (300, 60), 22, "MiddleLeft", (0, 0.5), None, (0, 0.5), color=CREAM),
            label("Cost", "", (-96, 0), (170, 60), 24, "MiddleRight", (1, 0.5), None, (1, 0.5), color=CREAM),
            button]}

window = {"version": 1, "name": "WindowUpgrade", "layer": "UI", "active": False,
          "comment": "The upgrade window (UIWindowUpgrade); written by tools/art/upgrade_window.py.",
          "components": [rt((0.5, 0.5), None, (0.5, 0.5), (0, -40), (1100, 620)),
                         {"type": "Image", "sprite": "sprites/ui/panel.svg", "imageType": "Sliced"},
                         {"type": "UIWindowUpgrade", "id": "upgrade", "scaleClosed": 0.5, "scaleOpenned": 1,
                          "tweenDuration": 0.4, "buttons": ["ButtonClose"] + ["Skill_%s/ButtonUp_%s" % (s, s) for s in SKILLS],
                          "textSPValue": "Points/Value", "skillItems": ["Skill_" + s for s in SKILLS]}],
          "children": [
              label("Title", "upgrade", (0, -20), (500, 56), 40, amin=(0.5, 1), pivot=(0.5, 1)),
              {"name": "Points", "layer": "UI", "components": [rt((0.5, 1), None, (0.5, 1), (0, -82), (520, 52))],
               "children": [label("Name", "skill_points", (0, 0), (-140, 0), 30, "MiddleRight", (0, 0), (1, 1), (0, 0.5)),
                            label("Value", "", (0, 0), (120, 0), 34, "MiddleLeft", (1, 0), (1, 1), (1, 0.5),
                                  color='#2e7d32ff', localized=False)]},
          ] + [row(i, s) for i, s in enumerate(SKILLS)] + [
              {"name": "ButtonClose", "layer": "UI", "components": [
                  rt((1, 1), None, (0.5, 0.5), (-16, -16), (88, 88)),
                  {"type": "Image", "sprite": "sprites/ui/button_round.svg"},
                  {"type": "Button", "onClick": [{"target": "../..", "method": "UIManager.CloseWindow", "arg": "upgrade"}]}],
               "children": [image("Icon", "sprites/ui/close.svg", (0, 0), (48, 48))]}]}

write('templates/ui/windows/upgrade.json', json.dumps(window, indent=1, ensure_ascii=False) + '\n')
