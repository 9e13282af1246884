"""The heroes: 96x128 frames built from the same parts so proportions never change between frames.
Every hero shares the body and the poses; each has its own colours, headgear and hair (HEROES below).
`python3 hero.py` writes all of them, `python3 hero.py mira` one."""
import math
import sys
from svglib import *

import os
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'assets', 'sprites')
DIR = ROOT + '/characters/rufo/'
STYLE = {'hat': 'hat', 'hair': 'tuft', 'beard': False}

SKIN = '#f6c48f'
HAIR = '#d9622b'
HAT = '#9b6a35'
BAND = '#d63d2e'
FEATHER = '#ffd23f'
SCARF = '#e8442e'
TUNIC = '#3568b8'
BELT = '#6b3f1f'
BUCKLE = '#ffd23f'
PANTS = '#4d4f6e'
BOOT = '#7a4a26'

HIP = (46.0, 98.0)
NECK = (48.0, 70.0)
LEG_LEN = 20.0


def pose(**kw):
    p = dict(bob=0.0, lean=0.0, head=0.0, armF=84.0, armB=96.0, legF=4.0, legB=-4.0, lenF=1.0, lenB=1.0,
             scarf=(128.0, 112.0), eyes='open', mouth='smile', hat=None, axe=False, shift=(0.0, 0.0),
             whole=None, brows=None, legs_dy=0.0, legs_front=False)
    p.update(kw)
    return p


def leg(ang, lenk, sw):
    """Leg from the hip: ang in degrees from straight down, positive swings the foot forward (right)."""
    hx, hy = HIP
    a = 90.0 - ang
    L = LEG_LEN * lenk
    ex, ey = end_of(hx, hy, a, L)
    out = [bar(hx, hy, a, L, 7.5, PANTS, sw)]
    # The boot keeps the sole roughly level: it turns only a third of the leg swing.
    bt = -ang / 3.0
    boot = rect(-8, -5, 21, 12, 5.5)
    out.append(g(shaded(boot, BOOT, sw, pb=(0.15, 0.1), k=0.86),
                 tf='translate(%s %s) rotate(%s)' % (n(ex), n(ey), n(bt))))
    return ''.join(out)


def arm(shx, shy, ang, sw, front, axe=False):
    col = TUNIC if front else dark(TUNIC, 0.12)
    L = 17.0
    ex, ey = end_of(shx, shy, ang, L)
    out = []
    if axe:
        out.append(axe_in_hand(ex, ey, ang, sw))
    out.append(bar(shx, shy, ang, L, 6.0, col, sw))
    hand = circle(ex, ey, 6.5)
    out.append(shaded(hand, SKIN, sw, kh=0.4))
    return ''.join(out)


def axe_in_hand(x, y, ang, sw):
    # Handle continues the arm, head at its far end, blade facing the throw direction.
    body = []
    body.append(bar(-4, 0, 0, 26, 3.2, '#8a5a2b', sw, hi=False))
    blade = poly([(18, -4), (30, -12), (34, -2), (30, 8), (18, 4)])
    body.append(shaded(blade, '#c9d2dc', sw, pb=(0.2, 0.2)))
    return g(body, tf='translate(%s %s) rotate(%s)' % (n(x), n(y), n(ang - 90)))


def scarf_tails(angs, sw):
    out = []
    x, y = 36.0, 70.0
    for i, a in enumerate(angs):
        L = 20.0 if i == 0 else 15.0
        out.append(bar(x, y + i * 3, a, L, 4.6, SCARF if i == 0 else dark(SCARF, 0.12), sw))
    return ''.join(out)


