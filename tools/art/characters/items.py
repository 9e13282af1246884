"""Items, power-ups, stands and mechanisms."""
import math
import sys
from svglib import *

import os
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'assets', 'sprites')
DIR = ROOT + '/items/'

GOLD = '#ffd23f'
RED = '#e8413c'
HAZ = '#e8502a'
WOOD = '#a0672e'
STEEL = '#c9d2dc'
STONE = '#a49a7a'
CREAM = '#fff4dc'
CYAN = '#7ee0ff'


def star(cx, cy, r1, r2, pts=5, rot=-90):
    out = []
    for i in range(pts * 2):
        r = r1 if i % 2 == 0 else r2
        a = math.radians(rot + i * 180.0 / pts)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


# ---------------------------------------------------------------- coins
def coin(frame):
    # Spin: full face, three-quarter, edge-on, three-quarter seen from the back.
    k = [1.0, 0.62, 0.16, 0.62][frame]
    sw = 2.6
    out = []
    if frame == 2:
        out.append(shaded(rect(20 - 3.2, 3.5, 6.4, 33, 3), dark(GOLD, 0.1), sw, hi=False, k=0.8))
        out.append(flat(rect(19, 7, 1.6, 26, 0.8), light(GOLD, 0.5)))
        return svg(40, 40, out)
    rx = 16.5 * k
    # Rim thickness shows on the side turned away.
    if k < 1:
        side = 3.0 if frame == 1 else -3.0
        out.append(flat(ellipse(20 + side * 0.5, 20, rx + abs(side) * 0.5, 16.5), dark(GOLD, 0.35), sw=sw))
    out.append(shaded(ellipse(20, 20, rx, 16.5), GOLD, sw, pb=(0.3, 0.25), k=0.88, hi=False))
    out.append(flat(ellipse(20, 20, rx * 0.68, 11.2), 'none', sw=sw * 0.55, outline=dark(GOLD, 0.3)))
    st = [(20 + (x - 20) * k, y) for x, y in star(20, 20.5, 7, 3)]
    out.append(flat(poly(st), light(GOLD, 0.45), sw=sw * 0.4, outline=dark(GOLD, 0.35)))
    out.append(flat(ellipse(20 - rx * 0.45, 12, max(1.0, rx * 0.18), 3.2), '#ffffff', opacity=0.85,
                    tf='rotate(30 %s 12)' % n(20 - rx * 0.45)))
    return svg(40, 40, out)


# ---------------------------------------------------------------- vial, potion, scroll, crystal
def vial():
    sw = 3.2
    out = []
    out.append(shaded(rect(14, 3, 12, 9, 3), '#b07a45', sw, hi=False))
    out.append(shaded(rect(15.5, 10, 9, 10, 2), '#d8eef8', sw * 0.8, hi=False, k=0.86))
    body = circle(20, 35, 16)
    out.append(flat(body, '#d8eef8'))
    # Liquid fills the lower part of the round flask.
    out.append(flat(path('M5.5 33 Q20 29 34.5 33 Q35 45 28 49 Q20 53 12 49 Q5 45 5.5 33 Z', (5, 29, 35, 52)),
                    RED))
    out.append(flat(path('M12 49 Q20 53 28 49 Q35 45 34.5 37 Q33 46 20 48 Q9 47 12 49 Z', (9, 37, 35, 52)),
                    dark(RED)))
    heart = path('M20 44 Q12 38 14.5 35 Q17 32.5 20 36 Q23 32.5 25.5 35 Q28 38 20 44 Z', (12, 32, 28, 44))
    out.append(flat(heart, light(RED, 0.55)))
    out.append(flat(ellipse(12.5, 27, 2.5, 5), '#ffffff', opacity=0.8, tf='rotate(35 12.5 27)'))
    out.append(flat(body, 'none', sw=sw))
    return svg(40, 56, out)


