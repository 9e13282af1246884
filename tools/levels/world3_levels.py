#!/usr/bin/env python3
"""Draws Winterland's levels 3-1 to 3-10 (assets/scenes/3-N.tmj) and writes the recorded run of each
(tests/levels/3-N.input) from the same course.

    python3 tools/levels/world3_levels.py [3-4 ...]   # all of them when none is named

Harder than the desert: wider gaps, ice spikes in the pits, hazards that follow one another without
a rest, more walkers. Each level has one idea, met first where a slip costs little, then tested,
then turned. Sketch characters as in tmjlevel.py; ^ ice spikes, S ice block, I J frozen water,
k o x i y: pine, small pine, snowdrift, icicles, rock (decoration).
"""
import sys

from worldlevel import start, update_totals

MUSIC = "sounds/music/level3.ogg"


def level_3_1():
    c = start(3, "3-1", 120, 14, "Snowfields: long runs between wide gaps, the first ice spikes in the pits",
              ["Level 3-1 from the start to the exit stand: over the snowfields' gaps, the wider ones with",
               "ice spikes below, two walkers felled by axes (headless, 60 frames a second)."])
    c.flat(12, [(2, "k"), (7, "x"), (10, "o")])
    c.gap(2, 8, comment="over the first gap")
    c.coins(c.x - 6, c.x - 3, 2.8)
    c.gap(3, 12, floor="^", comment="over the first ice spikes")
    c.walker(c.x - 2, throw_from=c.x - 10)
    c.rise(8, 2, "up the snowbank")
    c.gap(3, 8, floor="^")
    c.lv.add("level/checkpoint", "Checkpoint", c.x - 6, c.gy)
    c.drop(10, 2)
    c.walker(c.x - 1, throw_from=c.x - 8)
    # The twist: a gap wide enough for a double jump, spikes below.
    c.gap(4, 6, floor="^", comment="a double jump over the wide spikes")
    # The secret: bonus blocks up to a chest over the last field.
    c.lv.brick(c.x - 4, c.x - 4, 5, "?")
    c.lv.brick(c.x - 2, c.x - 1, 8)
    c.chest(c.x - 1.5, 9)
    c.gap(3, 4, floor="^")
    c.finish(18, [(3, "k"), (9, "x"), (13, "o")])
    return c.write(1250, MUSIC, left=0)


def level_3_2():
    c = start(3, "3-2", 120, 18, "Ice blocks: stairs of ice climbed by jumps and double jumps",
              ["Level 3-2 from the start to the exit stand: up the ice stairs, over the gaps between them,",
               "two walkers felled by axes (headless, 60 frames a second)."])
    c.flat(10, [(3, "o"), (7, "y")])
    c.stone(3, 1, "onto the first ice block")
    c.stone(3, 1, "and the next")
    c.stone(4, 2, "a high block")
    c.coins(c.x - 3, c.x - 1, c.gy + 0.8)
    c.drop(10, 4)
    c.walker(c.x - 1, throw_from=c.x - 8)
    c.stone(6, 3, "a double jump onto the tall block")
    c.gap(3, 3, comment="over the gap between the blocks")
    c.lv.stone(c.x - 3, c.x - 1, c.gy, c.gy + 1)
    c._climb(c.x - 3, 1, "onto the block's top")
    c.gy += 1
    c.gap(3, 6, dy=-1, floor="^")
    c.lv.add("level/checkpoint", "Checkpoint", c.x - 4, c.gy)
    c.drop(10, 3)
    c.walker(c.x - 1, throw_from=c.x - 8)
    # The twist: the stair goes up over spikes, each block a jump from the last.
    x0 = c.x
    for x in range(x0, x0 + 13):
        c.lv._set(c.lv.ground, x, 0, "^")
    for i, (dx, top) in enumerate(((1, 3), (5, 4), (9, 5))):
        c.lv.stone(x0 + dx, x0 + dx + 1, 1, top)
        c.run.jump(x0 - 0.3 if i == 0 else x0 + dx - 2.3, 20, "up the stair over the spikes")
    c.x = x0 + 13
    c.gy = 5
    c.run.jump(x0 + 10.7, 20, "onto the far bank")
    c.flat(6)
    # The secret: a plank over the far bank, a double jump up, with a chest.
    c.lv.plank(c.x - 4, c.x - 3, c.gy + 3)
    c.chest(c.x - 3.5, c.gy + 3)
    c.drop(4, 3)
    c.finish(16, [(4, "k"), (10, "x")])
    return c.write(1250, MUSIC, left=0)


