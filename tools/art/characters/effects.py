"""Effects: brick debris, dust, spark, item ray, glow."""
import math
import sys
from svglib import *

import os
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'assets', 'sprites')
DIR = ROOT + '/effects/'

BRICK = '#c0683a'


def debris(i):
    sw = 1.8
    shapes = [
        [(3, 6), (17, 3), (21, 12), (14, 20), (4, 17)],
        [(5, 3), (20, 6), (19, 18), (6, 21), (2, 11)],
        [(4, 8), (12, 2), (21, 7), (18, 19), (7, 21)],
        [(3, 4), (21, 4), (20, 13), (12, 21), (3, 15)],
    ]
    pts = shapes[i]
    s = poly(pts)
    out = [shaded(s, BRICK, sw, pb=(0.25, 0.25), k=0.8, ph=(0.3, 0.3), kh=0.45)]
    # A seam of mortar on two of the pieces, so they read as parts of a brick wall.
    if i in (0, 3):
        out.append(line([(6, 12), (18, 11)], '#e8d6b8', 1.6))
    elif i == 1:
        out.append(line([(12, 5), (11, 19)], '#e8d6b8', 1.4))
    return svg(24, 24, out)


def dust():
    out = [flat(circle(6, 10, 4.5), '#f3efe6', opacity=0.9), flat(circle(10.5, 9, 4.5), '#ffffff', opacity=0.9),
           flat(circle(8, 6, 4), '#ffffff', opacity=0.9),
           flat(circle(11, 11.5, 3), '#ded8cc', opacity=0.9)]
    return svg(16, 16, out)


def spark():
    pts = []
    for i in range(8):
        r = 7.5 if i % 2 == 0 else 2.2
        a = math.radians(-90 + i * 45)
        pts.append((8 + r * math.cos(a), 8 + r * math.sin(a)))
    out = [flat(circle(8, 8, 7.5), 'url(#sg)'), flat(poly(pts), '#fff6c0'), flat(circle(8, 8, 2), '#ffffff')]
    defs = radial('sg', [(0, '#ffd23f', 0.8), (100, '#ffd23f', 0)])
    return svg(16, 16, out, defs)


def ray():
    # Tapered from a narrow foot at the item to a wide soft end; alpha falls off along the length.
    body = path('M13 128 L19 128 L30 0 L2 0 Z', (2, 0, 30, 128))
    core = path('M15 128 L17 128 L21 0 L11 0 Z', (11, 0, 21, 128))
    out = [flat(body, 'url(#rg)'), flat(core, 'url(#rc)')]
    defs = (linear('rg', 0, 100, 0, 0, [(0, '#fff6c0', 0.75), (70, '#ffd23f', 0.25), (100, '#ffd23f', 0)]) +
            linear('rc', 0, 100, 0, 0, [(0, '#ffffff', 0.9), (80, '#ffffff', 0.2), (100, '#ffffff', 0)]))
    return svg(32, 128, out, defs)


def glow():
    out = [flat(circle(32, 32, 32), 'url(#gg)')]
    defs = radial('gg', [(0, '#ffffff', 1), (25, '#ffffff', 0.75), (60, '#ffffff', 0.25), (100, '#ffffff', 0)])
    return svg(64, 64, out, defs)


def main():
    for i in range(4):
        write(DIR + 'debris_%d.svg' % i, debris(i))
    write(DIR + 'dust.svg', dust())
    write(DIR + 'spark.svg', spark())
    write(DIR + 'ray.svg', ray())
    write(DIR + 'glow.svg', glow())


if __name__ == '__main__':
    main()