def potion():
    sw = 5.6
    out = [flat(circle(48, 52, 44), 'url(#pg)')]
    out.append(shaded(rect(38, 6, 20, 14, 5), '#b07a45', sw, hi=False))
    out.append(shaded(rect(40, 17, 16, 14, 3), '#d8eef8', sw * 0.8, hi=False))
    body = path('M40 28 L56 28 L58 36 Q80 44 80 62 Q80 88 48 90 Q16 88 16 62 Q16 44 38 36 Z', (16, 28, 80, 90))
    out.append(flat(body, '#d8eef8'))
    liquid = path('M19 56 Q48 48 77 56 Q80 66 76 74 Q68 88 48 88 Q28 88 20 74 Q16 66 19 56 Z', (16, 48, 80, 88))
    out.append(flat(liquid, RED))
    out.append(flat(path('M20 74 Q28 88 48 88 Q68 88 76 74 Q66 84 48 84 Q30 84 20 74 Z', (20, 74, 76, 88)),
                    dark(RED)))
    heart = path('M48 80 Q34 70 38 63 Q42 57.5 48 64 Q54 57.5 58 63 Q62 70 48 80 Z', (34, 57, 62, 80))
    out.append(flat(heart, '#ffffff', opacity=0.9))
    out.append(flat(ellipse(30, 50, 4, 9), '#ffffff', opacity=0.75, tf='rotate(40 30 50)'))
    out.append(flat(body, 'none', sw=sw))
    defs = radial('pg', [(0, '#fff2a8', 0.9), (60, '#ffd23f', 0.35), (100, '#ffd23f', 0)])
    return svg(96, 96, out, defs)


def scroll():
    sw = 3.4
    out = []
    paper = rect(10, 12, 36, 32, 2)
    out.append(shaded(paper, CREAM, sw, pb=(0.1, 0.1), k=0.9, ph=(0.2, 0.2), kh=0.5, shcol='#e8cfa0'))
    for y in (20, 26, 32):
        out.append(line([(16, y), (40 - (y % 3) * 2, y)], '#c9a97a', 2.2))
    for x in (10, 46):
        out.append(shaded(rect(x - 5, 8, 10, 40, 5), '#b07a45', sw, pb=(0.2, 0.1)))
        out.append(shaded(rect(x - 3.5, 4, 7, 48, 3.5), '#8a5a2b', sw * 0.8, hi=False))
    # Ribbon and seal in the hazard-free accent red.
    out.append(shaded(rect(24, 10, 8, 36, 1), '#d63d2e', sw * 0.6, hi=False))
    out.append(shaded(circle(28, 38, 6.5), '#d63d2e', sw * 0.7, pb=(0.25, 0.25)))
    out.append(flat(poly(star(28, 38, 3.5, 1.6)), GOLD))
    return svg(56, 56, out)


def crystal():
    sw = 2.4
    pts = [(20, 3), (33, 14), (20, 37), (7, 14)]
    out = [flat(poly(pts), '#ff8fb1')]
    out.append(flat(poly([(20, 3), (33, 14), (20, 14)]), light('#ff8fb1', 0.4)))
    out.append(flat(poly([(7, 14), (20, 14), (20, 37)]), '#ff8fb1'))
    out.append(flat(poly([(20, 14), (33, 14), (20, 37)]), dark('#ff8fb1')))
    out.append(flat(poly([(20, 3), (7, 14), (20, 14)]), light('#ff8fb1', 0.7)))
    out.append(line([(7, 14), (33, 14)], dark('#ff8fb1', 0.45), 1.2))
    out.append(line([(20, 3), (20, 37)], dark('#ff8fb1', 0.45), 0.8, opacity=0.6))
    out.append(flat(poly(pts), 'none', sw=sw))
    out.append(flat(poly(star(30, 6, 4, 1.2, 4, 0)), '#ffffff'))
    return svg(40, 40, out)


