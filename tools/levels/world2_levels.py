#!/usr/bin/env python3
"""Draws the sandy desert's levels 2-1 to 2-10 (assets/scenes/2-N.tmj) and writes the recorded run
of each (tests/levels/2-N.input) from the same course.

    python3 tools/levels/world2_levels.py [2-4 ...]   # all of them when none is named

Each level has one idea, met first where a slip costs little, then tested, then turned; the desert
teaches what the forest did not (quicksand floors, ruins to climb, fire pits, lifts) and the last
level ends at the scorpion's den. Sketch characters as in tmjlevel.py; q quicksand, S ruin stone,
k o | x y: cactus, barrel cactus, broken column, bones, dry shrub (decoration).
"""
import sys

from worldlevel import start, update_totals

MUSIC = "sounds/music/level2.ogg"
BOSS = "enemies/scorpion"


def level_2_1():
    c = start(2, "2-1", 110, 14, "Dunes: low sandy steps up and down, the first quicksand pits",
              ["Level 2-1 from the start to the exit stand: over the dunes' steps, two walkers felled by",
               "axes, over the quicksand pits, the last one wide (headless, 60 frames a second)."])
    c.flat(12, [(2, "k"), (8, "y")])
    c.coins(6, 9, 2.8)
    c.rise(6, 1, "up the first dune")
    c.rise(5, 1, "and the next")
    c.drop(4, 1)
    c.drop(14, 1)
    c.walker(c.x - 2, throw_from=c.x - 13)
    # The first quicksand: one column wide, in full view.
    c.gap(1, 8, floor="q", comment="over the first quicksand")
    c.coins(c.x - 7, c.x - 4, 2.8)
    c.rise(6, 1, "up a dune")
    c.lv.add("level/checkpoint", "Checkpoint", c.x - 3, c.gy)
    c.gap(2, 8, dy=-1, floor="q", comment="over quicksand, down a little")
    c.lv.brick(c.x - 5, c.x - 4, c.gy + 3)
    c.lv.brick(c.x - 3, c.x - 3, c.gy + 3, "?")
    c.walker(c.x - 1, throw_from=c.x - 7)
    c.gap(3, 8, floor="q", comment="over the wide quicksand")
    c.coins(c.x - 11.5, c.x - 9.5, 5.2)
    # The secret: a chest on a dune top reached from the bonus block's row.
    c.rise(4, 2, "up the high dune")
    c.chest(c.x - 2, c.gy)
    c.drop(4, 1)
    c.finish(16, [(3, "k"), (9, "o"), (12, "x")])
    return c.write(1250, MUSIC, left=0)


def level_2_2():
    c = start(2, "2-2", 120, 16, "Quicksand: pits floored with sinking sand, then planks over a sea of it",
              ["Level 2-2 from the start to the exit stand: over quicksand pits of growing width, a walker",
               "felled by an axe, along the planks over the quicksand sea (headless, 60 frames a second)."])
    c.flat(10, [(3, "y"), (7, "k")])
    c.gap(1, 6, floor="q", comment="a narrow pit of quicksand")
    c.gap(2, 6, floor="q", comment="a wider one")
    c.coins(c.x - 5, c.x - 2, 2.8)
    c.lv.add("level/checkpoint", "Checkpoint", c.x - 3, c.gy)
    c.gap(3, 14, floor="q", comment="wider still")
    c.walker(c.x - 2, throw_from=c.x - 12)
    # The sea: quicksand from x0 to x1 with planks over it, each a jump from the last.
    x0 = c.x
    for i, (dx, y) in enumerate(((2, 4), (7, 5), (12, 4), (17, 5), (22, 4))):
        c.lv.plank(x0 + dx, x0 + dx + 2, y)
        c.coins(x0 + dx + 0.5, x0 + dx + 1.5, y + 0.8)
    for x in range(x0, x0 + 27):
        c.lv._set(c.lv.ground, x, 0, "q")
    c.run.jump(x0 - 1.0, 30, "onto the first plank")
    for dx in (7, 12, 17, 22):
        c.run.jump(x0 + dx - 2.6, 20, "to the next plank")
    c.run.jump(x0 + 24.2, 20, "off the last plank")
    c.x = x0 + 27
    c.flat(6)
    # The secret: a bonus-block stair from the shore up to a chest over the sea's end.
    c.lv.brick(c.x - 5, c.x - 5, 5, "?")
    c.lv.brick(c.x - 3, c.x - 2, 8)
    c.chest(c.x - 2.5, 9)
    c.gap(3, 10, floor="q", comment="the last quicksand")
    c.coins(c.x - 8, c.x - 5, 2.8)
    c.finish(16, [(4, "o"), (10, "k")])
    return c.write(1250, MUSIC, left=0)


