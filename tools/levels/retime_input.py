#!/usr/bin/env python3
"""Turns the frame numbers of a recorded level run (tests/levels/W-L.input) into triggers that survive
small changes to the hero's movement, and prints the new script.

    tools/levels/retime_input.py build/release/scrollbound tests/levels/1-1.input > /tmp/1-1.input

The run is played once per line with the frame numbers it has, to see where the hero is when the
line fires. Then each line becomes:
  +N        when it comes soon after the line before (a jump held, a double jump, a release);
  x>=X/x<=X when the hero is running (the jump is made at the same place, whatever the speed);
  y>=Y/y<=Y when the hero is carried up or down without running (a lift);
  FRAME     when the hero stands still: it waits for something that keeps the clock (a ferry, a
            walker), so the line keeps its frame.
Comments and the header are kept. Check the result at other speeds (LevelRunsTest does) and mend by
hand what a wait does not cover.
"""
import json
import math
import os
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

SOON = 12  # frames: lines this close to the one before keep their distance
HOLD = 60  # frames: a control let go this soon after it was pressed keeps how long it was held
MOVING = 1.0  # units per second: slower than this is standing (or riding) still


def hero_at(exe, scene, script, frames):
    """The hero's (x, y) after `frames` frames of the run."""
    with tempfile.TemporaryDirectory() as d:
        report = os.path.join(d, "r.json")
        subprocess.run([exe, "--headless", "--scene", scene, "--data-dir", os.path.join(d, "data"),
                        "--input", script, "--frames", str(frames), "--report", report],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        with open(report) as f:
            hero = json.load(f)["hero"]
        return (hero["x"], hero["y"]) if hero else None


def threshold(value, rising):
    """A bound the run meets on this very frame: the value rounded towards where it came from."""
    return math.floor(value * 100) / 100 if rising else math.ceil(value * 100) / 100


def main():
    exe, script = sys.argv[1], sys.argv[2]
    scene = os.path.splitext(os.path.basename(script))[0]
    lines = open(script).read().split("\n")
    actions = []  # (line index, frame, rest of the line)
    for i, line in enumerate(lines):
        m = re.match(r"^(\s*)(\d+)(\s+)(.*)$", line)
        if m:
            actions.append((i, int(m.group(2)), m.group(4)))
    # State seen by a line on frame F: after F-1 frames; the frame before that gives the velocity.
    # A condition must not hold two frames before (the hero stopped against something).
    wanted = sorted({f - k for _, f, _ in actions for k in (1, 2, 3) if f - k >= 1})
    with ThreadPoolExecutor(max_workers=6) as pool:
        states = dict(zip(wanted, pool.map(lambda n: hero_at(exe, scene, script, n), wanted)))
    previous, previous_rest = 0, ""
    for i, frame, rest in actions:
        now, last, before = states.get(frame - 1), states.get(frame - 2), states.get(frame - 3)
        trigger = str(frame)
        words, held = rest.split(), previous_rest.split()
        # A control let go right after it was pressed: how long it was held is what counts.
        release = len(words) > 1 and len(held) > 1 and words[0] == "up" and held[0] == "down" and words[1] == held[1]
        if previous > 0 and (frame - previous <= SOON or (release and frame - previous <= HOLD)):
            trigger = "+%d" % (frame - previous)
        elif now and last and before:
            vx, vy = ((now[0] - before[0]) * 30, (now[1] - before[1]) * 30)
            axis = 0 if abs(vx) >= MOVING else 1 if abs(vy) >= MOVING else None
            if axis is not None:
                rising = (vx if axis == 0 else vy) > 0
                value = threshold(now[axis], rising)
                # Physics steps at its own rate: a frame may not move the hero, so a condition may
                # come true a frame early; met two frames before, the hero was stopped.
                if (before[axis] >= value) if rising else (before[axis] <= value):
                    trigger = "+%d" % (frame - previous)
                else:
                    trigger = "%s%s%.2f" % ("xy"[axis], ">=" if rising else "<=", value)
        lines[i] = "%-9s %s" % (trigger, rest)
        previous, previous_rest = frame, rest
    sys.stdout.write("\n".join(lines))


if __name__ == "__main__":
    main()