def face(p, sw):
    out = []
    e = p['eyes']
    thin = sw * 0.75
    eyes = [(57.0, 46.0, 1.0), (67.5, 46.0, 0.85)]
    for ex, ey, k in eyes:
        if e in ('open', 'wide'):
            ry = 5.6 if e == 'open' else 6.4
            out.append(flat(ellipse(ex, ey, 3.5 * k, ry * k), OUT))
            out.append(flat(circle(ex + 1.0, ey - 2.2 * k, 1.5 * k), '#ffffff'))
        elif e == 'closed':
            out.append(curve('M%s %s Q%s %s %s %s' % (n(ex - 3.5 * k), n(ey), n(ex), n(ey + 3 * k),
                                                      n(ex + 3.5 * k), n(ey)), OUT, thin))
        elif e == 'hurt':
            s = 3.6 * k
            out.append(line([(ex - s, ey - s), (ex + s * 0.6, ey), (ex - s, ey + s)], OUT, thin))
        elif e == 'dead':
            s = 3.4 * k
            out.append(line([(ex - s, ey - s), (ex + s, ey + s)], OUT, thin))
            out.append(line([(ex - s, ey + s), (ex + s, ey - s)], OUT, thin))
        elif e == 'focus':
            out.append(flat(ellipse(ex, ey + 0.6, 3.3 * k, 4.4 * k), OUT))
            out.append(flat(circle(ex + 1.0, ey - 1.2 * k, 1.3 * k), '#ffffff'))
    if e == 'focus' or p['brows'] == 'set':
        out.append(line([(53.5, 38.5), (60, 39.5)], OUT, thin))
        out.append(line([(64.5, 39.5), (70, 38.5)], OUT, thin))
    # Blush and nose.
    out.append(flat(ellipse(55.5, 55.0, 4.2, 2.6), '#f28b7a', opacity=0.55))
    out.append(shaded(ellipse(72.5, 52.0, 3.6, 3.2), SKIN, thin, hi=False, k=0.8))
    m = p['mouth']
    if m == 'smile':
        out.append(curve('M59 58.5 Q63.5 62.5 68 58', OUT, thin))
    elif m == 'open':
        out.append(flat(path('M59 57.5 Q64 57 68.5 57 Q65 65.5 59 57.5 Z', (59, 57, 69, 64)), '#7a2a22',
                        sw=thin))
    elif m == 'o':
        out.append(flat(ellipse(64, 60, 2.8, 3.4), '#7a2a22', sw=thin))
    elif m == 'flat':
        out.append(line([(60, 60), (67, 59.3)], OUT, thin))
    elif m == 'wavy':
        out.append(line([(58.5, 60), (61, 58.3), (63.5, 60), (66, 58.3), (68.5, 60)], OUT, thin))
    return g(out, tf='translate(0 -2)')


def head(p, sw):
    out = []
    # Hair at the back of the head, under the hat.
    if STYLE['hair'] == 'tail':
        tail = path('M28 40 Q10 44 12 66 Q14 78 22 82 Q18 68 24 58 Q30 52 34 46 Z', (10, 40, 34, 82))
        out.append(shaded(tail, HAIR, sw, pb=(0.4, 0.2)))
        out.append(shaded(rect(22, 44, 10, 7, 3), SCARF, sw * 0.7, hi=False))
    elif STYLE['hair'] == 'long':
        mane = path('M26 30 Q16 42 18 62 Q19 72 26 74 Q34 72 40 66 L42 40 Z', (16, 30, 42, 74))
        out.append(shaded(mane, HAIR, sw, pb=(0.4, 0.2)))
    else:
        tuft = poly([(24, 36), (36, 32), (40, 46), (33, 58), (27, 52), (22, 50), (26, 44)])
        out.append(shaded(tuft, HAIR, sw, pb=(0.5, 0.2)))
    out.append(shaded(circle(49, 46, 22.5), SKIN, sw, pb=(0.3, 0.25), k=0.86, ph=(0.3, 0.3), kh=0.35))
    # Fringe poking out of the hat over the brow.
    fringe = poly([(33, 29), (63, 29), (58, 37), (52, 33), (46, 38), (40, 33), (34, 37)])
    out.append(shaded(fringe, HAIR, sw * 0.9, pb=(0.2, 0.1), hi=False))
    out.append(face(p, sw))
    if STYLE['beard']:
        beard = path('M40 54 Q42 78 60 78 Q75 77 78 60 Q73 67 64 67 Q52 67 40 54 Z', (40, 54, 78, 78))
        out.append(shaded(beard, HAIR, sw * 0.9, pb=(0.3, 0.2), k=0.86))
    return ''.join(out)


