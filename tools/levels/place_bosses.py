#!/usr/bin/env python3
"""Gives the last level of a world its boss arena, in the level map as it is (assets/scenes/W-10.tmj):
the map is widened to the arena's end, the ground runs on to a stone wall, the exit stand gives way
to the boss guarding its hidden scroll part, with a checkpoint and axe pick-ups before the fight.

    python3 tools/levels/place_bosses.py        # rewrites the maps it changes, in place

Run it again after editing ARENAS: the objects it placed before are taken out first and the map is
only widened when narrower, so a second run changes nothing. Positions are world units (x right,
y up from the map's bottom-left corner; one tile = one unit).
"""
import json
import os

from place_hazards import Map, TILE

GROUND_TOP, FILL, STONE = 1, 2, 16
PLACED = ("Boss", "BossScroll", "ArenaCheckpoint", "ArenaAxes")
# The arena lies one step below the level's end (from x `arena_from` on, its ground top at `top`), so
# that the boss, who turns at walls, keeps to it while the hero drops in (and may climb out again).
ARENAS = {
    "1-10": dict(arena_from=120, width=150, top=1, boss="enemies/troll", boss_x=140, checkpoint=(108, 2),
                 axes=[(113, 3), (116, 3), (126, 4.5)]),
}


class ArenaMap(Map):
    def __init__(self, name):
        super().__init__(name)
        objects = self.layers["Objects"]["objects"]
        for o in objects:
            if o["name"].startswith(PLACED):
                self.ids[o["name"]] = o["id"]
        self.layers["Objects"]["objects"] = [o for o in objects
                                             if not o["name"].startswith(PLACED) and o["type"] != "level/exit_stand"]

    def widen(self, width):
        if width <= self.w:
            return
        for layer in self.m["layers"]:
            if layer["type"] != "tilelayer":
                continue
            rows = [layer["data"][r * self.w:(r + 1) * self.w] + [0] * (width - self.w) for r in range(self.h)]
            layer["data"] = [v for row in rows for v in row]
            layer["width"] = width
        self.w = self.m["width"] = width
        for p in self.m["properties"]:
            if p["name"] == "cameraRight":
                p["value"] = float(width)


def main():
    for name, a in ARENAS.items():
        lv = ArenaMap(name)
        lv.widen(a["width"])
        top = a["top"]
        for x in range(a["arena_from"], a["width"]):
            for y in range(top - 1):
                lv.cell("Ground", x, y, FILL)
            lv.cell("Ground", x, top - 1, GROUND_TOP)
        # The arena's end: a stone wall the boss turns at.
        for y in range(top, top + 6):
            lv.cell("Ground", a["width"] - 1, y, STONE)
        lv.add("ArenaCheckpoint", "level/checkpoint", *a["checkpoint"])
        for i, (x, y) in enumerate(a["axes"]):
            lv.add("ArenaAxes%d" % (i + 1), "items/axe_pickup", x, y)
        lv.add("BossScroll", "items/boss_scroll", a["boss_x"], top + 1)
        scroll_id = lv.layers["Objects"]["objects"][-1]["id"]
        lv.add("Boss", a["boss"], a["boss_x"], top,
               [("EnemyRaycastMover.faceDir", -1)])
        lv.layers["Objects"]["objects"][-1]["properties"].append(
            {"name": "scrollPart", "type": "object", "value": scroll_id})
        lv.save()


if __name__ == "__main__":
    main()
