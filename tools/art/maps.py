from common import *
from ui import glyph, P, D, R, C, sline, star_pts, BR
MP = 'sprites/maps/'
MW, MH = 2560, 1440

BASE_PTS = [(320, 1160), (760, 1090), (1200, 1180), (1640, 1100), (2080, 1170), (2270, 860),
            (1860, 750), (1400, 840), (960, 760), (520, 820), (310, 520), (1120, 330)]

LOOK = {
    1: dict(sea='#4fb6e8', land='#7cc653', shore='#f1dc9a', road='#e8c98a'),
    2: dict(sea='#3fa7d6', land='#ecc27a', shore='#f7e2b0', road='#c98a4a'),
    3: dict(sea='#6fa8d8', land='#f4fbff', shore='#cfe8ff', road='#9cc8ea'),
    4: dict(sea='#3fb8a0', land='#7aa050', shore='#d8cc9a', road='#c8bc94'),
    5: dict(sea='#b9a7ff', land='#a8acd8', shore='#e6e0ff', road='#efeaff'),
    6: dict(sea='#1d1b52', land='#3a2d8e', shore='#5bf0c0', road='#ffe066'),
}

def island(seed):
    r = random.Random(seed)
    ps = []
    n = 40
    ph = [r.uniform(0, 6.28) for _ in range(3)]
    for i in range(n):
        t = 2 * math.pi * i / n
        c, s = math.cos(t), math.sin(t)
        k = 1 + 0.035 * math.sin(3 * t + ph[0]) + 0.025 * math.sin(5 * t + ph[1]) + 0.02 * math.sin(7 * t + ph[2])
        x = 1280 + 1200 * k * math.copysign(abs(c) ** 0.5, c)
        y = 720 + 640 * k * math.copysign(abs(s) ** 0.5, s)
        ps.append((x, y))
    return ps

def world_points(n):
    r = random.Random(40 + n)
    ps = [(x + r.uniform(-30, 30), y + r.uniform(-25, 25)) for x, y in BASE_PTS]
    if n % 2 == 0: ps = [(MW - x, y) for x, y in ps]
    return [(int(round(x)), int(round(y))) for x, y in ps]

def sample_curve(ps, per=24):
    out = []
    for i in range(len(ps) - 1):
        p0 = ps[max(i - 1, 0)]; p1 = ps[i]; p2 = ps[i + 1]; p3 = ps[min(i + 2, len(ps) - 1)]
        for j in range(per):
            t = j / per
            out.append(tuple(0.5 * ((2 * p1[k]) + (-p0[k] + p2[k]) * t + (2 * p0[k] - 5 * p1[k] + 4 * p2[k] - p3[k]) * t * t +
                                    (-p0[k] + 3 * p1[k] - 3 * p2[k] + p3[k]) * t ** 3) for k in (0, 1)))
    out.append(ps[-1])
    return out

def inside(poly_, x, y):
    c = False
    for i in range(len(poly_)):
        (x1, y1), (x2, y2) = poly_[i], poly_[i - 1]
        if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1: c = not c
    return c

# decorations, each drawn standing on (x, y) and scaled by k
def d_tree(x, y, k, p, o):
    cn = p['plant']
    return (rect(x - 8 * k, y - 40 * k, 16 * k, 42 * k, p['fill'], 3, stroke(o, 5)) + circ(x, y - 62 * k, 36 * k, cn, stroke(o, 6)) +
            circ(x - 12 * k, y - 74 * k, 13 * k, light(cn, 0.3)) + circ(x + 14 * k, y - 50 * k, 12 * k, dark(cn, 0.25)))
def d_bush(x, y, k, p, o):
    cn = light(p['plant'], 0.1)
    return (ell(x - 16 * k, y - 16 * k, 22 * k, 18 * k, cn, stroke(o, 5)) + ell(x + 16 * k, y - 16 * k, 22 * k, 18 * k, cn, stroke(o, 5)) +
            ell(x, y - 26 * k, 24 * k, 20 * k, cn, stroke(o, 5)) + ell(x - 6 * k, y - 32 * k, 9 * k, 6 * k, light(cn, 0.35)))