def level_3_3():
    c = start(3, "3-3", 130, 14, "The frozen lake: ice over the water, cracks in it with spikes below",
              ["Level 3-3 from the start to the exit stand: out over the frozen lake, over its cracks and",
               "holes, two walkers felled by axes, the last holes in a row (headless, 60 frames a second)."])
    c.flat(10, [(3, "k"), (7, "o")])
    c.ice(10)
    c.gap(1, 8, floor="^", comment="over the first crack")
    c.ice(0)
    for x in range(c.x - 8, c.x):
        for y in range(c.gy):
            c.lv._set(c.lv.ground, x, y, "I" if y == c.gy - 1 else "J")
    c.gap(2, 0, floor="^")
    c.ice(10)
    c.walker(c.x - 1, throw_from=c.x - 9)
    c.gap(3, 0, floor="^", comment="over a hole in the ice")
    c.ice(8)
    c.lv.add("level/checkpoint", "Checkpoint", c.x - 5, c.gy)
    c.lv.add("items/axe_pickup", "AxePickup1", c.x - 3, c.gy + 0.5)
    c.rise(6, 1, "onto the island")
    c.coins(c.x - 5, c.x - 2, c.gy + 0.8)
    c.drop(0, 1)
    c.gap(3, 0, floor="^")
    c.ice(12)
    c.walker(c.x - 1, throw_from=c.x - 8)
    # The twist: holes one after another with a column of ice between.
    c.gap(3, 0, floor="^")
    c.ice(2)
    c.gap(3, 0, floor="^")
    c.ice(2)
    c.gap(4, 0, floor="^", comment="the widest hole: a double jump")
    c.ice(6)
    # The secret: a chest on a ledge of ice blocks reached by the bonus block.
    c.lv.brick(c.x - 4, c.x - 4, 5, "?")
    c.lv.stone(c.x - 2, c.x - 1, 8, 9)
    c.chest(c.x - 1.5, 9)
    c.finish(18, [(4, "k"), (10, "x"), (14, "o")])
    return c.write(1350, MUSIC, left=0)


def level_3_4():
    c = start(3, "3-4", 130, 16, "Ice caves: spinning ice blades over the floor and on it",
              ["Level 3-4 from the start to the exit stand: under the blades hung in the cave, over the",
               "blades on its floor, one before every gap, a walker felled by an axe (headless, 60",
               "frames a second)."])
    c.flat(10, [(3, "k"), (7, "y")])
    c.blade(9, low=False)
    c.blade(9, low=True, comment="over the first low blade")
    c.flat(9)
    c.walker(c.x - 1, throw_from=c.x - 8)
    c.gap(3, 2, floor="^")
    c.blade(8, low=True)
    c.lv.add("level/checkpoint", "Checkpoint", c.x - 2, c.gy)
    c.blade(8, low=False)
    c.gap(3, 2, floor="^")
    c.blade(8, low=True)
    c.gap(3, 2, floor="^")
    c.blade(8, low=True)
    c.stone(8, 1, "onto the ice shelf")
    c.blade(8, low=True, comment="a blade on the shelf")
    # The secret: bonus blocks up to a chest over the shelf.
    c.lv.brick(c.x - 5, c.x - 5, c.gy + 3, "?")
    c.lv.brick(c.x - 3, c.x - 2, c.gy + 6)
    c.chest(c.x - 2.5, c.gy + 7)
    c.drop(4, 1)
    c.finish(16, [(4, "x"), (10, "k")])
    return c.write(1500, MUSIC, left=0)


def level_3_5():
    c = start(3, "3-5", 130, 16, "The walkers' camp: walkers and armoured walkers penned in ditches, free walkers, more of them",
              ["Level 3-5 from the start to the exit stand: over the ditches with their walkers and armoured",
               "walkers, four free walkers felled by axes, a pick-up of axes on the way (headless, 60 frames",
               "a second)."])
    c.flat(12, [(3, "o"), (8, "k")])
    c.trench(3, 10)
    c.walker(c.x - 1, throw_from=c.x - 8)
    c.trench(3, 12, comment="over the armoured walker's ditch", kind="enemies/armoured_walker")
    c.walker(c.x - 1, throw_from=c.x - 9)
    c.lv.add("items/axe_pickup", "AxePickup1", c.x - 10, c.gy + 0.5)
    c.gap(3, 4, floor="^")
    c.trench(3, 4)
    c.lv.add("level/checkpoint", "Checkpoint", c.x - 2, c.gy)
    c.rise(10, 1)
    c.walker(c.x - 1, throw_from=c.x - 8)
    c.drop(4, 1)
    c.trench(3, 2, kind="enemies/armoured_walker")
    c.gap(3, 2, floor="^")
    c.trench(3, 10)
    c.walker(c.x - 1, throw_from=c.x - 8)
    # The secret: planks up to a chest over the last ditch.
    c.lv.plank(c.x - 6, c.x - 4, 5)
    c.lv.plank(c.x - 3, c.x - 1, 8)
    c.chest(c.x - 2, 8)
    c.trench(4, 4, comment="the wide last ditch", kind="enemies/armoured_walker")
    c.finish(16, [(4, "k"), (11, "x")])
    return c.write(1400, MUSIC, left=6)


