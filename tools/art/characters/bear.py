"""Winterland's boss: a great brown bear with a frosty ruff, 320x240 (5 x 3.75 units), facing right,
feet on the bottom edge at the centre. On all fours when it stands and charges; rearing up with its
mouth open in the roar (the warning before a charge); a paw raised high, then swiped down in the
blow; skidding with its front paws braced and snow spraying in the slide; dazed on its haunches with
circling stars in the stun (the opening: only then can it be hurt)."""
from svglib import *

import os
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'assets', 'sprites')
DIR = ROOT + '/characters/bear/'

FUR = '#8a5a34'
MUZZLE = '#d2a878'
RUFF = '#e6eef4'
CLAW = '#fff4dc'
NOSE = '#2b1a12'
HAZ = '#e8502a'
STAR = '#ffd23f'
SNOW = '#f4f8fc'
W, H = 320, 240


def leg(x0, y0, x1, y1, sw, base=FUR, claws=True):
    """A thick leg from the hip/shoulder (x0, y0) to the paw (x1, y1)."""
    import math
    ang = math.degrees(math.atan2(y1 - y0, x1 - x0))
    length = math.hypot(x1 - x0, y1 - y0)
    out = [bar(x0, y0, ang, length, 17, base, sw)]
    out.append(shaded(ellipse(x1 + 4, y1, 20, 11), dark(base, 0.12), sw * 0.9, hi=False))
    if claws:
        for dx in (-6, 4, 14):
            out.append(flat(poly([(x1 + dx, y1 + 4), (x1 + dx + 9, y1 + 8), (x1 + dx, y1 + 10)]), CLAW, sw=sw * 0.4))
    return ''.join(out)


def head(cx, cy, sw, mood='calm', tilt=0.0):
    out = []
    # Ears, the head, the pale muzzle and the nose.
    for ex, ey in ((cx - 22, cy - 30), (cx + 8, cy - 34)):
        out.append(shaded(circle(ex, ey, 12), FUR, sw * 0.9, hi=False))
        out.append(flat(circle(ex, ey, 6), dark(MUZZLE, 0.15)))
    out.append(shaded(ellipse(cx, cy, 36, 32), FUR, sw, pb=(0.25, 0.2), ph=(0.3, 0.25)))
    if mood == 'roar':
        # The jaw dropped wide, teeth showing: the charge is coming.
        out.append(shaded(ellipse(cx + 30, cy + 10, 24, 16), MUZZLE, sw * 0.9, hi=False))
        out.append(flat(ellipse(cx + 36, cy + 14, 14, 10), '#7a1f1a', sw=sw * 0.6))
        for tx in (cx + 28, cx + 42):
            out.append(flat(poly([(tx - 4, cy + 5), (tx, cy + 13), (tx + 4, cy + 5)]), CLAW, sw=sw * 0.4))
    else:
        out.append(shaded(ellipse(cx + 30, cy + 8, 22, 15), MUZZLE, sw * 0.9, hi=False))
    out.append(flat(ellipse(cx + 48, cy + 2, 8, 6), NOSE))
    thin = sw * 0.7
    ex, ey = cx + 12, cy - 8
    if mood in ('calm', 'roar', 'angry'):
        out.append(flat(ellipse(ex, ey, 5, 5), '#fff8e8', sw=thin))
        out.append(flat(circle(ex + 1.5, ey + 1, 2.6), OUT))
        if mood != 'calm':
            out.append(line([(ex - 8, ey - 9), (ex + 8, ey - 4)], OUT, sw * 1.1))
    elif mood == 'hurt':
        out.append(line([(ex - 4, ey - 4), (ex + 3, ey), (ex - 4, ey + 4)], OUT, thin))
    elif mood == 'dazed':
        out.append(curve('M %s %s a 4 4 0 1 1 6 0 a 2 2 0 1 1 -3 0' % (n(ex - 4), n(ey)), OUT, thin))
    else:
        out.append(line([(ex - 4, ey - 4), (ex + 4, ey + 4)], OUT, thin))
        out.append(line([(ex - 4, ey + 4), (ex + 4, ey - 4)], OUT, thin))
    body = ''.join(out)
    return g(body, tf='rotate(%s %s %s)' % (n(tilt), n(cx), n(cy))) if tilt else body


def torso(cx, cy, rx, ry, sw, tilt=0.0):
    out = [shaded(ellipse(cx, cy, rx, ry), FUR, sw, pb=(0.25, 0.2), k=0.86, ph=(0.28, 0.2), kh=0.38)]
    # The frosty ruff over the shoulders: Winterland's mark.
    out.append(shaded(ellipse(cx + rx * 0.55, cy - ry * 0.35, rx * 0.38, ry * 0.55), RUFF, sw * 0.8, hi=False))
    body = ''.join(out)
    return g(body, tf='rotate(%s %s %s)' % (n(tilt), n(cx), n(cy))) if tilt else body


def on_fours(sw, lf=0.0, rf=0.0, bob=0.0, mood='calm', lean=0.0):
    """Walking, charging and resting: the back legs at the left, the head at the right."""
    out = []
    # Far legs in the shadow tone, then the body, then the near legs and the head.
    out.append(leg(110, 150 + bob, 104 - lf, 222, sw, dark(FUR, 0.2)))
    out.append(leg(210, 150 + bob, 214 + rf, 222, sw, dark(FUR, 0.2)))
    out.append(torso(160, 140 + bob, 82, 52, sw, tilt=lean))
    out.append(leg(122, 160 + bob, 126 + lf, 222, sw))
    out.append(leg(196, 160 + bob, 192 - rf, 222, sw))
    out.append(head(238, 110 + bob + lean, sw, mood))
    return ''.join(out)