def d_cactus(x, y, k, p, o):
    c = '#5f9a44'; s = ''
    for fl, ex in ((o, stroke(o, 10)), (c, '')):
        s += rect(x - 12 * k, y - 90 * k, 24 * k, 92 * k, fl, 12 * k, ex) + rect(x - 40 * k, y - 66 * k, 16 * k, 36 * k, fl, 8 * k, ex)
        s += rect(x - 40 * k, y - 40 * k, 40 * k, 16 * k, fl, 8 * k, ex) + rect(x + 24 * k, y - 76 * k, 16 * k, 40 * k, fl, 8 * k, ex)
        s += rect(x, y - 50 * k, 40 * k, 16 * k, fl, 8 * k, ex)
    return s + rect(x - 6 * k, y - 84 * k, 6 * k, 76 * k, light(c, 0.3), 3 * k)
def d_rock(x, y, k, p, o):
    st = p['stone']
    return (path('M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z' % tuple(map(f, (
        x - 34 * k, y, x - 36 * k, y - 30 * k, x - 10 * k, y - 36 * k, x + 8 * k, y - 50 * k, x + 28 * k, y - 30 * k, x + 40 * k, y - 14 * k, x + 34 * k, y))), st, stroke(o, 6))
            + ell(x - 12 * k, y - 26 * k, 10 * k, 6 * k, light(st, 0.35)))
def d_pine(x, y, k, p, o):
    c = '#3f7a66'; s = rect(x - 7 * k, y - 24 * k, 14 * k, 26 * k, p['wood'], 0, stroke(o, 5))
    for w, yb, ht in ((42, 20, 50), (32, 56, 46), (22, 88, 42)):
        s += poly([(x - w * k, y - yb * k), (x, y - (yb + ht) * k), (x + w * k, y - yb * k)], c, stroke(o, 5))
        s += poly([(x - w * 0.45 * k, y - (yb + ht * 0.55) * k), (x, y - (yb + ht) * k), (x + w * 0.45 * k, y - (yb + ht * 0.55) * k), (x, y - (yb + ht * 0.45) * k)], '#ffffff')
    return s
def d_palm(x, y, k, p, o):
    s = path('M%s,%s Q%s,%s %s,%s' % tuple(map(f, (x, y, x - 10 * k, y - 60 * k, x + 8 * k, y - 110 * k))), 'none', stroke(o, 16 * k)) + \
        path('M%s,%s Q%s,%s %s,%s' % tuple(map(f, (x, y, x - 10 * k, y - 60 * k, x + 8 * k, y - 110 * k))), 'none', stroke(p['wood'], 9 * k))
    for a in (-150, -110, -60, -20, 20):
        ex = x + 8 * k + math.cos(math.radians(a)) * 60 * k; ey = y - 110 * k + math.sin(math.radians(a)) * 40 * k + 20 * k
        s += path('M%s,%s Q%s,%s %s,%s' % tuple(map(f, (x + 8 * k, y - 110 * k, (x + 8 * k + ex) / 2, y - 130 * k, ex, ey))), 'none', stroke(o, 16 * k))
    for a in (-150, -110, -60, -20, 20):
        ex = x + 8 * k + math.cos(math.radians(a)) * 60 * k; ey = y - 110 * k + math.sin(math.radians(a)) * 40 * k + 20 * k
        s += path('M%s,%s Q%s,%s %s,%s' % tuple(map(f, (x + 8 * k, y - 110 * k, (x + 8 * k + ex) / 2, y - 130 * k, ex, ey))), 'none', stroke(p['plant'], 9 * k))
    return s
def d_ruin(x, y, k, p, o):
    st = p['fill']; s = ''
    for j in range(3):
        w = (90 - j * 26) * k
        s += rect(x - w / 2, y - (j + 1) * 22 * k, w, 22 * k, st if j % 2 == 0 else light(st, 0.15), 0, stroke(o, 5))
    return s + rect(x - 8 * k, y - 66 * k, 16 * k, 22 * k, o)
def d_spire(x, y, k, p, o):
    tw = '#e6e2f8'; rf = '#6f5fd0'
    return (rect(x - 14 * k, y - 100 * k, 28 * k, 102 * k, tw, 0, stroke(o, 5)) + poly([(x - 22 * k, y - 100 * k), (x, y - 150 * k), (x + 22 * k, y - 100 * k)], rf, stroke(o, 5))
            + rect(x - 5 * k, y - 80 * k, 10 * k, 18 * k, '#7ee0ff', 5 * k))
def d_etree(x, y, k, p, o):
    cn = '#6fae9a'
    return (rect(x - 6 * k, y - 50 * k, 12 * k, 52 * k, '#d9d4f0', 3, stroke(o, 5)) + ell(x, y - 90 * k, 28 * k, 48 * k, cn, stroke(o, 6)) +
            ell(x - 8 * k, y - 108 * k, 9 * k, 18 * k, light(cn, 0.35)))
