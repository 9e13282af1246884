#!/usr/bin/env python3
"""Drafts levels 1-8, 1-9 and 1-10 of the green forest (assets/scenes/1-N.tmj).

Each level is drawn below with a few calls in world units (x right, y up from the map's bottom-left
corner; one tile = one unit): ground blocks, one-way planks, walls, bricks and bonus blocks, and the
placed objects. `python3 make_levels_b.py 1-9` writes one level and prints its sketch (one character
per tile, top row first) so the shape can be checked by eye. The .tmj is what the game loads and
what is kept: once a level has been changed in Tiled, do not write it again from here.
"""
import sys

from tmjlevel import Level, common, main


def level_1_8():
    """A climb: one-way planks up to a ridge, walkers on the ridge, pits on the way down, the exit below."""
    lv = Level("1-8", 96, 16)
    common(lv, 3, 2)
    lv.block(0, 23, 2)
    # The plank stair: each step two up, one double jump apart; missing one drops back to the ground.
    lv.plank(9, 13, 4)
    lv.plank(14, 18, 6)
    lv.plank(19, 23, 8)
    lv.block(24, 44, 10)
    lv.coins(10, 12, 4.8, 1)
    lv.coins(15, 17, 6.8, 1)
    lv.coins(20, 22, 8.8, 1)
    lv.add("enemies/walker", "Walker", 34, 10)
    lv.add("items/vial", "Vial", 42, 10.5)
    # Down from the ridge onto a terrace, then two pits.
    lv.block(45, 51, 6)
    lv.block(56, 62, 4)
    lv.add("level/checkpoint", "Checkpoint", 58, 4)
    lv.block(67, 95, 2)
    lv.coins(63.5, 65.5, 5.5, 1)
    lv.brick(72, 74, 5)
    lv.brick(75, 75, 5, "?")
    lv.brick(76, 77, 5)
    lv.add("items/chest", "Chest", 85, 2)
    lv.add("enemies/walker", "Walker", 81, 2)
    lv.add("level/exit_stand", "ExitStand", 92, 2)
    for x, y, ch in ((4, 2, "b"), (7, 2, "t"), (30, 10, "f"), (38, 10, "t"), (48, 6, "b"), (70, 2, "f"),
                     (84, 2, "b")):
        lv.deco(x, y, ch)
    return lv


def level_1_9():
    """A run under brick ceilings with bonus blocks, walkers in the corridors, stepping planks over a pit."""
    lv = Level("1-9", 104, 14)
    common(lv, 3, 2)
    lv.block(0, 30, 2)
    lv.coins(6, 9, 2.8, 1)
    # The first corridor: a brick ceiling the hero's head breaks on every jump.
    lv.brick(12, 26, 5)
    for x in (15, 20, 24):
        lv.brick(x, x, 5, "?")
    lv.add("enemies/walker", "Walker", 19, 2)
    lv.block(34, 50, 3)
    lv.coins(36, 38, 3.8, 1)
    lv.brick(40, 44, 6)
    lv.brick(42, 42, 6, "?")
    lv.add("enemies/walker", "Walker", 46, 3)
    lv.add("level/checkpoint", "Checkpoint", 49, 3)
    # Stepping planks over the wide pit.
    lv.plank(54, 55, 4)
    lv.plank(58, 59, 5)
    lv.coins(54.5, 55.5, 4.8, 1)
    lv.coins(58.5, 59.5, 5.8, 1)
    lv.block(63, 80, 3)
    lv.brick(66, 78, 6)
    for x in (69, 75):
        lv.brick(x, x, 6, "?")
    lv.add("enemies/walker", "Walker", 71, 3)
    lv.add("items/chest", "Chest", 79, 3)
    lv.block(84, 103, 2)
    lv.add("items/vial", "Vial", 89, 2.5)
    lv.coins(92, 95, 2.8, 1)
    lv.add("level/exit_stand", "ExitStand", 99, 2)
    for x, y, ch in ((3, 2, "t"), (10, 2, "b"), (37, 3, "f"), (65, 3, "b"), (88, 2, "t"), (96, 2, "f")):
        lv.deco(x, y, ch)
    return lv


def level_1_10():
    """The world's last level: a crumbling bridge, a plank climb to a walker's ridge, crumbling stepping
    stones down over a deep pit, a walkers' corridor under bricks and a last pit; the longest run."""
    lv = Level("1-10", 120, 18)
    common(lv, 3, 2)
    lv.block(0, 24, 2)
    lv.coins(5, 7, 2.8, 1)
    lv.brick(9, 13, 5)
    lv.brick(11, 11, 5, "?")
    lv.add("enemies/walker", "Walker", 18, 2)
    # A bridge of crumbling tiles level with the ground: it holds a running hero, not a waiting one.
    for x in range(25, 35):
        lv.add("level/crumbling_tile", "Crumbling", x + 0.5, 1)
    lv.coins(27, 32, 2.8, 1)
    lv.block(35, 48, 2)
    lv.add("level/checkpoint", "Checkpoint", 38, 2)
    lv.add("enemies/walker", "Walker", 44, 2)
    # The plank climb to the ridge.
    lv.plank(49, 52, 4)
    lv.plank(54, 57, 6)
    lv.block(59, 72, 8)
    lv.coins(50, 51, 4.8, 1)
    lv.coins(55, 56, 6.8, 1)
    lv.add("enemies/walker", "Walker", 67, 8)
    lv.add("items/vial", "Vial", 71, 8.5)
    # Crumbling stepping stones down over the deep pit: no time to stand on any of them.
    for x0, top in ((76, 7), (81, 6), (86, 5)):
        for x in (x0, x0 + 1):
            lv.add("level/crumbling_tile", "Crumbling", x + 0.5, top - 1)
    lv.coins(76.5, 77.5, 7.8, 1)
    lv.coins(81.5, 82.5, 6.8, 1)
    lv.coins(86.5, 87.5, 5.8, 1)
    lv.block(91, 103, 3)
    lv.brick(94, 102, 6)
    lv.brick(97, 97, 6, "?")
    lv.add("enemies/walker", "Walker", 99, 3)
    lv.add("items/chest", "Chest", 102, 3)
    lv.block(104, 119, 2)
    lv.coins(108, 111, 2.8, 1)
    lv.add("level/exit_stand", "ExitStand", 115, 2)
    for x, y, ch in ((2, 2, "f"), (15, 2, "t"), (40, 2, "b"), (62, 8, "t"), (66, 8, "f"), (93, 3, "b"),
                     (110, 2, "t"), (118, 2, "b")):
        lv.deco(x, y, ch)
    return lv


LEVELS = {"1-8": level_1_8, "1-9": level_1_9, "1-10": level_1_10}


if __name__ == "__main__":
    sys.exit(main(sys.argv, LEVELS))
