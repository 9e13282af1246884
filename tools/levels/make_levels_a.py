#!/usr/bin/env python3
"""Drafts levels 1-4 to 1-7 of the green forest (assets/scenes/1-N.tmj).

Each level is drawn below with a few calls in world units (x right, y up from the map's bottom-left
corner; one tile = one unit): ground blocks, one-way planks, walls, bricks and bonus blocks, crumbling
tiles, moving platforms and the placed objects. `python3 make_levels_a.py 1-5` writes one level and
prints its sketch (one character per tile, top row first) so the shape can be checked by eye.
The .tmj is what the game loads and what is kept: once a level has been changed in Tiled, do not
write it again from here.

Sketch characters: G ground top, F fill, A / Z left / right top corners, - one-way plank, S stone,
L / R wall faces, B brick, ? bonus block, c crumbling tile (an object), = moving platform's start.
"""
import json
import os
import sys

TILE = 64
# world1 tileset: local id + 1.
GID = {"G": 1, "F": 2, "A": 3, "Z": 4, "-": 9, "B": 10, "?": 11, "S": 16, "L": 17, "R": 18,
       "b": 22, "t": 23, "f": 24}
HERE = os.path.dirname(os.path.abspath(__file__))
SCENES = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "scenes"))


def prop(name, value):
    kind = {bool: "bool", int: "int", float: "float", str: "string"}[type(value)]
    return {"name": name, "type": kind, "value": value}