def level_2_3():
    c = start(2, "2-3", 120, 16, "Ruins: climbing stones of an old town, bonus blocks in its walls",
              ["Level 2-3 from the start to the exit stand: up and down the ruin stones, two walkers",
               "felled by axes, over the broken bridge (headless, 60 frames a second)."])
    c.flat(12, [(4, "|"), (9, "y")])
    c.stone(4, 1, "onto the first stone")
    c.drop(10, 1)
    c.lv.brick(c.x - 7, c.x - 6, 5)
    c.lv.brick(c.x - 5, c.x - 5, 5, "?")
    c.walker(c.x - 1, throw_from=c.x - 8)
    c.stone(3, 2, "up the high stone")
    c.stone(3, 1, "and higher")
    c.coins(c.x - 3, c.x - 1, c.gy + 0.8)
    c.lv.add("level/checkpoint", "Checkpoint", c.x - 1.5, c.gy)
    c.drop(12, 3)
    c.walker(c.x - 1, throw_from=c.x - 9)
    c.gap(2, 3, comment="over the broken street")
    c.stone(5, 2, "onto the tower's foot")
    # The secret: a plank over the tower's foot, a double jump up, holds a chest.
    c.lv.plank(c.x - 5, c.x - 4, c.gy + 3)
    c.chest(c.x - 4.5, c.gy + 3)
    c.coins(c.x - 5, c.x - 4, c.gy + 4.2)
    c.gap(3, 6, dy=-2, comment="down from the tower over the gap")
    c.stone(4, 1, "onto the last wall")
    c.drop(4, 1)
    c.gap(3, 4, comment="over the last gap")
    c.finish(18, [(3, "|"), (8, "x"), (13, "k")])
    return c.write(1200, MUSIC, left=0)


def level_2_4():
    c = start(2, "2-4", 130, 16, "Ditches: jump the walkers and the sand biters penned in them, fell the free walkers",
              ["Level 2-4 from the start to the exit stand: over the ditches with their walkers and biting",
               "plants, two free walkers felled by axes, the last ditches beside quicksand (headless, 60",
               "frames a second)."])
    c.flat(12, [(3, "k"), (8, "o")])
    c.trench(3, 8, comment="over the first walker's ditch")
    c.coins(c.x - 6, c.x - 3, 2.8)
    c.trench(3, 12)
    c.walker(c.x - 2, throw_from=c.x - 11)
    c.lv.add("items/axe_pickup", "AxePickup1", c.x - 8, c.gy + 0.5)
    c.rise(8, 1)
    c.trench(3, 6, comment="over the ditch the biting plant hides in", kind="enemies/biting_plant")
    c.lv.add("level/checkpoint", "Checkpoint", c.x - 3, c.gy)
    c.trench(3, 10)
    c.walker(c.x - 1, throw_from=c.x - 8)
    c.drop(6, 1)
    # The twist: a ditch right after quicksand.
    c.gap(2, 2, floor="q", comment="over the quicksand")
    c.trench(3, 8, comment="and at once over the ditch")
    # The secret: planks up to a chest over the last ditch.
    c.lv.plank(c.x - 6, c.x - 4, 5)
    c.lv.plank(c.x - 3, c.x - 1, 8)
    c.chest(c.x - 2, 8)
    c.gap(2, 2, floor="q", comment="quicksand again")
    c.trench(3, 4, kind="enemies/biting_plant")
    c.finish(16, [(4, "y"), (11, "k")])
    return c.write(1400, MUSIC, left=6)


def level_2_5():
    c = start(2, "2-5", 130, 16, "Fire pits: fire leaps out of the desert's pits while the hero jumps them",
              ["Level 2-5 from the start to the exit stand: over the fire pits, the last ones in a row with",
               "no rest between, a walker felled by an axe (headless, 60 frames a second)."])
    c.flat(14, [(3, "x"), (9, "k")])
    c.firepit(3, 10, comment="over the first fire pit")
    c.coins(c.x - 7, c.x - 4, 2.8)
    c.firepit(3, 8)
    c.lv.add("level/checkpoint", "Checkpoint", c.x - 4, c.gy)
    c.rise(10, 1)
    c.walker(c.x - 1, throw_from=c.x - 8)
    c.firepit(4, 8, comment="a wide one: a double jump")
    c.drop(6, 1)
    # The twist: three in a row.
    c.firepit(3, 3)
    c.firepit(3, 3)
    c.firepit(3, 10)
    c.coins(c.x - 9, c.x - 6, 2.8)
    # The secret: a bonus block over the row's end, a chest on the bricks above it.
    c.lv.brick(c.x - 6, c.x - 6, 5, "?")
    c.lv.brick(c.x - 5, c.x - 3, 8)
    c.chest(c.x - 4, 9)
    c.firepit(4, 4, comment="the last, wide")
    c.finish(16, [(2, "y"), (8, "o"), (12, "|")])
    return c.write(1400, MUSIC, left=0)