# ---------------------------------------------------------------- chests
def chest(opened):
    sw = 3.8
    out = []
    if opened:
        out.append(flat(ellipse(40, 30, 30, 20), 'url(#cg)'))
        lid = rect(8, 4, 64, 16, 6)
        out.append(shaded(lid, dark(WOOD, 0.15), sw, hi=False))
        out.append(shaded(rect(8, 15, 64, 6, 2), GOLD, sw * 0.7, hi=False))
        # Coins heaped inside.
        for cx, cy in [(22, 31), (32, 28), (44, 27), (56, 30), (38, 32), (50, 33), (28, 34)]:
            out.append(shaded(ellipse(cx, cy, 6.5, 4.5), GOLD, sw * 0.5, hi=False, k=0.8))
        out.append(flat(poly(star(44, 20, 4, 1.3, 4, 0)), '#ffffff'))
    else:
        lid = path('M8 32 L8 20 Q8 8 22 8 L58 8 Q72 8 72 20 L72 32 Z', (8, 8, 72, 32))
        out.append(shaded(lid, WOOD, sw, pb=(0.2, 0.15), k=0.86, ph=(0.25, 0.25)))
        for x in (18, 62):
            out.append(shaded(rect(x - 4, 8, 8, 24, 1), GOLD, sw * 0.7, hi=False))
    box = rect(8, 31, 64, 29, 3)
    out.append(shaded(box, WOOD, sw, pb=(0.15, 0.1), k=0.88, ph=(0.2, 0.2), kh=0.45))
    for y in (42, 50):
        out.append(line([(12, y), (68, y)], dark(WOOD, 0.35), 1.6))
    for x in (18, 62):
        out.append(shaded(rect(x - 4, 31, 8, 29, 1), GOLD, sw * 0.7, hi=False))
    out.append(shaded(rect(33, 27 if not opened else 31, 14, 15, 3), GOLD, sw * 0.8, hi=False))
    out.append(flat(circle(40, 35.5 if not opened else 38, 2.2), OUT))
    defs = radial('cg', [(0, '#fff6c0', 0.95), (60, '#ffd23f', 0.45), (100, '#ffd23f', 0)]) if opened else ''
    return svg(80, 64, out, defs)


# ---------------------------------------------------------------- axes
def axe_shape(cx, cy, scale, sw, rot=0, mirror=False):
    """An axe centred on (cx, cy), handle upright and blade to the right; every point lies within
    24 units of the centre so that, at scale 0.9, it spins inside a 48 px square."""
    parts = []
    parts.append(bar(0, 18, -90, 34, 3.4, '#8a5a2b', sw * 0.8))
    parts.append(shaded(rect(-4.5, 12, 9, 7, 2), '#5b3a1e', sw * 0.6, hi=False))
    blade = path('M2 -15 L7 -14 Q13 -21 16.5 -18 Q19.5 -9 16.5 -0.5 Q13 2 7 -5 L2 -6 Z', (2, -21, 19.5, 2))
    parts.append(shaded(blade, STEEL, sw, pb=(0.2, 0.2), k=0.86, ph=(0.6, 0.2), kh=0.35))
    parts.append(curve('M16 -16.5 Q18.3 -9 16 -2.5', '#ffffff', sw * 0.45, opacity=0.9))
    parts.append(shaded(rect(-7, -16, 10, 11, 2), '#7c8896', sw * 0.7, hi=False))
    return g(parts, tf='translate(%s %s) rotate(%s) scale(%s %s)' % (n(cx), n(cy), n(rot),
                                                                     n(-scale if mirror else scale), n(scale)))


def axe():
    # The sprite spins about the canvas centre, so the axe's own centre sits there.
    return svg(48, 48, axe_shape(24, 24, 0.9, 2.9 / 0.9, rot=30))


def axe_pickup():
    out = [flat(circle(24, 24, 23.5), 'url(#ag)'),
           flat(circle(24, 24, 20), 'none', sw=2.2, outline=GOLD, opacity=0.9),
           axe_shape(24, 24, 0.75, 2.9 / 0.75, rot=30)]
    defs = radial('ag', [(0, '#fff6c0', 0.9), (55, '#ffd23f', 0.45), (100, '#ffd23f', 0)])
    return svg(48, 48, out, defs)