def level_3_6():
    c = start(3, "3-6", 130, 16, "Thin ice: crumbling bridges over spikes, ending at gaps",
              ["Level 3-6 from the start to the exit stand: over the crumbling bridges without stopping,",
               "the last ones ending at gaps over spikes, a walker felled by an axe (headless, 60 frames a",
               "second)."])
    c.flat(12, [(3, "k"), (9, "x")])
    c.crumble(4)
    c.flat(8)
    c.coins(c.x - 6, c.x - 3, 2.8)
    for x in range(c.x, c.x + 6):
        c.lv._set(c.lv.ground, x, 0, "^")
    c.lv.add("level/checkpoint", "Checkpoint", c.x - 3, c.gy)
    c.crumble(6)
    c.flat(10)
    c.walker(c.x - 1, throw_from=c.x - 8)
    for x in range(c.x, c.x + 11):
        c.lv._set(c.lv.ground, x, 0, "^")
    c.crumble(5)
    c.gap(3, 0, comment="off the bridge over the gap")
    c.crumble(3)
    c.flat(8)
    c.rise(6, 1)
    for x in range(c.x, c.x + 12):
        c.lv._set(c.lv.ground, x, 0, "^")
    c.crumble(8)
    c.gap(4, 6, comment="off the long bridge over the wide gap")
    # The secret: a plank over the landing, a double jump up, with a chest.
    c.lv.plank(c.x - 4, c.x - 3, c.gy + 3)
    c.chest(c.x - 3.5, c.gy + 3)
    c.drop(0, 1)
    c.finish(18, [(5, "o"), (11, "k")])
    return c.write(1250, MUSIC, left=0)


def level_3_7():
    c = start(3, "3-7", 130, 16, "Fire under the snow: fire leaps out of wide pits, some taken by double jumps",
              ["Level 3-7 from the start to the exit stand: over the fire pits, wide ones and ones in a row,",
               "two walkers felled by axes (headless, 60 frames a second)."])
    c.flat(14, [(3, "x"), (9, "k")])
    c.firepit(3, 10)
    c.walker(c.x - 1, throw_from=c.x - 8)
    c.firepit(4, 8, comment="a wide fire pit: a double jump")
    c.rise(8, 2)
    c.firepit(3, 8)
    c.lv.add("level/checkpoint", "Checkpoint", c.x - 6, c.gy)
    c.drop(10, 2)
    c.walker(c.x - 1, throw_from=c.x - 8)
    c.firepit(3, 3)
    c.firepit(4, 3)
    c.firepit(3, 3)
    c.firepit(4, 8)
    # The secret: bonus blocks up to a chest.
    c.lv.brick(c.x - 6, c.x - 6, 5, "?")
    c.lv.brick(c.x - 4, c.x - 3, 8)
    c.chest(c.x - 3.5, 9)
    c.firepit(4, 4)
    c.finish(16, [(3, "o"), (9, "k")])
    return c.write(1500, MUSIC, left=0)


def level_3_8():
    c = start(3, "3-8", 130, 20, "The glacier: double jumps up its terraces and across wide gaps",
              ["Level 3-8 from the start to the exit stand: up the glacier's terraces, over the wide gaps",
               "between them, two walkers felled by axes (headless, 60 frames a second)."])
    c.flat(10, [(3, "k"), (7, "o")])
    c.rise(8, 3, "a double jump up the first terrace")
    c.gap(4, 8, floor=None, comment="a wide gap")
    c.walker(c.x - 1, throw_from=c.x - 7)
    c.rise(8, 3, "up the second terrace")
    c.lv.add("level/checkpoint", "Checkpoint", c.x - 6, c.gy)
    c.gap(4, 6, dy=1, comment="a wide gap up a little")
    c.rise(6, 2)
    c.coins(c.x - 5, c.x - 2, c.gy + 0.8)
    c.gap(4, 10, dy=-2, comment="down over a wide gap")
    c.walker(c.x - 1, throw_from=c.x - 8)
    c.drop(6, 3)
    c.gap(4, 5, dy=2)
    # The secret: a plank over the ledge, a double jump up, with a chest.
    c.lv.plank(c.x - 4, c.x - 3, c.gy + 3)
    c.chest(c.x - 3.5, c.gy + 3)
    c.gap(4, 6, dy=-2)
    c.drop(4, 3)
    c.finish(16, [(3, "x"), (9, "k")])
    return c.write(1400, MUSIC, left=0)


