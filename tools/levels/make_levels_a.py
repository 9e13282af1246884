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
import sys

from tmjlevel import Level, common, main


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


if __name__ == "__main__":
    sys.exit(main(sys.argv, LEVELS))