class Level:
    def __init__(self, name, width, height):
        self.name, self.width, self.height = name, width, height
        self.ground = [["."] * width for _ in range(height)]
        self.bricks = [["."] * width for _ in range(height)]
        self.decor = [["."] * width for _ in range(height)]
        self.marks = {}
        self.objects = []
        self.back = []

    def _set(self, grid, x, y, ch):
        assert 0 <= x < self.width and 0 <= y < self.height, (self.name, x, y, ch)
        grid[self.height - 1 - y][x] = ch

    def block(self, x0, x1, top, bottom=0):
        """Solid ground over columns x0..x1 (inclusive), cells bottom..top-1: its surface at y = top."""
        for x in range(x0, x1 + 1):
            for y in range(bottom, top):
                edge = "A" if x == x0 else "Z" if x == x1 else "G"
                self._set(self.ground, x, y, edge if y == top - 1 else "F")

    def plank(self, x0, x1, y):
        """One-way planks over x0..x1; their top at y (the tile's upper edge)."""
        for x in range(x0, x1 + 1):
            self._set(self.ground, x, y - 1, "-")

    def wall(self, x, y0, y1, face="L"):
        """A wall column at x over cells y0..y1-1 (the hero slides down it and jumps off it)."""
        for y in range(y0, y1):
            self._set(self.ground, x, y, face)

    def brick(self, x0, x1, y, kind="B"):
        """Bricks (B) or bonus blocks (?) over x0..x1 in the cell row y..y+1."""
        for x in range(x0, x1 + 1):
            self._set(self.bricks, x, y, kind)

    def crumble(self, x0, x1, y):
        """Crumbling tiles over x0..x1 in the cell row y-1..y: their top at y, as ground would be."""
        for x in range(x0, x1 + 1):
            self.marks[(x, y - 1)] = "c"
            self.add("level/crumbling_tile", "Crumbling", x + 0.5, y - 1)

    def platform(self, x, y, travel_x=0.0, travel_y=0.0, speed=1.5):
        """A moving platform (3 wide) whose top starts at y over x-1.5..x+1.5 and shuttles by the travel."""
        self.marks[(int(x), int(y) - 1)] = "="
        self.add("level/moving_platform", "MovingPlatform", x, y - 0.25,
                 travelX=float(travel_x), travelY=float(travel_y), speed=float(speed))

    def chest(self, x, y):
        """A chest standing on the surface at y. It is set a hair above it: a chest's trigger that
        touches the ground counts that as a touch and opens at once."""
        self.add("items/chest", "Chest", x, y + 0.05)

    def deco(self, x, y, ch):
        self._set(self.decor, x, y, ch)

    def add(self, kind, name, x, y, **props):
        o = {"height": 0, "id": 0, "name": name, "point": True, "rotation": 0, "type": kind,
             "visible": True, "width": 0, "x": round(x * TILE, 3), "y": round((self.height - y) * TILE, 3)}
        if props:
            o["properties"] = [prop(k, v) for k, v in props.items()]
        self.objects.append(o)

    def coins(self, x0, x1, y, step=1.0):
        x = x0
        while x <= x1 + 1e-6:
            n = sum(o["type"] == "items/coin" for o in self.objects) + 1
            self.add("items/coin", "Coin%d" % n, x, y)
            x += step

    def backgrounds(self):
        # Each picture is 96 units wide around its position; enough copies to cover the level.
        x = 40
        while x - 48 < self.width + 8:
            self.back.append(("Far", "level/world1_far", x, 1.5))
            self.back.append(("Near", "level/world1_near", x, 0))
            x += 96

    def sketch(self):
        rows = []
        for y in range(self.height - 1, -1, -1):
            r = self.height - 1 - y
            line = "".join(self.marks.get((x, y), b if b != "." else g)
                           for x, (g, b) in enumerate(zip(self.ground[r], self.bricks[r])))
            rows.append("%2d %s" % (y, line))
        return "\n".join(rows)

    def write(self):
        def layer(lid, name, rows, props):
            data = [GID.get(c, 0) for r in rows for c in r]
            return {"data": data, "height": self.height, "id": lid, "name": name, "opacity": 1,
                    "properties": props, "type": "tilelayer", "visible": True, "width": self.width,
                    "x": 0, "y": 0}

        back = []
        for name, kind, x, y in self.back:
            back.append({"height": 0, "id": 0, "name": name, "point": True, "rotation": 0, "type": kind,
                         "visible": True, "width": 0, "x": x * TILE, "y": (self.height - y) * TILE})
        next_id = 1
        for o in back + self.objects:
            o["id"] = next_id
            next_id += 1
        layers = [
            {"draworder": "topdown", "id": 1, "name": "Backgrounds", "objects": back, "opacity": 1,
             "type": "objectgroup", "visible": True, "x": 0, "y": 0},
            layer(2, "Decoration", self.decor, [prop("sortingLayer", "Default")]),
            layer(3, "Ground", self.ground, [prop("physicsLayer", "Solid"), prop("oneWayLayer", "OneWay"),
                                             prop("tag", "Terrain")]),
            layer(4, "Bricks", self.bricks, [prop("physicsLayer", "Breakable"), prop("tag", "Tiles")]),
            {"draworder": "topdown", "id": 5, "name": "Objects", "objects": self.objects, "opacity": 1,
             "type": "objectgroup", "visible": True, "x": 0, "y": 0},
        ]
        doc = {
            "compressionlevel": -1, "height": self.height, "infinite": False, "layers": layers,
            "nextlayerid": 6, "nextobjectid": next_id, "orientation": "orthogonal",
            "properties": [prop("cameraBottom", 0.0), prop("cameraLeft", 0.0),
                           prop("cameraRight", float(self.width)), prop("cameraTop", float(self.height))],
            "renderorder": "right-down", "tiledversion": "1.8.2", "tileheight": TILE,
            "tilesets": [{"firstgid": 1, "source": "../tilesets/world1.tsj"}],
            "tilewidth": TILE, "type": "map", "version": "1.8", "width": self.width,
        }
        out = os.path.join(SCENES, self.name + ".tmj")
        with open(out, "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")
        return out


def common(lv, spawn_x, spawn_y):
    lv.backgrounds()
    lv.add("level/level", "GameMaster", 0.5, lv.height - 0.5)
    lv.add("hud/touch_controls", "TouchControls", 0.5, lv.height - 0.5)
    lv.add("ui/hud/hud", "HUD", 0.5, lv.height - 0.5)
    lv.add("items/level_items", "LevelItems", 0.5, lv.height - 0.5)
    lv.add("level/hero_spawn", "HeroSpawn", spawn_x, spawn_y)