def axe_pack():
    sw = 5.6
    out = []
    for rot, dx, m in ((-22, -13, True), (22, 13, False), (0, 0, False)):
        out.append(axe_shape(48 + dx, 44, 1.25, sw / 1.25, rot=rot, mirror=m))
    strap = rect(26, 60, 44, 13, 5)
    out.append(shaded(strap, '#6b3f1f', sw, hi=False))
    out.append(shaded(rect(41, 57, 14, 19, 3), GOLD, sw * 0.7, hi=False))
    out.append(flat(rect(45, 63, 6, 7, 1), dark(GOLD, 0.45)))
    return svg(96, 96, out)


# ---------------------------------------------------------------- checkpoints and stands
def savepoint():
    sw = 5.6
    out = [flat(circle(48, 48, 45), 'url(#sg)')]
    out.append(shaded(ellipse(48, 84, 26, 8), STONE, sw, hi=False))
    out.append(bar(40, 84, -90, 62, 4.5, '#8a5a2b', sw * 0.8))
    flag = path('M46 16 Q62 10 82 18 Q74 28 82 40 Q62 32 46 38 Z', (46, 10, 82, 40))
    out.append(shaded(flag, '#4caf50', sw, pb=(0.15, 0.2), k=0.85))
    out.append(flat(poly(star(62, 26, 7, 3)), GOLD, sw=sw * 0.35))
    out.append(shaded(circle(40, 16, 6), GOLD, sw * 0.8, hi=False))
    defs = radial('sg', [(0, '#fff6c0', 0.9), (60, '#9fe87a', 0.35), (100, '#9fe87a', 0)])
    return svg(96, 96, out, defs)


def checkpoint(active):
    sw = 4.0
    out = []
    if active:
        out.append(flat(ellipse(28, 44, 27, 40), 'url(#kg)'))
    out.append(bar(22, 120, -90, 100, 3.6, '#8a5a2b', sw * 0.8))
    out.append(shaded(circle(22, 14, 5.5), GOLD if active else '#b7ada0', sw * 0.8, hi=False))
    if active:
        flag = path('M25 22 Q40 16 55 24 Q49 34 55 46 Q40 38 25 44 Z', (25, 16, 55, 46))
        out.append(shaded(flag, '#4caf50', sw, pb=(0.15, 0.2), k=0.85))
        out.append(flat(poly(star(38, 32, 6, 2.6)), GOLD, sw=sw * 0.35))
    else:
        # Furled flag hanging down the post.
        flag = path('M25 22 Q33 24 34 30 Q30 48 33 66 Q28 62 25 64 Z', (25, 22, 34, 66))
        out.append(shaded(flag, '#8d9a86', sw, pb=(0.2, 0.1), hi=False))
    base = path('M6 124 L10 110 Q11 106 16 106 L28 106 Q33 106 34 110 L38 124 Z', (6, 106, 38, 124))
    out.append(shaded(base, STONE, sw, pb=(0.2, 0.15), k=0.86, ph=(0.2, 0.2)))
    defs = radial('kg', [(0, '#fff6c0', 0.9), (55, '#9fe87a', 0.35), (100, '#9fe87a', 0)]) if active else ''
    # The post stands on the bottom-centre pivot.
    return svg(64, 128, g(out, tf='translate(8 0)'), defs)