def d_crystal(x, y, k, p, o, c='#5bf0c0'):
    return (poly([(x - 20 * k, y), (x - 24 * k, y - 60 * k), (x, y - 100 * k), (x + 24 * k, y - 60 * k), (x + 20 * k, y)], '#241d66', stroke(c, 6)) +
            poly([(x - 10 * k, y - 10 * k), (x - 12 * k, y - 56 * k), (x, y - 80 * k), (x, y - 10 * k)], c, ' fill-opacity="0.45"'))
def d_crystal2(x, y, k, p, o): return d_crystal(x, y, k, p, o, '#ff3d6e')
def d_snowman(x, y, k, p, o):
    return (circ(x, y - 24 * k, 24 * k, '#ffffff', stroke(o, 5)) + circ(x, y - 62 * k, 17 * k, '#ffffff', stroke(o, 5)) +
            poly([(x, y - 62 * k), (x + 18 * k, y - 58 * k), (x, y - 56 * k)], '#f2a541') + circ(x - 6 * k, y - 68 * k, 3 * k, o) + circ(x + 6 * k, y - 68 * k, 3 * k, o))

DECOR = {1: [d_tree, d_tree, d_bush, d_rock], 2: [d_cactus, d_rock, d_palm], 3: [d_pine, d_pine, d_rock, d_snowman],
         4: [d_palm, d_tree, d_ruin, d_bush], 5: [d_etree, d_etree, d_spire, d_rock], 6: [d_crystal, d_crystal2, d_rock]}

def landmark(n, x, y, p, o):
    if n == 1:  # lake
        return ell(x, y, 190, 90, '#4fb6e8', stroke(o, 6)) + ell(x - 40, y - 30, 60, 14, '#a8e0ff') + ell(x + 70, y + 20, 40, 10, '#a8e0ff')
    if n == 2:  # oasis
        return ell(x, y, 150, 70, '#3fa7d6', stroke(o, 6)) + ell(x - 30, y - 20, 50, 12, '#a8e0ff') + d_palm(x - 160, y + 10, 1.2, p, o) + d_palm(x + 170, y - 10, 1.1, p, o)
    if n == 3:  # frozen lake with a hut
        return (ell(x, y, 180, 80, '#bfe6ff', stroke(o, 6)) + line([(x - 90, y - 10), (x - 30, y + 20), (x + 40, y - 20)], '#ffffff', 5) +
                rect(x + 120, y - 170, 120, 90, '#a0713f', 4, stroke(o, 6)) + poly([(x + 104, y - 166), (x + 180, y - 230), (x + 256, y - 166)], '#ffffff', stroke(o, 6)) + rect(x + 164, y - 130, 30, 50, o))
    if n == 4:  # great pyramid
        st = p['fill']; s = ''
        for j in range(6):
            w = 380 - j * 56
            s += rect(x - w / 2, y - (j + 1) * 40, w, 40, st if j % 2 == 0 else light(st, 0.15), 0, stroke(o, 6))
        return s + rect(x - 34, y - 290, 68, 50, light(st, 0.2), 0, stroke(o, 6)) + rect(x - 14, y - 276, 28, 36, o) + rect(x - 16, y - 240, 32, 240, dark(st, 0.2))
    if n == 5:  # castle
        tw = '#e6e2f8'; rf = '#6f5fd0'
        s = rect(x - 170, y - 150, 340, 150, tw, 0, stroke(o, 6))
        for dx in (-170, -110, -50, 10, 70, 130):
            s += rect(x + dx, y - 176, 40, 28, tw, 0, stroke(o, 6))
        for dx, hh in ((-200, 240), (200, 240), (0, 320)):
            s += rect(x + dx - 40, y - hh, 80, hh, tw, 0, stroke(o, 6)) + poly([(x + dx - 54, y - hh), (x + dx, y - hh - 130), (x + dx + 54, y - hh)], rf, stroke(o, 6))
            s += rect(x + dx - 10, y - hh + 40, 20, 40, '#7ee0ff', 10, stroke(o, 4))
        return s + rect(x - 36, y - 90, 72, 90, o, 36)
    # bonus world: a glowing portal ring
    return (ell(x, y - 140, 120, 150, 'none', stroke('#ff3d6e', 26)) + ell(x, y - 140, 120, 150, 'none', stroke('#ffe066', 10)) +
            ell(x, y - 140, 96, 126, '#5bf0c0', ' fill-opacity="0.25"') + ell(x, y, 150, 30, '#241d66', stroke('#5bf0c0', 6)))

