#!/usr/bin/env python3
"""Draws the bonus levels, 6-1 to 6-6, and writes each one's recorded run beside it.

    python3 tools/levels/world6_levels.py [6-3 ...]      # assets/scenes/6-N.tmj, tests/levels/6-N.input
    python3 tools/levels/world6_levels.py --measure build/release/scrollbound

The bonus world is a bright playground of the game's best pieces, opened by a quest rather than by
the world before it: each level takes one of them and plays it fast and thick with coins and bonus
blocks, for a player who has mastered the main game. Its enemies are the best of every world: flyers,
biting plants, spiders, archers and armoured walkers. Decoration characters: 0 star, 1 balloon,
2 candy cane, 3 gift box, 4 neon ring, 5 lollipop, 6 ball, 7 confetti (the bonus world's own row);
b tuft, t flowers, f rock (the shared slots).
"""
import sys

from course import Course, run_main


def level_6_1():
    """The coin parade: rows of bricks and bonus blocks one after another, coins over every pit and
    step, a bonus-block stair up to a chest."""
    c = Course("6-1", 6, 200, ground=3)
    c.begin()
    c.flat(10, coins=5)
    c.brickrow(5, bonus=(0, 2, 4))
    c.flat(2, coins=2)
    c.plantpit(3)
    c.flat(4, coins=3)
    c.brickrow(6, bonus=(1, 3, 5))
    c.flat(3)
    c.armoured()
    c.checkpoint()
    c.step(1)
    c.flat(4, coins=3)
    for i, x in enumerate(range(c.x + 2, c.x + 8, 2)):
        c.brick(x, x, c.h + 4 + i, "?")
    c.plank(c.x + 8, c.x + 11, c.h + 7)
    c.chest(c.x + 10, c.h + 7)
    c.flyer(7)
    c.flat(14, coins=6)
    c.brickrow(6, bonus=(0, 1, 2, 3, 4, 5))
    c.flat(3, coins=3)
    c.pit(4)
    c.flat(4, coins=4)
    c.exit()
    return c.done("the coin parade: bricks and bonus blocks in rows, coins over every gap")


def level_6_2():
    """Leap frog: wide pits one after another, each crossed with a jump and an air jump, the coins
    strung along the arcs; a chest on a cloud of planks."""
    c = Course("6-2", 6, 220, ground=3)
    c.begin()
    c.flat(12, coins=4)
    c.flyer(4)
    for i in range(3):
        c.pit(4, floor="spikes")
        c.flat(4, coins=2)
    c.archer()
    c.checkpoint()
    c.step(2)
    c.flat(4)
    c.secret_ledge(2, up=6, n=5)
    for i in range(3):
        c.pit(4)
        c.flat(4, coins=2)
    c.step(-2)
    c.flat(3)
    c.pit(4, floor="spikes")
    c.flat(4)
    c.step(3)
    c.flat(4, coins=3)
    c.pit(4)
    c.flat(5, coins=3)
    c.exit()
    return c.done("leap frog: wide pits back to back, every one an air jump")


def level_6_3():
    """The crumble dash: crumbling bridges back to back with only a step of solid ground between
    them, then over pits; a chest over the longest."""
    c = Course("6-3", 6, 220, ground=4)
    c.begin()
    c.flyer(6)
    c.flat(12, coins=4)
    c.bridge(6)
    c.flat(2)
    c.bridge(7)
    c.flat(3)
    c.pit(3)
    c.flat(3)
    c.bridge(8)
    c.flat(4)
    c.spider()
    c.guard()
    c.checkpoint()
    c.secret_ledge(2, up=6, n=5)
    c.bridge(10)
    c.flat(2)
    c.bridge(6)
    c.flat(3)
    c.pit(4)
    c.flat(3)
    c.step(1)
    c.bridge(9)
    c.flat(4, coins=3)
    c.exit()
    return c.done("the crumble dash: crumbling bridges back to back")


def level_6_4():
    """Splash and flame: ponds and fire pits in turn, a deep pool with its ledge, guards between;
    a chest over the hottest stretch."""
    c = Course("6-4", 6, 220, ground=4)
    c.begin()
    c.flat(12, coins=4)
    c.pond(6)
    c.flat(2)
    c.firepit(3, rest=1.3)
    c.flat(4, coins=3)
    c.pond(8, depth=2)
    c.flat(2)
    c.firepit(3, rest=1.2)
    c.flat(3)
    c.archer()
    c.checkpoint()
    c.firepit(3, rest=1.2)
    c.flat(3)
    c.secret_ledge(0, up=6)
    c.firepit(2, rest=1.1)
    c.flat(3)
    c.pond(6)
    c.flat(2)
    c.firepit(3, rest=1.1)
    c.flat(3)
    c.armoured(w=2)
    c.pond(8, depth=2)
    c.flat(5, coins=3)
    c.exit()
    return c.done("splash and flame: ponds and fire pits in turn")


def level_6_5():
    """The tower party: three towers climbed by wall jumps, a guard and a pit on each top, the way
    down between them; a chest by the second tower."""
    c = Course("6-5", 6, 240, ground=3, height=24)
    c.begin()
    c.flat(12, coins=4)
    c.tower()
    c.flat(10, coins=3)
    c.archer()
    c.step(-3)
    c.flat(3)
    c.step(-3)
    c.flat(3)
    c.step(-3)
    c.flat(8)
    c.checkpoint()
    c.secret_ledge(0, up=6)
    c.tower()
    c.flat(4)
    c.pit(4)
    c.flat(4, coins=3)
    c.step(-3)
    c.flat(3)
    c.step(-3)
    c.flat(3)
    c.step(-3)
    c.flat(8)
    c.tower()
    c.flat(10, coins=3)
    c.armoured(w=2)
    c.step(-3)
    c.flat(3)
    c.exit()
    return c.done("the tower party: three towers climbed by wall jumps")


def level_6_6():
    """The grand finale: every piece of the game in one long run, thick with coins: bricks, wide
    pits, a tower, bridges, moats, fire and guards; the chest over the tower's top."""
    c = Course("6-6", 6, 300, ground=3, height=24)
    c.begin()
    c.flyer(6)
    c.flat(12, coins=4)
    c.brickrow(5, bonus=(0, 2, 4))
    c.flat(2)
    c.pit(4, floor="spikes")
    c.flat(4, coins=3)
    c.bridge(7)
    c.flat(3)
    c.armoured()
    c.flat(6)
    c.tower()
    c.secret_ledge(2, up=5)
    c.flat(6, coins=3)
    c.plantpit(4)
    c.flat(3)
    c.checkpoint()
    c.step(-3)
    c.flat(3)
    c.step(-3)
    c.flat(3)
    c.pond(8, depth=2)
    c.flat(2)
    c.firepit(3, rest=1.1)
    c.flat(3)
    c.guard(w=2)
    c.spider()
    c.bridge(9)
    c.flat(3)
    c.pit(4, floor="spikes")
    c.flat(3)
    c.drip(2, every=1.8)
    c.brickrow(6, bonus=(1, 3, 5))
    c.flat(3)
    c.archer()
    c.step(2)
    c.flat(6, coins=5)
    c.exit()
    return c.done("the grand finale: every piece of the game in one long run")


LEVELS = {"6-%d" % n: f for n, f in enumerate([level_6_1, level_6_2, level_6_3, level_6_4, level_6_5, level_6_6], 1)}

if __name__ == "__main__":
    sys.exit(run_main(sys.argv, LEVELS))