def exit_stand(active):
    sw = 6.0
    out = []
    if active:
        out.append(flat(circle(64, 56, 62), 'url(#eg)'))
    # Ring of stone round the portal.
    out.append(shaded(circle(64, 56, 44), STONE, sw, pb=(0.3, 0.25), k=0.9, ph=(0.25, 0.2), kh=0.5))
    if active:
        out.append(flat(circle(64, 56, 31), 'url(#ec)', sw=sw * 0.8))
        for i in range(3):
            a = i * 120 + 20
            out.append(curve('M%s %s A20 20 0 0 1 %s %s' % (
                n(64 + 20 * math.cos(math.radians(a))), n(56 + 20 * math.sin(math.radians(a))),
                n(64 + 20 * math.cos(math.radians(a + 70))), n(56 + 20 * math.sin(math.radians(a + 70)))),
                '#ffffff', 3.2, opacity=0.85))
    else:
        out.append(flat(circle(64, 56, 31), '#3b3a4a', sw=sw * 0.8))
        out.append(flat(circle(58, 50, 18), '#4a4960'))
    for i in range(8):
        a = math.radians(i * 45 + 22.5)
        x, y = 64 + 38 * math.cos(a), 56 + 38 * math.sin(a)
        out.append(flat(circle(x, y, 3), CYAN if active else dark(STONE, 0.35)))
    base = path('M22 124 L30 102 Q32 98 38 98 L90 98 Q96 98 98 102 L106 124 Z', (22, 98, 106, 124))
    out.append(shaded(base, STONE, sw, pb=(0.2, 0.1), k=0.88, ph=(0.2, 0.2)))
    out.append(shaded(rect(14, 112, 100, 12, 4), dark(STONE, 0.1), sw, hi=False))
    out.append(flat(rect(20, 113.5, 88, 3.5, 1.5), light(STONE, 0.3)))
    defs = ''
    if active:
        defs = (radial('eg', [(0, '#ffffff', 0.9), (45, CYAN, 0.5), (100, CYAN, 0)]) +
                radial('ec', [(0, '#ffffff', 1), (55, '#b8f2ff', 1), (100, '#3fa7d6', 1)]))
    return svg(128, 128, out, defs)


def teleport_stand():
    sw = 4.0
    out = [flat(ellipse(64, 30, 58, 26), 'url(#tg)')]
    out.append(shaded(path('M8 60 L14 42 L114 42 L120 60 Z', (8, 42, 120, 60)), STONE, sw, pb=(0.2, 0.1)))
    out.append(shaded(ellipse(64, 40, 52, 10), light(STONE, 0.15), sw, pb=(0.3, 0.2), k=0.9))
    out.append(flat(ellipse(64, 40, 38, 6.5), '#b8f2ff', sw=sw * 0.6, outline='#3fa7d6'))
    out.append(flat(ellipse(60, 39, 22, 3.2), '#ffffff', opacity=0.8))
    for x in (22, 42, 86, 106):
        out.append(flat(rect(x - 3, 48, 6, 6, 1.5), CYAN))
    defs = linear('tg', 0, 100, 0, 0, [(0, CYAN, 0.7), (100, CYAN, 0)])
    return svg(128, 64, out, defs)


# ---------------------------------------------------------------- power-ups
def magnet():
    sw = 3.4
    out = []
    u = path('M8 10 L22 10 L22 30 Q22 38 28 38 Q34 38 34 30 L34 10 L48 10 L48 30 Q48 52 28 52 Q8 52 8 30 Z',
             (8, 10, 48, 52))
    out.append(flat(u, '#d63d2e'))
    out.append(flat(path('M48 30 Q48 52 28 52 Q8 52 8 30 L14 30 Q14 46 28 46 Q42 46 42 30 Z', (8, 30, 48, 52)),
                    dark('#d63d2e')))
    out.append(flat(path('M11 13 L17 13 L17 30 Q17 40 24 43 Q12 42 11 30 Z', (11, 13, 24, 43)),
                    light('#d63d2e', 0.3)))
    out.append(flat(u, 'none', sw=sw))
    for x in (8, 34):
        out.append(shaded(rect(x, 4, 14, 10, 2), STEEL, sw, hi=False, k=0.82))
    out.append(line([(3.5, 20), (2, 16.5)], GOLD, 1.8))
    out.append(line([(52.5, 20), (54, 16.5)], GOLD, 1.8))
    return svg(56, 56, out)