def world_map(n):
    p = WORLDS[n]; L = LOOK[n]; o = p['out']
    r = random.Random(70 + n)
    s = rect(0, 0, MW, MH, L['sea'])
    if n == 6:
        for _ in range(160): s += circ(r.uniform(0, MW), r.uniform(0, MH), r.uniform(1.5, 4), '#ffffff', ' fill-opacity="%s"' % f(r.uniform(0.3, 0.9)))
    else:
        for _ in range(40):
            x, y = r.uniform(0, MW), r.uniform(0, MH)
            s += path('M%s,%s q12,-10 24,0 q12,10 24,0' % (f(x), f(y)), 'none', stroke(light(L['sea'], 0.35), 5))
    isl = island(n)
    d = smooth_path(isl, closed=True)
    s += path(d, dark(L['land'], 0.35), ' transform="translate(0,36)"')  # cliff below the land
    s += path(d, L['shore'], stroke(o, 14)) + path(d, L['land'], ' transform="translate(1280,720) scale(0.965) translate(-1280,-720)"')
    # ground patches for texture
    for _ in range(26):
        x, y = r.uniform(300, 2260), r.uniform(240, 1200)
        s += ell(x, y, r.uniform(60, 140), r.uniform(24, 50), light(L['land'], 0.12) if r.random() < 0.5 else dark(L['land'], 0.08))
    wp = world_points(n)
    curve = sample_curve(wp)
    rd = smooth_path(wp)
    s += path(rd, 'none', stroke(dark(L['land'], 0.4), 74) + ' transform="translate(0,8)"')
    s += path(rd, 'none', stroke(o, 70)) + path(rd, 'none', stroke(L['road'], 56))
    s += path(rd, 'none', ' stroke="%s" stroke-width="6" stroke-linecap="round" stroke-dasharray="18 26"' % light(L['road'], 0.5))
    for x, y in wp:  # a clearing at each sign spot
        s += ell(x, y + 6, 64, 28, dark(L['road'], 0.2), stroke(o, 6)) + ell(x, y + 2, 56, 22, L['road'])
    # landmark in the largest free area away from the road
    best = None
    for gx in range(400, 2200, 60):
        for gy in range(360, 1100, 60):
            dmin = min(math.hypot(gx - cx, gy - cy) for cx, cy in curve)
            if best is None or dmin > best[0]: best = (dmin, gx, gy)
    lx, ly = best[1], best[2] + 90
    items = [(ly, landmark(n, lx, ly, p, o))]
    placed = []
    tries = 0
    while len(placed) < 90 and tries < 6000:
        tries += 1
        x, y = r.uniform(140, 2420), r.uniform(160, 1320)
        if not inside(isl, x, y + 30) or not inside(isl, x, y - 60): continue
        x0, y0 = 1280 + (x - 1280) / 0.93, 720 + (y - 720) / 0.9
        if not inside(isl, x0, y0): continue
        if min(math.hypot(x - cx, y - dy - cy) for cx, cy in curve for dy in (0, 45, 90, 130)) < 72: continue
        if any(math.hypot(x - px, (y - py) * 1.4) < 70 for px, py in placed): continue
        if math.hypot(x - lx, (y - ly) * 1.3) < 280: continue
        placed.append((x, y))
        fn = r.choice(DECOR[n])
        items.append((y, fn(x, y, r.uniform(0.8, 1.25), p, o)))
    for _, it in sorted(items, key=lambda t: t[0]): s += it
    write(MP + 'map%d.svg' % n, svg(MW, MH, s))
    write(MP + 'map%d_path.json' % n, json.dumps(wp) + '\n')

def sea_side(n):
    # The open sea beside a map's picture (16 x 22.5 units): screens wider than 16:9 show it at both
    # sides, so nothing beside the island is blank.
    L = LOOK[n]; W = 1024
    r = random.Random(170 + n)
    s = rect(0, 0, W, MH, L['sea'])
    if n == 6:
        for _ in range(64): s += circ(r.uniform(0, W), r.uniform(0, MH), r.uniform(1.5, 4), '#ffffff', ' fill-opacity="%s"' % f(r.uniform(0.3, 0.9)))
    else:
        for _ in range(16):
            x, y = r.uniform(0, W - 48), r.uniform(0, MH)
            s += path('M%s,%s q12,-10 24,0 q12,10 24,0' % (f(x), f(y)), 'none', stroke(light(L['sea'], 0.35), 5))
    write(MP + 'sea%d.svg' % n, svg(W, MH, s))

