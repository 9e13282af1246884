#!/usr/bin/env python3
"""Places the first world's enemies other than the walkers in the level maps as they are
(assets/scenes/1-N.tmj), leaving everything else in them alone: hornets flying over the runs' ways
and an acid plant hanging under a plank the run crosses above it.

    python3 tools/levels/place_enemies.py        # rewrites the maps it changes, in place

Run it again after editing the lists below: the objects it placed before (their names start with one
of PLACED) are taken out first, so a second run changes nothing. Positions are world units (x right,
y up from the map's bottom-left corner; one tile = one unit); a flyer's anchor is under its body, an
acid plant's is the underside of what it hangs from. After a change, update the levels' "enemies" in
assets/configuration.json and the "left" of their recorded runs (tests/levels/1-N.input).
"""
from place_hazards import Map

PLACED = ("Flyer", "AcidPlant")

# Flyers on a bounded path (5 units either side of the start): x, y.
FLYERS = {"1-4": [(33, 9.5)], "1-6": [(40, 9)], "1-7": [(76, 11.5)], "1-9": [(60, 11)]}
# Acid plants: x, y of the underside they hang from.
ACID_PLANTS = {"1-5": [(62, 12)]}


def main():
    maps = {}

    def level(name):
        if name not in maps:
            maps[name] = Map(name, PLACED)
        return maps[name]

    for name, flyers in FLYERS.items():
        for i, (x, y) in enumerate(flyers):
            level(name).add("Flyer%d" % (i + 1), "enemies/flying", x, y, [("boundedPath", True)])
    for name, plants in ACID_PLANTS.items():
        for i, (x, y) in enumerate(plants):
            level(name).add("AcidPlant%d" % (i + 1), "enemies/acid_plant", x, y)
    for lv in maps.values():
        lv.save()


if __name__ == "__main__":
    main()