def shield():
    sw = 3.4
    out = []
    s = path('M28 3 Q40 9 51 8 Q52 34 28 53 Q4 34 5 8 Q16 9 28 3 Z', (5, 3, 51, 53))
    out.append(flat(s, '#2196f3'))
    out.append(flat(path('M28 3 L28 53 Q52 34 51 8 Q40 9 28 3 Z', (28, 3, 51, 53)), dark('#2196f3', 0.2)))
    out.append(flat(path('M28 11 Q36 15 44 15 Q44 34 28 46 Q12 34 12 15 Q20 15 28 11 Z', (12, 11, 44, 46)),
                    'none', sw=2.2, outline=light('#2196f3', 0.55)))
    out.append(flat(poly(star(28, 27, 9, 4)), GOLD, sw=1.6))
    out.append(flat(ellipse(15, 16, 3, 6), '#ffffff', opacity=0.7, tf='rotate(25 15 16)'))
    out.append(flat(s, 'none', sw=sw))
    return svg(56, 56, out)


def shield_bubble():
    # The shield around the hero: 2.5 units across, see-through in the middle so the hero shows.
    defs = radial('bubble', [(0, '#9bd0fa', 0.05), (70, '#9bd0fa', 0.18), (92, '#2196f3', 0.45),
                             (100, '#1a78c2', 0.7)])
    out = []
    out.append(circle(80, 80, 74).el('fill="url(#bubble)"'))
    out.append(flat(circle(80, 80, 74), 'none', sw=5, outline=light('#2196f3', 0.35)))
    out.append(curve('M34 50 Q46 26 74 18', '#ffffff', 7, opacity=0.75))
    out.append(curve('M30 66 Q30 62 31 59', '#ffffff', 6, opacity=0.6))
    out.append(curve('M126 110 Q116 130 94 139', dark('#2196f3', 0.1), 5, opacity=0.5))
    return svg(160, 160, out, defs)


def speed():
    sw = 3.4
    out = []
    # Winged boot: runs twice as fast.
    wing = path('M18 26 Q6 22 2 12 Q10 14 14 12 Q8 6 8 2 Q18 6 22 12 Q24 6 26 4 Q30 14 26 26 Z',
                (2, 2, 30, 26))
    out.append(shaded(wing, '#ffffff', sw * 0.8, pb=(0.3, 0.3), k=0.86, hi=False, shcol='#cfd8e6'))
    boot = path('M20 14 L36 14 L36 32 Q48 34 52 42 L52 50 L18 50 L18 42 Q20 30 20 14 Z', (18, 14, 52, 50))
    out.append(shaded(boot, '#ff9800', sw, pb=(0.2, 0.2), k=0.86, ph=(0.25, 0.15), kh=0.4))
    out.append(shaded(rect(17, 44, 36, 7, 3), '#5b3a1e', sw * 0.8, hi=False))
    out.append(shaded(rect(18, 12, 20, 7, 3), light('#ff9800', 0.35), sw * 0.7, hi=False))
    for y in (30, 38, 46):
        out.append(line([(2, y), (11, y)], '#ffffff', 2.4, opacity=0.9))
    return svg(56, 56, out)


def weight():
    sw = 3.4
    out = []
    out.append(flat(path('M20 16 Q20 6 28 6 Q36 6 36 16', (20, 6, 36, 16)), 'none', sw=sw + 5))
    out.append(flat(path('M20 16 Q20 6 28 6 Q36 6 36 16', (20, 6, 36, 16)), 'none', sw=5, outline='#5f6b78'))
    body = path('M14 16 L42 16 L52 50 Q52 53 48 53 L8 53 Q4 53 4 50 Z', (4, 16, 52, 53))
    out.append(shaded(body, '#5f6b78', sw, pb=(0.2, 0.1), k=0.86, ph=(0.25, 0.2), kh=0.4))
    # Arrow pointing down: the coins fall.
    arrow = poly([(24, 24), (32, 24), (32, 34), (38, 34), (28, 46), (18, 34), (24, 34)])
    out.append(flat(arrow, GOLD, sw=1.8))
    return svg(56, 56, out)