def level_2_6():
    c = start(2, "2-6", 130, 18, "Tomb blades: spinning blades under low ceilings and on the tomb floor",
              ["Level 2-6 from the start to the exit stand: under the blades hung over the floor, over",
               "the blades on it, a walker felled by an axe (headless, 60 frames a second)."])
    c.flat(10, [(3, "|"), (7, "y")])
    c.blade(10, low=False)
    c.coins(c.x - 7, c.x - 3, 2.8)
    c.blade(10, low=True, comment="over the first low blade")
    c.flat(10)
    c.walker(c.x - 1, throw_from=c.x - 8)
    c.gap(2, 6)
    c.blade(8, low=False)
    c.lv.add("level/checkpoint", "Checkpoint", c.x - 4, c.gy)
    c.blade(9, low=True)
    c.stone(8, 1, "up on the tomb's step")
    c.blade(9, low=True, comment="a blade on the step")
    c.drop(4, 1)
    # The twist: a low blade right before a gap and a high one after it.
    c.blade(8, low=True)
    c.gap(3, 2)
    c.blade(8, low=False)
    # The secret: a chest in an alcove over the blades, up a bonus-block stair.
    c.lv.brick(c.x - 6, c.x - 6, 5, "?")
    c.lv.brick(c.x - 4, c.x - 3, 8)
    c.chest(c.x - 3.5, 9)
    c.finish(16, [(4, "|"), (10, "x")])
    return c.write(1450, MUSIC, left=0)


def level_2_7():
    c = start(2, "2-7", 130, 16, "Crumbling sandstone: bridges that fall behind the hero",
              ["Level 2-7 from the start to the exit stand: over the crumbling bridges, the longest over",
               "quicksand, a walker felled by an axe (headless, 60 frames a second)."])
    c.flat(12, [(3, "k"), (9, "y")])
    c.crumble(3)
    c.flat(8)
    c.coins(c.x - 6, c.x - 3, 2.8)
    c.lv.add("level/checkpoint", "Checkpoint", c.x - 2, c.gy)
    c.crumble(5)
    c.flat(10)
    c.walker(c.x - 1, throw_from=c.x - 8)
    c.rise(6, 1)
    c.crumble(8)
    c.coins(c.x - 7, c.x - 2, c.gy + 0.8)
    c.drop(6, 1)
    # The twist: the bridge ends at a gap, over quicksand.
    for x in range(c.x, c.x + 12):
        c.lv._set(c.lv.ground, x, 0, "q")
    c.crumble(6)
    c.gap(3, 8, comment="off the crumbling bridge over the gap")
    # The secret: planks up from the landing to a chest.
    c.lv.plank(c.x - 6, c.x - 4, 5)
    c.lv.plank(c.x - 3, c.x - 1, 8)
    c.chest(c.x - 2, 8)
    c.crumble(4)
    c.finish(18, [(5, "o"), (11, "k")])
    return c.write(1200, MUSIC, left=0)


def level_2_8():
    c = start(2, "2-8", 130, 18, "Terraces: double jumps up the high dunes and across wide gaps",
              ["Level 2-8 from the start to the exit stand: up the terraces by double jumps, over the wide",
               "gaps, two walkers felled by axes (headless, 60 frames a second)."])
    c.flat(12, [(3, "y"), (9, "k")])
    c.rise(8, 3, "a double jump up the first terrace")
    c.coins(c.x - 6, c.x - 3, c.gy + 0.8)
    c.gap(4, 8, comment="a wide gap: a double jump")
    c.walker(c.x - 1, throw_from=c.x - 7)
    c.rise(8, 3, "up the second terrace")
    c.lv.add("level/checkpoint", "Checkpoint", c.x - 6, c.gy)
    c.gap(4, 10, comment="the widest gap")
    c.coins(c.x - 9, c.x - 6, c.gy + 0.8)
    c.walker(c.x - 1, throw_from=c.x - 9)
    c.drop(6, 2)
    c.gap(4, 5, dy=2, comment="a wide gap up to a ledge")
    # The secret: a plank over the ledge, a double jump up, with a chest on it.
    c.lv.plank(c.x - 4, c.x - 3, c.gy + 3)
    c.chest(c.x - 3.5, c.gy + 3)
    c.gap(4, 6, dy=-2, comment="down over the last wide gap")
    c.drop(4, 2)
    c.finish(16, [(3, "|"), (9, "x")])
    return c.write(1250, MUSIC, left=0)