def hat(sw):
    kind = STYLE['hat']
    if kind == 'hood':
        return hood(sw)
    if kind == 'helmet':
        return helmet(sw)
    if kind == 'circlet':
        return circlet(sw)
    out = []
    feather = ellipse(0, 0, 4.8, 14)
    out.append(g(shaded(feather, FEATHER, sw), tf='translate(28 18) rotate(-38)'))
    out.append(curve('M28 30 L28 8', dark(FEATHER, 0.4), sw * 0.5, tf='rotate(-38 28 18)'))
    crown = path('M31 31 L33 14 Q34 7 41 7 Q50 10 59 7 Q66 7 67 14 L69 31 Z', (31, 7, 69, 31))
    out.append(shaded(crown, HAT, sw, pb=(0.25, 0.2)))
    band = rect(31.5, 22.5, 37, 8, 1.5)
    out.append(shaded(band, BAND, sw * 0.8, hi=False, k=0.8))
    brim = path('M15 33 Q16 27 30 27.5 L70 27.5 Q85 27 86 33 Q85 37 70 35.8 L30 35.8 Q16 37 15 33 Z',
                (15, 27, 86, 37))
    out.append(shaded(brim, HAT, sw, pb=(0.3, 0.2), k=0.9, kh=0.5, ph=(0.3, 0.1)))
    return ''.join(out)


def hood(sw):
    """A soft hood over the crown and the back of the head, its tip falling behind."""
    out = []
    tip = poly([(24, 30), (12, 44), (8, 60), (20, 50), (28, 44)])
    out.append(shaded(tip, dark(HAT, 0.1), sw, pb=(0.4, 0.2), hi=False))
    crown = path('M25 56 Q19 24 46 16 Q70 12 75 34 Q63 26 47 29 Q34 33 33 56 Z', (19, 12, 75, 56))
    out.append(shaded(crown, HAT, sw, pb=(0.25, 0.2), k=0.86))
    out.append(curve('M36 31 Q52 24 70 31', dark(HAT, 0.3), sw * 0.6))
    return ''.join(out)


def helmet(sw):
    """A round iron cap with a rim, a crest and rivets."""
    out = []
    dome = path('M26 36 Q27 13 49 12 Q71 13 72 36 Z', (26, 12, 72, 36))
    out.append(shaded(dome, HAT, sw, pb=(0.25, 0.2), k=0.84, ph=(0.3, 0.2), kh=0.4))
    out.append(shaded(rect(23, 32, 52, 8, 3.5), dark(HAT, 0.15), sw * 0.9, hi=False, k=0.8))
    out.append(shaded(poly([(46, 12), (52, 12), (50, 4)]), BAND, sw * 0.8, hi=False))
    for x in (30, 40, 58, 68):
        out.append(flat(circle(x, 36, 1.4), light(HAT, 0.5)))
    return ''.join(out)


def circlet(sw):
    """A thin band across the brow with a stone at its front."""
    out = []
    out.append(shaded(rect(29, 26.5, 44, 5.5, 2.5), HAT, sw * 0.8, hi=False, k=0.8))
    out.append(shaded(ellipse(63, 29.2, 3.4, 4.0), FEATHER, sw * 0.7, kh=0.4))
    return ''.join(out)


def torso(sw):
    out = []
    out.append(shaded(rect(30, 68, 34, 35, 13), TUNIC, sw, pb=(0.25, 0.15), k=0.84))
    out.append(shaded(rect(31.5, 86, 31, 7, 2), BELT, sw * 0.8, hi=False, k=0.8))
    out.append(shaded(rect(48, 84.5, 9, 10, 2), BUCKLE, sw * 0.8, hi=False, k=0.8))
    return ''.join(out)


def scarf_wrap(sw):
    return shaded(rect(32, 64.5, 34, 11, 5.5), SCARF, sw, pb=(0.2, 0.15), k=0.82, ph=(0.2, 0.15), kh=0.5)