def reared(sw, mood='roar', paw='up', tilt=0.0):
    """Up on the back legs: the roar and the blow."""
    out = []
    out.append(leg(150, 182, 140, 222, sw, dark(FUR, 0.2)))
    out.append(leg(176, 182, 186, 222, sw))
    out.append(torso(162, 132, 52, 66, sw, tilt=tilt))
    if paw == 'up':
        # Both paws up, claws out in the hazard colour: this one is about to come down.
        out.append(leg(150, 96, 120, 40, sw, dark(FUR, 0.2)))
        out.append(leg(184, 96, 214, 36, sw))
        for x, y in ((120, 40), (214, 36)):
            for d in (-8, 0, 8):
                out.append(shaded(poly([(x + d - 3, y - 8), (x + d, y - 20), (x + d + 3, y - 8)]), HAZ, sw * 0.5, hi=False))
    elif paw == 'swipe':
        out.append(leg(150, 100, 132, 150, sw, dark(FUR, 0.2)))
        out.append(leg(186, 104, 266, 176, sw))
        for d in (-10, 0, 10):
            out.append(line([(256 + d, 150), (286 + d, 196)], HAZ, sw * 1.2, opacity=0.8))
    else:
        out.append(leg(150, 100, 142, 160, sw, dark(FUR, 0.2)))
        out.append(leg(184, 100, 206, 150, sw))
    out.append(head(196, 64, sw, mood, tilt=-8 if mood == 'roar' else 0))
    return ''.join(out)


def skid(sw):
    # Braced front paws, the hind end still coming on, snow spraying ahead.
    fig = on_fours(sw, lf=-10, rf=24, bob=-6, mood='angry', lean=-6)
    if UNDER[0]:
        return fig
    spray = ''.join(flat(circle(x, y, r), SNOW, sw=sw * 0.5) for x, y, r in
                    ((262, 228, 10), (284, 222, 8), (300, 230, 7), (276, 212, 6), (306, 214, 5)))
    return fig + spray


def stunned(sw, phase):
    """On its haunches, dazed, with stars circling its head."""
    out = []
    out.append(shaded(ellipse(140, 200, 58, 32), FUR, sw, hi=False))
    out.append(leg(170, 196, 214, 222, sw))
    out.append(torso(160, 150, 56, 54, sw, tilt=-10))
    out.append(leg(190, 140, 206, 200, sw, dark(FUR, 0.1)))
    out.append(head(200, 92, sw, 'dazed', tilt=12))
    if not UNDER[0]:
        import math
        for i in range(3):
            a = math.radians(phase * 60 + i * 120)
            x, y = 200 + 46 * math.cos(a), 44 + 12 * math.sin(a)
            pts = []
            for k in range(10):
                r = 11 if k % 2 == 0 else 5
                b = math.radians(k * 36 - 90)
                pts.append((x + r * math.cos(b), y + r * math.sin(b)))
            out.append(shaded(poly(pts), STAR, sw * 0.6, hi=False))
    return ''.join(out)


def hurt(sw):
    # Knocked back on its haunches, head thrown back.
    return ''.join([
        shaded(ellipse(140, 200, 58, 32), FUR, sw, hi=False),
        leg(170, 196, 214, 222, sw),
        torso(156, 150, 56, 54, sw, tilt=-18),
        leg(186, 140, 226, 120, sw, dark(FUR, 0.1)),
        head(192, 90, sw, 'hurt', tilt=-16)])


def dead(sw):
    # On its back, paws in the air.
    fig = on_fours(sw, mood='dead')
    return g(fig, tf='translate(160 236) rotate(180) scale(0.9 0.8) translate(-160 -140)')


def contoured(fn, outer, inner):
    UNDER[0] = outer
    base = fn(inner)
    UNDER[0] = 0.0
    return base + fn(inner)


def main():
    outer, inner = 9.0, 3.6
    # It never ambles: it stands or charges. The charge: longer strides, head low, angry.
    run = [(22, -22, 0), (6, -6, -6), (-22, 22, 0), (-6, 6, -6)]
    for i, (lf, rf, bob) in enumerate(run):
        write(DIR + 'run_%d.svg' % i, svg(W, H, contoured(
            lambda sw: on_fours(sw, lf=lf, rf=rf, bob=bob, mood='angry', lean=4), outer, inner)))
    write(DIR + 'idle_0.svg', svg(W, H, contoured(lambda sw: on_fours(sw), outer, inner)))
    write(DIR + 'idle_1.svg', svg(W, H, contoured(lambda sw: on_fours(sw, bob=2), outer, inner)))
    write(DIR + 'roar_0.svg', svg(W, H, contoured(lambda sw: reared(sw, 'roar', 'down', tilt=-6), outer, inner)))
    write(DIR + 'attack_0.svg', svg(W, H, contoured(lambda sw: reared(sw, 'angry', 'up'), outer, inner)))
    write(DIR + 'attack_1.svg', svg(W, H, contoured(lambda sw: reared(sw, 'angry', 'swipe', tilt=8), outer, inner)))
    write(DIR + 'slide_0.svg', svg(W, H, contoured(skid, outer, inner)))
    for i in range(2):
        write(DIR + 'stun_%d.svg' % i, svg(W, H, contoured(lambda sw: stunned(sw, i), outer, inner)))
    write(DIR + 'hurt_0.svg', svg(W, H, contoured(hurt, outer, inner)))
    write(DIR + 'dead_0.svg', svg(W, H, contoured(dead, outer, inner)))
    pic = g(contoured(lambda sw: on_fours(sw), 9.0, 3.6), tf='translate(-14 20) scale(0.45)')
    write(DIR + 'picture.svg', svg(128, 128, pic))


if __name__ == '__main__':
    main()