def level_3_9():
    c = start(3, "3-9", 140, 18, "The storm: everything the winter taught, one thing after another",
              ["Level 3-9 from the start to the exit stand: spikes, blades, fire pits, thin ice and",
               "ditches without a rest, three walkers felled by axes (headless, 60 frames a second)."])
    c.flat(12, [(3, "k"), (9, "x")])
    c.gap(3, 3, floor="^")
    c.blade(8, low=True)
    c.firepit(3, 8)
    c.walker(c.x - 1, throw_from=c.x - 7)
    c.crumble(4)
    c.gap(3, 4, floor="^")
    c.lv.add("level/checkpoint", "Checkpoint", c.x - 2, c.gy)
    c.stone(4, 2, "up the ice blocks")
    c.gap(4, 6, comment="a wide gap between the blocks")
    c.drop(10, 2)
    c.walker(c.x - 1, throw_from=c.x - 8)
    c.lv.add("items/axe_pickup", "AxePickup1", c.x - 9, c.gy + 0.5)
    c.trench(3, 3, comment="over the armoured walker's ditch", kind="enemies/armoured_walker")
    c.firepit(4, 3)
    c.blade(8, low=True)
    c.flat(8)
    c.walker(c.x - 1, throw_from=c.x - 8)
    c.gap(3, 3, floor="^")
    c.ice(6)
    # The secret: the bonus blocks over the last stretch lead up to a chest.
    c.lv.brick(c.x + 2, c.x + 2, 5, "?")
    c.lv.brick(c.x + 4, c.x + 5, 8)
    c.chest(c.x + 4.5, 9)
    c.finish(18, [(8, "o"), (13, "k")])
    return c.write(1550, MUSIC, left=1)


def level_3_10():
    c = start(3, "3-10", 160, 18, "The bear's cave: the way up the mountain, its walkers, then the bear",
              ["Level 3-10 from the start to the bear's scroll part: over spikes, thin ice and fire to the",
               "cave, its walkers felled by axes; then the bear: it charges the hero on the ledge and runs",
               "into the step below, and axes thrown down at it while it is stunned, two stuns of three",
               "axes, and the scroll part it drops (headless, 60 frames a second)."])
    c.flat(12, [(3, "k"), (9, "x")])
    c.gap(3, 6, floor="^")
    c.firepit(4, 6)
    c.stone(6, 2)
    c.lv.add("level/checkpoint", "Checkpoint", c.x - 3, c.gy)
    c.blade(10, low=False)
    c.drop(10, 2)
    c.walker(c.x - 1, throw_from=c.x - 8)
    c.lv.add("items/axe_pickup", "AxePickup1", c.x - 7, c.gy + 0.5)
    for x in range(c.x, c.x + 9):
        c.lv._set(c.lv.ground, x, 0, "^")
    c.crumble(6)
    c.gap(3, 6, comment="off the thin ice over the gap")
    c.blade(8, low=True)
    # The cave: a long floor where the guards come at the hero one after another.
    c.flat(30, [(2, "y"), (26, "x")])
    c.walker(c.x - 18, throw_from=c.x - 27)
    c.walker(c.x - 2, throw_from=c.x - 12)
    c.lv.brick(c.x - 20, c.x - 18, 6)
    c.lv.brick(c.x - 17, c.x - 17, 6, "?")
    c.chest(c.x - 6, c.gy)
    # Winterland's own boss: the bear, hurt only while stunned, so the ledge holds axes for two stuns.
    c.arena("enemies/bear", axes=[(dx, 1) for dx in (3, 4, 5, 6, 7, 8)], fight=c.bear_fight)
    return c.write(2300, MUSIC, left=0)


LEVELS = {"3-%d" % n: globals()["level_3_%d" % n] for n in range(1, 11)}


def main(argv):
    names = argv[1:] or list(LEVELS)
    for name in names:
        for path in LEVELS[name]():
            print(path)
    update_totals(names)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
