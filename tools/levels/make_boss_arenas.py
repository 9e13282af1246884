#!/usr/bin/env python3
"""Writes the boss fixture scenes (assets/scenes/dev/troll.tmj, dev/scorpion.tmj, dev/bear.tmj, dev/maya.tmj and dev/elven.tmj): a
walled arena of flat ground with the level's own GameMaster, camera, HUD and hero spawn, the boss at the far end and
the hidden scroll part it guards. Tests load them headless; `--scene dev/troll` plays one.
Run it again after changing the layout; the .tmj files are what the game loads."""
import os
import sys

from tmjlevel import Level, SCENES, common


def arena(name, boss, boss_props, scroll_x, width=40):
    lv = Level(name, width, 14)
    common(lv, 4, 2)
    lv.block(0, width - 1, 2)
    lv.wall(0, 2, 14, "R")
    lv.wall(width - 1, 2, 14, "L")
    for x in (3, 7):
        lv.add("items/axe_pickup", "Axes%d" % x, x + 0.5, 3)
    # Ids are given in order on writing: the scroll's id is the count of objects before it plus one,
    # after the backgrounds.
    lv.add("enemies/" + boss, boss.capitalize(), width - 8, 2, **boss_props)
    lv.add("items/boss_scroll", "BossScroll", scroll_x, 3)
    return lv


def write(lv):
    out = lv.write()
    # The level writer points at the tileset from assets/scenes/; these live one folder deeper.
    with open(out) as f:
        text = f.read().replace('"../tilesets/world1.tsj"', '"../../tilesets/world1.tsj"')
    with open(out, "w") as f:
        f.write(text)
    return out


def main():
    for name, boss in (("dev/troll", "troll"), ("dev/scorpion", "scorpion"), ("dev/bear", "bear"),
                       ("dev/maya", "maya"), ("dev/elven", "elven")):
        lv = arena(name, boss, {}, 32)
        scroll_id = len(lv.back) + len(lv.objects)
        for o in lv.objects:
            if o["type"] == "enemies/" + boss:
                o["properties"] = [{"name": "scrollPart", "type": "object", "value": scroll_id}]
        if not os.path.exists(os.path.join(SCENES, "..", "templates", "enemies", boss + ".json")):
            continue
        print(os.path.relpath(write(lv), os.getcwd()))
        print(lv.sketch())
    return 0


if __name__ == "__main__":
    sys.exit(main())
