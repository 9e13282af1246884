#!/usr/bin/env python3
"""Prints where the hero is along a recorded level run, to find the place a run goes wrong.

    tools/levels/trace.py build/release/scrollbound tests/levels/4-1.input 1200 [STEP]

Plays the run once per sample (every STEP frames, 20 by default, up to the frame count given) and
prints the frame, the hero's x and y, its health and the level's state.
"""
import json
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor


def sample(exe, scene, script, frames):
    with tempfile.TemporaryDirectory() as d:
        report = os.path.join(d, "r.json")
        subprocess.run([exe, "--headless", "--scene", scene, "--data-dir", os.path.join(d, "data"), "--input",
                        script, "--frames", str(frames), "--report", report],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        with open(report) as f:
            return json.load(f)


def main():
    exe, script, last = sys.argv[1], sys.argv[2], int(sys.argv[3])
    step = int(sys.argv[4]) if len(sys.argv) > 4 else 20
    scene = os.path.splitext(os.path.basename(script))[0]
    frames = list(range(step, last + 1, step))
    with ThreadPoolExecutor(max_workers=6) as pool:
        for n, r in zip(frames, pool.map(lambda n: sample(exe, scene, script, n), frames)):
            hero, level = r.get("hero") or {}, r.get("level") or {}
            print("%5d  x %7.2f  y %6.2f  hp %s  %s  kills %s" % (n, hero.get("x", 0), hero.get("y", 0),
                  hero.get("health"), level.get("state"), level.get("kills")))


if __name__ == "__main__":
    main()