def figure(p, sw):
    """The whole hero in the standing frame of reference, feet at y = 124."""
    hx, hy = HIP
    upper_tf = 'translate(0 %s) rotate(%s %s %s)' % (n(p['bob']), n(p['lean']), n(hx), n(hy))
    head_tf = 'rotate(%s %s %s)' % (n(p['head']), n(NECK[0]), n(NECK[1]))
    shb = (39.0, 75.0)
    shf = (51.0, 76.0)

    back = [scarf_tails(p['scarf'], sw), arm(shb[0], shb[1], p['armB'], sw, False)]
    legs = [leg(p['legB'], p['lenB'], sw), leg(p['legF'], p['lenF'], sw)]
    hat_part = hat(sw)
    if p['hat'] is None:
        head_group = g([head(p, sw), hat_part], tf=head_tf)
        loose_hat = ''
    elif p['hat'] == 'gone':
        head_group = g([head(p, sw)], tf=head_tf)
        loose_hat = ''
    else:
        head_group = g([head(p, sw)], tf=head_tf)
        dx, dy, rot = p['hat']
        loose_hat = g(hat_part, tf='translate(%s %s) rotate(%s 50 25)' % (n(dx), n(dy), n(rot)))
    upper = g([torso(sw), head_group, scarf_wrap(sw),
               arm(shf[0], shf[1], p['armF'], sw, True, p['axe'])], tf=upper_tf)
    legs_g = g(legs, tf='translate(0 %s)' % n(p['legs_dy']))
    # Tucked knees come in front of the body; otherwise the legs hang behind the tunic.
    body = [g(back, tf=upper_tf), upper, legs_g] if p['legs_front'] else [g(back, tf=upper_tf), legs_g, upper]
    tf = 'translate(%s %s)' % (n(p['shift'][0]), n(p['shift'][1]))
    if p['whole']:
        tf += ' ' + p['whole']
    return g(body, tf=tf) + loose_hat


def contoured(fn, outer, inner):
    """Draws fn(sw) over its own thick underlay: heavy outer contour, thin lines inside."""
    UNDER[0] = outer
    base = fn(inner)
    UNDER[0] = 0.0
    return base + fn(inner)


def frame(p, outer=7.0, inner=3.4):
    return svg(96, 128, contoured(lambda sw: figure(p, sw), outer, inner))


def planted_bob(a):
    return LEG_LEN * (1 - math.cos(math.radians(a)))


SPIN = 'translate(48 64) rotate(%d) scale(0.9) translate(-52 -65.5)'


def frames():
    out = {}
    for i, b in enumerate([0.0, 0.8, 1.6, 0.8]):
        out['idle_%d' % i] = pose(bob=b, armF=84 + b, armB=96 - b, scarf=(128 - b * 2, 112 + b * 2),
                                  head=-b * 0.6)
    for i in range(6):
        ph = i / 6.0 * 2 * math.pi
        s, c = math.sin(ph), math.cos(ph)
        lf, lb = 34 * s, -34 * s
        lenF = 1 - 0.4 * max(0.0, c)
        lenB = 1 - 0.4 * max(0.0, -c)
        planted = lf if lenF >= lenB else lb
        bob = planted_bob(planted) - 1.5 * abs(c) + 1.5
        out['run_%d' % i] = pose(bob=bob, legs_dy=planted_bob(planted), lean=5, legF=lf, legB=lb, lenF=lenF, lenB=lenB,
                                 armF=90 + 55 * s, armB=90 - 55 * s, head=-4,
                                 scarf=(186 + 10 * math.sin(2 * ph), 176 + 10 * math.cos(2 * ph)))
    out['jump_0'] = pose(armF=-20, armB=150, legF=-6, legB=-14, lenB=0.9, scarf=(110, 98), head=-6,
                         mouth='open', whole='translate(48 124) scale(0.93 1.03) translate(-48 -124)')
    out['fall_0'] = pose(armF=-8, armB=-168, legF=14, legB=-10, lenF=0.85, scarf=(240, 256), eyes='wide',
                         mouth='o', head=4, shift=(0, 2))
    tuck = dict(bob=14, legF=78, legB=64, lenF=0.8, lenB=0.7, legs_front=True, legs_dy=-6, armF=20, armB=35, head=10, eyes='closed',
                mouth='flat', scarf=(160, 150))
    for i in range(4):
        out['airjump_%d' % i] = pose(**tuck, whole=SPIN % (i * 90))
    # Front hand and front boot flat on the wall at the right; sliding down, so
    # the scarf streams upwards.
    out['wallslide_0'] = pose(shift=(9, 0), lean=-2, head=-7, armF=-14, armB=-150, legF=44, legB=-6,
                              lenF=0.9, lenB=0.75, scarf=(262, 246), eyes='focus', mouth='flat')
    out['hurt_0'] = pose(shift=(5, 0), lean=-14, head=-10, armF=-20, armB=-140, legF=22, legB=-12,
                         lenF=0.85, eyes='hurt', mouth='wavy', scarf=(150, 135))
    out['death_0'] = pose(shift=(-2, 0), lean=-10, head=-12, armF=-20, armB=-160, eyes='hurt', mouth='open',
                          hat=(-6, -2, -16), scarf=(150, 140))
    out['death_1'] = pose(head=-10, armF=-40, armB=-150, legF=16, legB=10, eyes='dead', mouth='open',
                          hat=(-14, -6, -30), scarf=(160, 150), whole='translate(19 2) rotate(-24 38 124)')
    out['death_2'] = pose(head=-8, armF=-60, armB=-170, legF=50, legB=36, eyes='dead', mouth='open',
                          hat=(-34, -18, -70), scarf=(170, 160), whole='translate(46 0) rotate(-52 38 124)')
    out['death_3'] = pose(head=-4, armF=-100, armB=190, legF=88, legB=70, lenB=0.9, eyes='dead', mouth='flat',
                          hat='gone', scarf=(180, 170),
                          whole='translate(82 104.5) rotate(-90) translate(-46 -98)')
    stance = dict(legF=18, legB=-16)
    out['throw_0'] = pose(**stance, lean=-4, head=-4, armF=160, armB=60, axe=True, eyes='focus',
                          mouth='flat', scarf=(150, 135))
    out['throw_1'] = pose(**stance, lean=6, armF=-30, armB=140, bob=1, eyes='focus', mouth='open',
                          scarf=(175, 160))
    out['throw_2'] = pose(**stance, lean=12, armF=20, armB=150, bob=2, eyes='open', mouth='smile',
                          scarf=(185, 170))
    return out


