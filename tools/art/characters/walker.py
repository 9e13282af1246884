"""Walking enemy: a round grumpy forest creature, 80x64, with red-orange hazard spikes at its sides."""
import sys
from svglib import *

import os
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'assets', 'sprites')
DIR = ROOT + '/characters/walker/'

FUR = '#7a5230'
BELLY = '#c89a5e'
LEAF = '#5aa83c'
HAZ = '#e8502a'
FOOT = '#4a2f1a'


def spikes(sw):
    out = []
    # Spikes along the back (left) and on the brow ridge front: hurts on contact from the sides.
    for (bx, by, ang) in [(19, 22, -150), (15, 34, 180), (18, 46, 150)]:
        tri = poly([(0, -6), (11, 0), (0, 6)])
        out.append(g(shaded(tri, HAZ, sw * 0.8, pb=(0.1, 0.2), k=0.8, hi=False),
                     tf='translate(%s %s) rotate(%s)' % (n(bx), n(by), n(ang))))
    return ''.join(out)


def leaf(sw):
    l1 = path('M40 14 Q34 5 26 6.5 Q29 14 40 14 Z', (26, 5, 40, 14))
    l2 = path('M40 14 Q46 4 55 7.5 Q51 15 40 14 Z', (40, 4, 55, 15))
    return shaded(l1, dark(LEAF, 0.1), sw * 0.7, hi=False) + shaded(l2, LEAF, sw * 0.7, pb=(0.2, 0.3))


def eyes(kind, sw):
    out = []
    thin = sw * 0.9
    for ex, ey, k in [(50, 28, 1.0), (62, 28, 0.85)]:
        if kind == 'open':
            out.append(flat(ellipse(ex, ey, 5 * k, 5.5 * k), '#fff8e8', sw=thin))
            out.append(flat(circle(ex + 1.5, ey + 1.2, 2.3 * k), OUT))
            # Heavy lid: the top third of the eye hidden, which makes it look grumpy.
            out.append(flat(path('M%s %s L%s %s L%s %s Z' % (n(ex - 6.5 * k), n(ey - 6.5 * k), n(ex + 6.5 * k),
                                                               n(ey - 6.5 * k), n(ex + 6.5 * k), n(ey - 0.5)),
                                 (0, 0, 1, 1)), FUR))
            out.append(line([(ex - 6.5 * k, ey - 5.5 * k), (ex + 6 * k, ey - 0.5)], OUT, thin * 1.2))
        elif kind == 'hurt':
            s = 4 * k
            out.append(line([(ex - s, ey - s), (ex + s * 0.5, ey), (ex - s, ey + s)], OUT, thin))
        elif kind == 'dead':
            s = 3.5 * k
            out.append(line([(ex - s, ey - s), (ex + s, ey + s)], OUT, thin))
            out.append(line([(ex - s, ey + s), (ex + s, ey - s)], OUT, thin))
    return ''.join(out)


def mouth(kind, sw):
    thin = sw * 0.9
    if kind == 'frown':
        return (curve('M49 42 Q57 36.5 65 41', OUT, thin) +
                flat(poly([(52, 40.2), (54.5, 40), (53.5, 35.5)]), '#fff8e8', sw=thin * 0.6) +
                flat(poly([(60, 39.3), (62.5, 40), (61.8, 35)]), '#fff8e8', sw=thin * 0.6))
    return flat(ellipse(57, 41, 5, 3.5), '#7a2a22', sw=thin)


def body(sw, eye='open', mo='frown', frontFoot=0.0, backFoot=0.0, bob=0.0, tilt=0.0, squash=(1.0, 1.0)):
    feet = [shaded(ellipse(30 + backFoot, 58, 10, 5), dark(FOOT, 0.1), sw * 0.8, hi=False),
            shaded(ellipse(50 + frontFoot, 58, 10, 5), FOOT, sw * 0.8, pb=(0.2, 0.2))]
    core = [spikes(sw), leaf(sw),
            shaded(ellipse(40, 33, 26, 23), FUR, sw, pb=(0.25, 0.2), k=0.86, ph=(0.28, 0.22), kh=0.38),
            flat(ellipse(46, 43, 15, 10), BELLY, opacity=0.9),
            flat(ellipse(66, 36, 4.5, 3.5), HAZ, sw=sw * 0.6),
            eyes(eye, sw), mouth(mo, sw)]
    sx, sy = squash
    tf = 'translate(0 %s) rotate(%s 40 58) translate(40 58) scale(%s %s) translate(-40 -58)' % (
        n(bob), n(tilt), n(sx), n(sy))
    return g(''.join(feet) + g(core, tf=tf), tf='translate(3 0)')


def dead(sw):
    out = []
    for bx in (12, 22):
        tri = poly([(bx - 5, 56), (bx, 44), (bx + 5, 56)])
        out.append(shaded(tri, HAZ, sw * 0.8, hi=False))
    leafs = path('M40 46 Q34 38 26 40 Q30 47 40 46 Z', (26, 38, 40, 47))
    out.append(shaded(leafs, LEAF, sw * 0.7, hi=False))
    out.append(shaded(ellipse(40, 53, 34, 8.5), FUR, sw, pb=(0.25, 0.2), k=0.84, ph=(0.3, 0.2), kh=0.4))
    for ex in (50, 60):
        s = 3
        out.append(line([(ex - s, 51 - s), (ex + s, 51 + s)], OUT, sw * 0.55))
        out.append(line([(ex - s, 51 + s), (ex + s, 51 - s)], OUT, sw * 0.55))
    out.append(flat(ellipse(71, 54, 3.5, 2.5), HAZ, sw=sw * 0.5))
    return ''.join(out)


def contoured(fn, outer, inner):
    UNDER[0] = outer
    base = fn(inner)
    UNDER[0] = 0.0
    return base + fn(inner)


def main():
    outer, inner = 6.0, 2.6
    walk = [(5, -5, 0, 2), (1, -1, -2.5, 0), (-5, 5, 0, -2), (-1, 1, -2.5, 0)]
    for i, (ff, bf, bob, tilt) in enumerate(walk):
        write(DIR + 'walk_%d.svg' % i, svg(80, 64, contoured(
            lambda sw: body(sw, frontFoot=ff, backFoot=bf, bob=bob, tilt=tilt), outer, inner)))
    write(DIR + 'hurt_0.svg', svg(80, 64, contoured(
        lambda sw: body(sw, eye='hurt', mo='open', tilt=-5, squash=(1.05, 0.92)), outer, inner)))
    write(DIR + 'dead_0.svg', svg(80, 64, contoured(dead, outer, inner)))
    pic = g(contoured(lambda sw: body(sw), 10.0 / 1.5, 4.0 / 1.5), tf='translate(2 14) scale(1.5)')
    write(DIR + 'picture.svg', svg(128, 128, pic))


if __name__ == '__main__':
    main()