def level_1_4():
    """Under the bricks: a run beneath brick ceilings with bonus blocks, walkers to crush."""
    lv = Level("1-4", 84, 14)
    common(lv, 3, 2)
    # A first brick row with a bonus block over the start, and a walker on the way.
    lv.block(0, 19, 2)
    lv.brick(7, 8, 5)
    lv.brick(9, 9, 5, "?")
    lv.brick(10, 11, 5)
    lv.coins(7, 11, 2.8)
    lv.add("enemies/walker", "Walker", 16, 2)
    # The corridor: a brick ceiling just over the hero's head, bonus blocks in it, a walker on top of
    # it that a bump from below knocks off.
    lv.block(22, 47, 2)
    lv.brick(27, 41, 5)
    for x in (30, 34, 38):
        lv.brick(x, x, 5, "?")
    lv.coins(28, 40, 2.8, 2)
    lv.add("enemies/walker", "Walker", 35, 6)
    lv.chest(43, 2)
    # A step up to a terrace with planks above it, a walker and a pit before the last field.
    lv.add("level/checkpoint", "Checkpoint", 46, 2)
    lv.block(48, 60, 4)
    lv.plank(51, 55, 7)
    lv.coins(51, 55, 7.8)
    lv.add("items/vial", "Vial", 53, 4.5)
    lv.add("enemies/walker", "Walker", 58, 4)
    lv.block(64, 83, 2)
    lv.brick(68, 69, 5)
    lv.brick(70, 70, 5, "?")
    lv.brick(71, 72, 5)
    lv.add("level/exit_stand", "ExitStand", 80, 2)
    for x, y, ch in ((4, 2, "b"), (13, 2, "t"), (25, 2, "f"), (50, 4, "b"), (66, 2, "t"), (76, 2, "f")):
        lv.deco(x, y, ch)
    return lv


def level_1_5():
    """The climb: one-way plank stairs, a wall-jump shaft, a ridge run and the way down."""
    lv = Level("1-5", 72, 22)
    common(lv, 3, 2)
    # A plank stair, three up at each step (a double jump), the upper steps over a pit.
    lv.block(0, 13, 2)
    lv.add("enemies/walker", "Walker", 7, 2)
    lv.plank(9, 12, 5)
    lv.plank(14, 17, 8)
    lv.plank(19, 22, 11)
    lv.coins(10, 12, 5.8)
    lv.coins(15, 17, 8.8)
    lv.coins(20, 22, 11.8)
    # The ledge and the chimney: in under its left wall, up between the two walls by wall jumps.
    lv.block(23, 44, 11)
    lv.add("items/vial", "Vial", 26, 11.5)
    lv.add("enemies/walker", "Walker", 29, 11)
    lv.block(33, 34, 12, 11)  # a step that keeps the walker out of the chimney
    lv.wall(37, 14, 20, "R")
    lv.block(40, 58, 18)
    lv.wall(40, 11, 17, "L")
    lv.wall(58, 2, 17, "R")
    lv.coins(39, 39, 14.5)
    lv.coins(39, 39, 16.5)
    # The ridge on top, and the drop to the exit.
    lv.add("level/checkpoint", "Checkpoint", 43, 18)
    lv.add("enemies/walker", "Walker", 51, 18)
    lv.chest(38.5, 11)
    lv.plank(60, 63, 13)
    lv.coins(60, 63, 13.8)
    lv.block(59, 71, 2)
    lv.add("level/exit_stand", "ExitStand", 68, 2)
    for x, y, ch in ((3, 2, "b"), (25, 11, "t"), (34, 11, "f"), (48, 18, "b"), (54, 18, "t"), (62, 2, "f")):
        lv.deco(x, y, ch)
    return lv