def portrait_parts(sw):
    p = pose(eyes='open', mouth='smile')
    return ''.join([scarf_tails((120, 100), sw), torso(sw), head(p, sw), scarf_wrap(sw), hat(sw)])


def portrait(size, scale, tx, ty, outer, inner):
    body = contoured(lambda sw: portrait_parts(sw / scale), outer, inner)
    return svg(size, size, g(body, tf='translate(%s %s) scale(%s)' % (n(tx), n(ty), n(scale))))


def head_only(outer, inner):
    k = 0.82
    body = contoured(lambda sw: head(pose(), sw / k) + hat(sw / k), outer, inner)
    return svg(64, 64, g(body, tf='translate(%s %s) scale(%s)' % (n(32 - 50.5 * k), n(32 - 39 * k), n(k))))


HEROES = {
    'rufo': {},
    'mira': dict(HAIR='#4a2f6b', HAT='#2f8a5c', BAND='#1f5e3e', SCARF='#2bb3a3', TUNIC='#6aa83c', BELT='#5a3a1c',
                 BUCKLE='#d9dee4', PANTS='#5b4a3a', BOOT='#4e3426', style=dict(hat='hood', hair='tail', beard=False)),
    'tork': dict(SKIN='#e9b483', HAIR='#b8642e', HAT='#9aa6b2', BAND='#c93b2a', SCARF='#6d7d8c', TUNIC='#a8442f',
                 BELT='#4b2c16', BUCKLE='#c9d2dc', PANTS='#3f4a5e', BOOT='#5b3a22',
                 style=dict(hat='helmet', hair='tuft', beard=True)),
    'elda': dict(SKIN='#f8d2b0', HAIR='#f2dc8c', HAT='#d9dee4', FEATHER='#49c4e8', SCARF='#ffc93d', TUNIC='#7d58c6',
                 BELT='#5a3a6e', BUCKLE='#ffd23f', PANTS='#3f437e', BOOT='#6b4a2e',
                 style=dict(hat='circlet', hair='long', beard=False)),
}
BASE = dict(SKIN=SKIN, HAIR=HAIR, HAT=HAT, BAND=BAND, FEATHER=FEATHER, SCARF=SCARF, TUNIC=TUNIC, BELT=BELT,
            BUCKLE=BUCKLE, PANTS=PANTS, BOOT=BOOT)


def use(name):
    """Makes the module's colours and style those of hero `name`."""
    global DIR, STYLE
    look = dict(HEROES[name])
    style = look.pop('style', {'hat': 'hat', 'hair': 'tuft', 'beard': False})
    for k, v in BASE.items():
        globals()[k] = look.get(k, v)
    STYLE = style
    DIR = ROOT + '/characters/%s/' % name


def main():
    for hero in (sys.argv[1:] or HEROES):
        use(hero)
        for name, p in frames().items():
            write(DIR + name + '.svg', frame(p))
        write(DIR + 'avatar.svg', portrait(128, 1.5, -11.75, -2, 8.0, 3.6))
        write(DIR + 'head.svg', head_only(5.0, 2.2))


if __name__ == '__main__':
    main()
