#!/usr/bin/env python3
"""Writes docs/levels.md: a table of every level the configuration lists, with what its map holds
(its idea, its enemies by kind, coins, chests) and how long its recorded run takes.

    python3 tools/levels/levels_doc.py build/release/scrollbound   # plays each recorded run headless
    python3 tools/levels/levels_doc.py                             # without the runs' times

A level's idea is its map's "idea" property, or else one given below (the first world's maps predate
the property), or else its recorded run's header.
Levels without a map are listed as not made yet.
"""
import collections
import json
import os
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SCENES = os.path.join(ROOT, "assets", "scenes")
RUNS = os.path.join(ROOT, "tests", "levels")
OUT = os.path.join(ROOT, "docs", "levels.md")
IDEAS = {
    "1-1": "First steps: run, jump a gap, crush two walkers, a lift up to the floating island",
    "1-2": "Air jumps: a pit crossed on a sliding elevator, planks with coins, a pond",
    "1-3": "Wall jumps and spikes: a lift up a cliff to a high road of planks over a pit",
    "1-4": "Under the bricks: brick ceilings with bonus blocks, walkers to crush",
    "1-5": "The climb: one-way plank stairs, a wall-jump shaft, a ridge run and the way down",
    "1-6": "Crumbling bridges: gaps spanned by tiles that give way under a hero who lingers",
    "1-7": "Lifts over the pits: moving platforms up and across, walkers on the ledges between",
    "1-8": "A climb: planks up to a ridge with walkers, pits on the way down, fire drops",
    "1-9": "Brick corridors with walkers and an acid drip, stepping planks over a pit",
    "1-10": "The forest's last level: crumbling bridges, a plank climb, a walkers' corridor",
}


def read_map(name):
    path = os.path.join(SCENES, name + ".tmj")
    if not os.path.exists(path):
        return None
    with open(path) as f:
        m = json.load(f)
    kinds = [o.get("type", "") for l in m["layers"] if l["type"] == "objectgroup" for o in l["objects"]]
    props = {p["name"]: p["value"] for p in m.get("properties", [])}
    enemies = collections.Counter(k.split("/", 1)[1] for k in kinds if k.startswith("enemies/"))
    return {"idea": props.get("idea", ""), "enemies": enemies, "coins": kinds.count("items/coin"),
            "chests": kinds.count("items/chest"), "width": m["width"]}


def run_header(name):
    path = os.path.join(RUNS, name + ".input")
    if not os.path.exists(path):
        return None
    with open(path) as f:
        lines = f.read().split("\n")
    header = []
    for line in lines:
        if not line.startswith("#") or line.startswith("# expect") or line.startswith("# trigger"):
            break
        header.append(line.lstrip("# ").strip())
    return " ".join(header)


def run_time(exe, name):
    """The level time of the recorded run, played headless; None when it does not complete."""
    path = os.path.join(RUNS, name + ".input")
    if not exe or not os.path.exists(path):
        return None
    with open(path) as f:
        m = re.search(r"frames=(\d+)", f.read())
    frames = int(m.group(1)) if m else 1000
    with tempfile.TemporaryDirectory() as d:
        report = os.path.join(d, "r.json")
        subprocess.run([exe, "--headless", "--scene", name, "--data-dir", os.path.join(d, "data"), "--input", path,
                        "--frames", str(frames), "--report", report],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        if not os.path.exists(report):
            return None
        with open(report) as f:
            level = json.load(f).get("level") or {}
    return level.get("time") if level.get("state") == "completed" else None


def main(argv):
    exe = argv[1] if len(argv) > 1 else None
    with open(os.path.join(ROOT, "assets", "configuration.json")) as f:
        config = json.load(f)
    names = [(w, l["name"]) for w in config["worlds"] for l in w["levels"]]
    with ThreadPoolExecutor(max_workers=6) as pool:
        times = dict(zip([n for _, n in names], pool.map(lambda n: run_time(exe, n[1]), names)))
    out = ["# Levels", "",
           "Every level of every world: what its map holds and how long its recorded run",
           "(tests/levels/W-L.input, played headless) takes to reach the exit. Written by",
           "`python3 tools/levels/levels_doc.py build/release/scrollbound`; do not edit by hand.", ""]
    world = None
    for w, name in names:
        if w is not world:
            world = w
            out += ["## World %d (%s)" % (w["id"], w["keyName"]), "",
                    "| Level | Idea | Enemies | Coins | Chests | Run |", "|---|---|---|---|---|---|"]
        m = read_map(name)
        if m is None:
            out.append("| %s | not made yet | | | | |" % name)
        else:
            idea = m["idea"] or IDEAS.get(name) or run_header(name) or ""
            enemies = ", ".join("%d %s" % (n, k) for k, n in sorted(m["enemies"].items())) or "none"
            t = times.get(name)
            run = "%.1f s" % t if t is not None else ("no run" if not os.path.exists(
                os.path.join(RUNS, name + ".input")) else "—")
            out.append("| %s | %s | %s | %d | %d | %s |" % (name, idea.replace("|", "/"), enemies, m["coins"],
                                                            m["chests"], run))
        nxt = names.index((w, name)) + 1
        if nxt == len(names) or names[nxt][0] is not w:
            out.append("")
    with open(OUT, "w") as f:
        f.write("\n".join(out))
    print(os.path.relpath(OUT, os.getcwd()))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