# ---------------------------------------------------------------- mechanisms
def platform():
    sw = 2.6
    out = []
    body = rect(2, 4, 188, 26, 6)
    out.append(shaded(body, WOOD, sw, pb=(0.1, 0.1), k=0.92, hi=False))
    # Lighter top edge: you may stand here.
    out.append(flat(rect(4, 5, 184, 6, 3), light(WOOD, 0.45)))
    for x in (34, 64, 96, 128, 158):
        out.append(line([(x, 13), (x, 27)], dark(WOOD, 0.4), 1.8))
    # Iron bands hold the planks; the hoist hangs from them.
    for x in (10, 182):
        out.append(flat(rect(x - 8, 4, 16, 26, 5), '#6b6f7a'))
        out.append(flat(rect(x - 6, 5, 12, 5, 2.5), light('#6b6f7a', 0.4)))
        out.append(flat(circle(x, 19, 3), GOLD, sw=1.2))
    out.append(flat(body, 'none', sw=sw))
    return svg(192, 32, out)


def bridge_plank():
    sw = 2.4
    out = [shaded(rect(2, 3, 60, 19, 4), WOOD, sw, pb=(0.1, 0.1), k=0.9, hi=False)]
    out.append(flat(rect(4, 4, 56, 5, 2.5), light(WOOD, 0.4)))
    out.append(curve('M10 14 Q24 12 36 15 Q46 17 54 14', dark(WOOD, 0.35), 1.4))
    for x in (9, 55):
        out.append(flat(circle(x, 15, 2.2), '#5f6b78'))
    out.append(flat(rect(2, 3, 60, 19, 4), 'none', sw=sw))
    return svg(64, 24, out)


def spikes():
    sw = 2.2
    out = [shaded(rect(1.5, 24, 61, 6.5, 2), '#6b6f7a', sw, hi=False)]
    for i in range(4):
        x = 8 + i * 16
        out.append(flat(poly([(x - 7, 25), (x, 2.5), (x + 7, 25)]), HAZ))
        out.append(flat(poly([(x, 2.5), (x + 7, 25), (x + 1.5, 25)]), dark(HAZ)))
        out.append(flat(poly([(x - 4.5, 22), (x - 0.5, 8), (x - 1, 22)]), light(HAZ, 0.4)))
        out.append(flat(poly([(x - 7, 25), (x, 2.5), (x + 7, 25)]), 'none', sw=sw))
    return svg(64, 32, out)


def main():
    for i in range(4):
        write(DIR + 'coin_%d.svg' % i, coin(i))
    write(DIR + 'vial.svg', vial())
    write(DIR + 'scroll.svg', scroll())
    write(DIR + 'chest_closed.svg', chest(False))
    write(DIR + 'chest_open.svg', chest(True))
    write(DIR + 'axe.svg', axe())
    write(DIR + 'axe_pickup.svg', axe_pickup())
    write(DIR + 'axe_pack.svg', axe_pack())
    write(DIR + 'potion.svg', potion())
    write(DIR + 'savepoint.svg', savepoint())
    write(DIR + 'checkpoint.svg', checkpoint(False))
    write(DIR + 'checkpoint_active.svg', checkpoint(True))
    write(DIR + 'exit_stand.svg', exit_stand(False))
    write(DIR + 'exit_stand_active.svg', exit_stand(True))
    write(DIR + 'teleport_stand.svg', teleport_stand())
    write(DIR + 'magnet.svg', magnet())
    write(DIR + 'shield.svg', shield())
    write(DIR + 'shield_bubble.svg', shield_bubble())
    write(DIR + 'speed.svg', speed())
    write(DIR + 'weight.svg', weight())
    write(DIR + 'crystal.svg', crystal())
    write(DIR + 'platform.svg', platform())
    write(DIR + 'bridge_plank.svg', bridge_plank())
    write(DIR + 'spikes.svg', spikes())


if __name__ == '__main__':
    main()