def level_2_9():
    c = start(2, "2-9", 140, 18, "Everything the desert taught, faster: quicksand, fire, blades and crumbling stone",
              ["Level 2-9 from the start to the exit stand: quicksand, fire pits, blades and crumbling",
               "bridges one after another, three walkers felled by axes (headless, 60 frames a second)."])
    c.flat(12, [(3, "k"), (9, "x")])
    c.gap(2, 4, floor="q")
    c.firepit(3, 10)
    c.walker(c.x - 1, throw_from=c.x - 8)
    c.blade(9, low=True)
    c.crumble(4)
    c.flat(6)
    c.lv.add("level/checkpoint", "Checkpoint", c.x - 4, c.gy)
    c.lv.add("items/axe_pickup", "AxePickup1", c.x - 2, c.gy + 0.5)
    c.stone(4, 2, "up the stones")
    c.gap(4, 6, comment="a wide gap between the stones")
    c.drop(10, 2)
    c.walker(c.x - 1, throw_from=c.x - 8)
    c.trench(3, 6, comment="over the biting plant's ditch", kind="enemies/biting_plant")
    c.firepit(4, 4)
    c.blade(9, low=True)
    c.flat(9)
    c.walker(c.x - 1, throw_from=c.x - 8)
    c.gap(3, 3, floor="q")
    # The secret: the bonus blocks over the last stretch lead up to a chest.
    c.lv.brick(c.x + 2, c.x + 2, 5, "?")
    c.lv.brick(c.x + 4, c.x + 5, 8)
    c.chest(c.x + 4.5, 9)
    c.finish(18, [(8, "o"), (13, "k")])
    return c.write(1550, MUSIC, left=1)


def level_2_10():
    c = start(2, "2-10", 160, 18, "The den in the ruins: quicksand and fire on the way, its walkers, then the scorpion",
              ["Level 2-10 from the start to the scorpion's scroll part: over quicksand and fire pits to the",
               "den, its walkers felled by axes; then the scorpion patrolling its arena below the ledge: a",
               "jump over it (a stomp on its back), then axes thrown while it keeps its distance, each venom",
               "glob jumped as it leaves, and the scroll part it drops (headless, 60 frames a second)."])
    c.flat(12, [(3, "|"), (9, "x")])
    c.gap(3, 6, floor="q")
    c.firepit(3, 6)
    c.stone(6, 1)
    c.lv.add("level/checkpoint", "Checkpoint", c.x - 3, c.gy)
    c.blade(10, low=False)
    c.drop(10, 1)
    c.walker(c.x - 1, throw_from=c.x - 8)
    c.lv.add("items/axe_pickup", "AxePickup1", c.x - 7, c.gy + 0.5)
    c.crumble(5)
    c.gap(3, 6, floor="q")
    # The den: a walled floor where the guards come at the hero one after another.
    c.flat(30, [(2, "x"), (26, "|")])
    c.walker(c.x - 18, throw_from=c.x - 27)
    c.walker(c.x - 2, throw_from=c.x - 12)
    c.lv.brick(c.x - 20, c.x - 18, 6)
    c.lv.brick(c.x - 17, c.x - 17, 6, "?")
    c.chest(c.x - 6, c.gy)
    # The desert's own boss: the scorpion patrols the arena from the start, first to its far wall
    # (placed facing it), and keeps its distance in the fight, so the ledge holds axes for all of it.
    c.arena(BOSS, boss_at=11, boss_face=1, axes=[(dx, 1) for dx in (4, 5, 6, 7, 8, 9)], fight=c.scorpion_fight)
    return c.write(2400, MUSIC, left=0)


LEVELS = {"2-%d" % n: globals()["level_2_%d" % n] for n in range(1, 11)}


def main(argv):
    names = argv[1:] or list(LEVELS)
    for name in names:
        for path in LEVELS[name]():
            print(path)
    update_totals(names)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