def small():
    o = '#5b3a1e'
    def cloud(seed, name):
        rr = random.Random(seed)
        blobs = [(60, 78, 40), (104, 58, 48), (156, 54, 44), (198, 80, 38), (128, 86, 44)] if seed == 0 else \
                [(54, 82, 34), (96, 66, 40), (140, 50, 46), (186, 70, 40), (120, 90, 40), (210, 92, 26)]
        oc = '#7f9bb8'
        s = ''.join(circ(x, y, r_, oc, stroke(oc, 12)) for x, y, r_ in blobs)
        s += ''.join(circ(x, y + 4, r_, '#d6e6f5') for x, y, r_ in blobs)
        s += ''.join(circ(x, y - 4, r_ - 4, '#ffffff') for x, y, r_ in blobs)
        s += ell(blobs[1][0] - 14, blobs[1][1] - 18, 16, 9, '#ffffff')
        write(MP + name, svg(256, 128, g(s, 'translate(128,66) scale(0.8) translate(-128,-72)')))
    cloud(0, 'cloud_0.svg'); cloud(1, 'cloud_1.svg')
    wood = '#a0713f'
    def sign(plate, inner, extra='', top=''):
        s = top
        s += rect(40, 60, 16, 66, o, 4) + rect(44, 60, 8, 64, wood) + rect(44, 60, 3, 64, light(wood, 0.3))
        s += ell(48, 124, 22, 4, o, ' fill-opacity="0.35"')
        s += rect(6, 10, 84, 64, o, 14) + rect(11, 15, 74, 54, dark(plate, 0.3), 10) + rect(11, 15, 74, 48, plate, 10)
        s += rect(20, 22, 56, 36, inner, 8) + rect(20, 22, 56, 6, dark(inner, 0.12), 3)
        return svg(96, 128, s + extra)
    write(MP + 'sign.svg', sign('#e0a860', '#fff4dc'))
    lock = (path('M38,44 V36 A10,10 0 0 1 58,36 V44', 'none', stroke(o, 9)) + path('M38,44 V36 A10,10 0 0 1 58,36 V44', 'none', stroke('#c7c7c7', 4))
            + rect(31, 40, 34, 24, o, 5) + rect(34, 43, 28, 18, '#ffd23f', 3) + circ(48, 50, 3.5, o) + rect(46.5, 51, 3, 7, o))
    write(MP + 'sign_locked.svg', sign('#9e9e9e', '#d6d6d6', lock))
    horns = (path('M18,24 Q2,18 4,0 Q14,12 34,12 Z', '#f4efe2', stroke(o, 5)) + path('M78,24 Q94,18 92,0 Q82,12 62,12 Z', '#f4efe2', stroke(o, 5)))
    spikes = ''.join(poly([(x - 7, 12), (x, 0), (x + 7, 12)], '#ffd23f', stroke(o, 4)) for x in (40, 56))
    write(MP + 'sign_boss.svg', sign('#c0392b', '#fff4dc', '', horns + spikes))
    sp = star_pts(24, 26, 21, 9.5)
    write(MP + 'star.svg', svg(48, 48, poly(sp, '#ffd23f', stroke(o, 5)) + poly(sp, '#ffd23f') + poly(sp[7:10] + [(24, 26)], light('#ffd23f', 0.45))))
    write(MP + 'star_empty.svg', svg(48, 48, poly(sp, '#3d2a1c', stroke(o, 5) + ' fill-opacity="0.6"')))
    arrow = [P([(70, 40), (46, 40), (46, 24), (18, 48), (46, 72), (46, 56), (70, 56)])]
    base = '#ff9800'
    btn = circ(48, 48, 45, dark(base, 0.55)) + circ(48, 48, 41, dark(base, 0.3)) + circ(48, 45, 38, base) + path('M24,34 A28,28 0 0 1 56,18', 'none', stroke(light(base, 0.5), 6))
    write(MP + 'arrow_left.svg', svg(96, 96, btn + glyph(arrow, '#ffffff', dark(base, 0.55), 6)))
    write(MP + 'arrow_right.svg', svg(96, 96, btn + g(glyph(arrow, '#ffffff', dark(base, 0.55), 6), 'translate(96,0) scale(-1,1)')))

small()
for n in range(1, 7): world_map(n)
for n in range(1, 7): sea_side(n)