def level_1_6():
    """Crumbling bridges: gaps spanned by tiles that give way under a hero who lingers."""
    lv = Level("1-6", 100, 14)
    common(lv, 3, 2)
    # A first bridge level with the ground: run over it and it holds.
    lv.block(0, 15, 2)
    lv.add("enemies/walker", "Walker", 11, 2)
    lv.crumble(16, 21, 2)
    lv.coins(17, 20, 2.8)
    lv.block(22, 33, 2)
    lv.brick(25, 26, 5)
    lv.brick(27, 27, 5, "?")
    lv.brick(28, 29, 5)
    lv.add("enemies/walker", "Walker", 28, 2)
    # A long bridge raised over a wide gap, coins over it.
    lv.crumble(35, 42, 4)
    lv.coins(36, 41, 4.8)
    lv.block(44, 55, 2)
    lv.add("level/checkpoint", "Checkpoint", 46, 2)
    lv.add("items/vial", "Vial", 50, 2.5)
    # Stepping stones that crumble, rising to the far side.
    lv.crumble(58, 59, 4)
    lv.crumble(62, 63, 5)
    lv.coins(58.5, 59.5, 4.8)
    lv.coins(62.5, 63.5, 5.8)
    lv.block(66, 99, 2)
    lv.add("enemies/walker", "Walker", 72, 2)
    lv.block(78, 82, 3)
    lv.chest(80, 3)
    lv.add("enemies/walker", "Walker", 88, 2)
    lv.block(93, 94, 3)
    lv.add("level/exit_stand", "ExitStand", 97, 2)
    for x, y, ch in ((4, 2, "b"), (8, 2, "t"), (24, 2, "f"), (32, 2, "b"), (48, 2, "t"), (53, 2, "f"),
                     (69, 2, "b"), (75, 2, "t"), (86, 2, "f"), (96, 2, "b")):
        lv.deco(x, y, ch)
    return lv


def level_1_7():
    """Lifts over the pits: moving platforms up and across, walkers on the ledges between."""
    lv = Level("1-7", 110, 18)
    common(lv, 3, 2)
    # A ferry over the first pit.
    lv.block(0, 14, 2)
    lv.add("enemies/walker", "Walker", 10, 2)
    lv.platform(17, 2, travel_x=5, speed=2)
    lv.coins(17, 22, 3.5)
    lv.block(24, 34, 2)
    lv.brick(27, 28, 5)
    lv.brick(29, 29, 5, "?")
    lv.brick(30, 31, 5)
    # A lift up out of the second pit onto the cliff.
    lv.platform(37, 10, travel_y=-8, speed=2.5)
    lv.block(40, 55, 10)
    lv.wall(40, 2, 9, "L")
    lv.add("level/checkpoint", "Checkpoint", 42, 10)
    lv.coins(38, 38, 5.5)
    lv.coins(38, 38, 7.5)
    lv.add("enemies/walker", "Walker", 49, 10)
    lv.add("items/vial", "Vial", 53, 10.5)
    # A ferry down and across to the lower field, a chest on the planks above it.
    lv.platform(66, 5, travel_x=-8, travel_y=5, speed=3)
    lv.block(68, 80, 4)
    lv.plank(72, 76, 7)
    lv.chest(74, 7)
    lv.coins(69, 71, 4.8)
    lv.add("enemies/walker", "Walker", 71, 4)
    # Two lifts in turn over the last pit.
    lv.platform(84, 1.5, travel_y=5, speed=2)
    lv.platform(89, 6.5, travel_y=-5, speed=2)
    lv.coins(84, 84, 7.5)
    lv.coins(89, 89, 7.5)
    lv.block(93, 109, 4)
    lv.add("enemies/walker", "Walker", 98, 4)
    lv.block(103, 104, 5)
    lv.add("level/exit_stand", "ExitStand", 107, 4)
    for x, y, ch in ((5, 2, "b"), (12, 2, "t"), (27, 2, "f"), (44, 10, "b"), (51, 10, "t"), (70, 4, "f"),
                     (96, 4, "b"), (106, 4, "t")):
        lv.deco(x, y, ch)
    return lv


LEVELS = {"1-4": level_1_4, "1-5": level_1_5, "1-6": level_1_6, "1-7": level_1_7}


def main(argv):
    names = argv[1:] or list(LEVELS)
    for n in names:
        lv = LEVELS[n]()
        out = lv.write()
        print(os.path.relpath(out, os.getcwd()))
        print(lv.sketch())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
