from common import *
BG = 'sprites/backgrounds/'
W2 = 2048

def profile(base, waves, x):
    return base + sum(a * math.sin(2 * math.pi * k * x / W2 + ph) for a, k, ph in waves)

def land(base, waves, fill, outc, hi, step=16, h=576, ow=6):
    xs = list(range(0, W2 + 1, step))
    top = [(x, profile(base, waves, x)) for x in xs]
    s = poly(top + [(W2, h), (0, h)], fill)
    s += line([(x, y + 9) for x, y in top], hi, 6, 'butt')
    s += line(top, outc, ow, 'butt')
    return s, (lambda x: profile(base, waves, x % W2))

def wrap(x, width, fn):
    """draw fn(x) and its copies shifted by the layer width when it crosses an edge"""
    s = fn(x)
    if x - width < 0: s += fn(x + W2)
    if x + width > W2: s += fn(x - W2)
    return s

SKY_H = 864  # 13.5 units: taller than the 12-unit view, so only the width needs fitting

def sky(n, p):
    top = dark(p['sky'], 0.18) if n != 6 else '#15163f'
    bot = light(p['sky'], 0.45) if n != 6 else '#5a3f8e'
    s = ('<defs><linearGradient id="sky" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0%" stop-color="' + top +
         '"/><stop offset="100%" stop-color="' + bot + '"/></linearGradient></defs>')
    s += rect(0, 0, 1024, SKY_H, 'url(#sky)')
    r = random.Random(n)
    if n in (5, 6):  # night: moon and stars
        for _ in range(60 if n == 6 else 28):
            x, y = r.uniform(20, 1004), r.uniform(16, 520)
            s += circ(x, y, r.uniform(1.5, 3.5), '#ffffff', ' fill-opacity="%s"' % f(r.uniform(0.4, 0.9)))
        mc = '#fff6d8' if n == 5 else '#ffe066'
        s += circ(740, 230, 96, mc, ' fill-opacity="0.15"') + circ(740, 230, 74, mc, ' fill-opacity="0.2"')
        s += path('M740,176 A54,54 0 1 0 794,230 A44,44 0 0 1 740,176 Z', mc, stroke(dark(p['sky'], 0.5), 6))
        s += circ(718, 250, 7, dark(mc, 0.12)) + circ(742, 270, 5, dark(mc, 0.12))
    else:
        sc = {1: '#fff3a0', 2: '#fff0b8', 3: '#fffaf0', 4: '#ffe9a8'}[n]
        cy = 220
        s += circ(760, cy, 120, sc, ' fill-opacity="0.18"') + circ(760, cy, 92, sc, ' fill-opacity="0.25"')
        s += circ(760, cy, 62, sc, stroke(dark('#f2a541', 0.2), 6)) + path('M722,%d A40,40 0 0 1 752,%d' % (cy - 14, cy - 40), 'none', stroke('#ffffff', 7))
    write(BG + 'world%d_sky.svg' % n, svg(1024, SKY_H, s))
    write(BG + 'world%d_sky.svg.json' % n, '{"pivot": [0.5, 0.5]}\n')

def clouds(n, p):
    """a drifting row of clouds (haze in the desert, snow clouds in winter, neon wisps in the bonus world)"""
    col = {1: '#ffffff', 2: '#fff4e0', 3: '#ffffff', 4: '#f0fff8', 5: '#d8ccff', 6: '#ff9fd0'}[n]
    sh = dark(mix(col, p['sky'], 0.3), 0.12)
    op = {1: 0.9, 2: 0.6, 3: 0.95, 4: 0.7, 5: 0.45, 6: 0.35}[n]
    r = random.Random(40 + n)
    s = ''
    count = 6
    for i in range(count):
        cx = i * W2 / count + r.uniform(-60, 60); cy = r.uniform(90, 300); k = r.uniform(0.7, 1.3)
        lobes = ((-70, 14, 46), (-20, -14, 60), (40, -6, 54), (84, 16, 40), (0, 22, 78))
        def cloud(X, cy=cy, k=k):
            o = ''.join(ell(X + dx * k, cy + dy * k, rx * k, rx * k * 0.72, sh) for dx, dy, rx in lobes)
            o += ''.join(ell(X + dx * k - 6 * k, cy + dy * k - 8 * k, rx * k * 0.92, rx * k * 0.62, col) for dx, dy, rx in lobes)
            o += ell(X - 30 * k, cy - 30 * k, 26 * k, 12 * k, '#ffffff', ' fill-opacity="0.6"')
            return o
        s += wrap(cx, 150 * k, cloud)
    write(BG + 'world%d_clouds.svg' % n, svg(W2, 576, '<g opacity="%s">%s</g>' % (f(op), s)))
    write(BG + 'world%d_clouds.svg.json' % n, '{"pivot": [0, 0]}\n')

def far(n, p):
    haze = lambda c, t=0.5: mix(c, p['sky'], t)
    base = haze(p['top'] if n not in (3, 5, 6) else p['fill'], 0.45)
    oc = haze(p['out'], 0.45); hi = light(base, 0.3)
    s = ''
    if n == 1:
        hs, _ = land(300, [(40, 2, 0.3), (25, 5, 1.1), (12, 9, 2.0)], haze(p['top'], 0.6), haze(p['out'], 0.6), light(haze(p['top'], 0.6), 0.3))
        s += hs
        body, h = land(360, [(50, 3, 0.9), (20, 7, 0.2)], base, oc, hi)
        r = random.Random(11)
        for i in range(18):
            x = i * W2 / 18 + r.uniform(-30, 30); y = h(x) + 8; rr = r.uniform(18, 30)
            s += wrap(x, rr + 4, lambda X, y=y, rr=rr: circ(X, y - rr * 0.6, rr, dark(base, 0.12), stroke(oc, 5)))
        s += body
    elif n == 2:
        body, h = land(330, [(60, 2, 0.0), (30, 4, 1.5), (10, 10, 0.5)], haze(p['top'], 0.55), haze(p['out'], 0.55), light(haze(p['top'], 0.55), 0.3))
        s += body
        body, h = land(400, [(45, 3, 2.1), (25, 6, 0.4)], base, oc, hi)
        s += body
    elif n == 3:
        r = random.Random(3)
        peaks = 8
        for layer, (y0, amp, t) in enumerate(((260, 170, 0.6), (330, 140, 0.4))):
            xs = []; 
            for i in range(peaks):
                xs.append((i * W2 / peaks + layer * 128, y0 + r.uniform(-30, 30)))
            pts_ = []
            for i in range(peaks + 1):
                x, y = xs[i % peaks]; x += (W2 if i == peaks else 0)
                pts_.append((x, y)); pts_.append((x + W2 / peaks / 2, y + amp))
            # shift so the outline starts and ends at the same height at x = 0 and x = W2
            mc = haze('#8cc8ec', t); oc2 = haze(p['out'], t)
            full = [(x - W2, y) for x, y in pts_] + pts_ + [(x + W2, y) for x, y in pts_]
            prof = [q for q in full if -200 <= q[0] <= W2 + 200]
            s += poly(prof + [(W2 + 200, 576), (-200, 576)], mc)
            for i in range(len(prof) - 1):
                (x1, y1), (x2, y2) = prof[i], prof[i + 1]
                if y1 < y2:  # peak: snow cap
                    pk = (x1, y1); l = prof[i - 1] if i > 0 else (x1 - 128, y2)
                    s += poly([pk, (pk[0] + (x2 - pk[0]) * 0.35, pk[1] + (y2 - pk[1]) * 0.35),
                               (pk[0] + 10, pk[1] + (y2 - pk[1]) * 0.28), (pk[0] - 12, pk[1] + (y2 - pk[1]) * 0.36),
                               (pk[0] + (l[0] - pk[0]) * 0.35, pk[1] + (l[1] - pk[1]) * 0.35)], haze('#ffffff', t * 0.5))
            s += line(prof, oc2, 6)
        body, h = land(470, [(20, 3, 0.5), (10, 8, 1.0)], haze(p['top'], 0.3), oc, '#ffffff')
        s += body
    elif n == 4:
        body, h = land(380, [(40, 2, 0.7), (20, 5, 2.0)], base, oc, hi)
        st = haze(p['fill'], 0.45); so = oc
        def pyramid(X, w, steps, y):
            o = ''
            for k in range(steps):
                ww = w * (1 - k / (steps + 1)); hh = 26
                o += rect(X - ww / 2, y - (k + 1) * hh, ww, hh, st if k % 2 == 0 else light(st, 0.12), 0, stroke(so, 5))
            o += rect(X - 20, y - steps * 26 - 34, 40, 34, light(st, 0.15), 0, stroke(so, 5)) + rect(X - 8, y - steps * 26 - 22, 16, 22, so)
            return o
        pyr = ''
        for x, w, k in ((300, 260, 5), (1000, 200, 4), (1600, 300, 6)):
            pyr += wrap(x, w / 2 + 4, lambda X, w=w, k=k: pyramid(X, w, k, h(x) + 20))
        s += pyr + body
    elif n == 5:
        body, h = land(420, [(40, 2, 1.7), (18, 6, 0.2)], base, oc, hi)
        tw = haze('#d9d4f0', 0.4); roof = haze('#7a6ad8', 0.4)
        def tower(X, y, w, th):
            o = rect(X - w / 2, y - th, w, th + 30, tw, 0, stroke(oc, 5))
            o += poly([(X - w / 2 - 10, y - th), (X, y - th - w * 1.6), (X + w / 2 + 10, y - th)], roof, stroke(oc, 5))
            o += rect(X - 6, y - th + 30, 12, 22, oc, 6)
            return o
        tws = ''
        for x, w, th in ((200, 60, 200), (300, 44, 140), (900, 70, 240), (1010, 48, 160), (1500, 54, 180), (1900, 40, 120)):
            tws += wrap(x, w / 2 + 14, lambda X, w=w, th=th, x=x: tower(X, h(x) + 10, w, th))
        s += tws + body
    else:
        body, h = land(430, [(30, 2, 0.4), (15, 6, 1.3)], '#3a2d8e', '#5bf0c0', '#ff9f1c', ow=5)
        r = random.Random(6); bl = ''
        x = 0
        while x < W2:
            w = r.choice((64, 96, 128)); hh = r.uniform(120, 300); X = x + w / 2
            col = r.choice(('#2f2a78', '#3b2f8c', '#282466'))
            bl += rect(x + 4, 430 - hh, w - 8, hh + 100, col, 0, ' stroke="#5bf0c0" stroke-opacity="0.6" stroke-width="4"')
            for wy in range(int(430 - hh + 20), 420, 36):
                for wx in range(int(x + 16), int(x + w - 16), 24):
                    if r.random() < 0.45: bl += rect(wx, wy, 10, 14, r.choice(('#ffe066', '#ff9f1c', '#5bf0c0')), 0, ' fill-opacity="0.8"')
            x += w
        s += bl + body
    write(BG + 'world%d_far.svg' % n, svg(W2, 576, s))
    write(BG + 'world%d_far.svg.json' % n, '{"pivot": [0, 0]}\n')

def near(n, p):
    gnd = p['top']; oc = p['out']
    waves = [(18, 3, 0.4), (10, 7, 1.9)]
    h = lambda x: profile(500, waves, x % W2)
    r = random.Random(100 + n)
    objs = ''
    count = 7 if n == 1 else 9
    for i in range(count):
        x = i * W2 / count + r.uniform(-60, 60); y = h(x) + 10; k = r.uniform(0.8, 1.2)
        if n == 1:
            tr = p['fill']; cn = p['plant']
            fn = lambda X, y=y, k=k: (rect(X - 12 * k, y - 130 * k, 24 * k, 140 * k, tr, 4, stroke(oc, 6)) +
                                      ''.join(circ(X + dx * k, y - dy * k, rr * k, cn, stroke(oc, 6)) for dx, dy, rr in ((-40, 150, 48), (40, 160, 50), (0, 200, 62))) +
                                      ''.join(circ(X + dx * k, y - dy * k, rr * k, cn) for dx, dy, rr in ((-40, 150, 48), (40, 160, 50), (0, 200, 62))) +
                                      circ(X - 20 * k, y - 220 * k, 22 * k, light(cn, 0.3)) + circ(X + 30 * k, y - 130 * k, 20 * k, dark(cn, 0.25)))
            objs += wrap(x, 110 * k, fn)
        elif n == 2:
            c = '#5f9a44'
            def cactus(X, y=y, k=k):
                o = ''
                for fill_, ex in ((oc, stroke(oc, 12)), (c, '')):
                    o += rect(X - 18 * k, y - 190 * k, 36 * k, 200 * k, fill_, 18 * k, ex)
                    o += rect(X - 64 * k, y - 140 * k, 22 * k, 70 * k, fill_, 11 * k, ex) + rect(X - 64 * k, y - 86 * k, 60 * k, 22 * k, fill_, 11 * k, ex)
                    o += rect(X + 42 * k, y - 170 * k, 22 * k, 80 * k, fill_, 11 * k, ex) + rect(X + 4 * k, y - 106 * k, 60 * k, 22 * k, fill_, 11 * k, ex)
                o += rect(X - 10 * k, y - 180 * k, 8 * k, 170 * k, light(c, 0.3), 4 * k) + rect(X + 6 * k, y - 170 * k, 6 * k, 160 * k, dark(c, 0.25), 3 * k)
                return o
            objs += wrap(x, 70 * k, cactus)
        elif n == 3:
            c = '#3f7a66'
            def pine(X, y=y, k=k):
                o = rect(X - 10 * k, y - 40 * k, 20 * k, 50 * k, p['wood'], 0, stroke(oc, 6))
                for j, (w, yb, ht) in enumerate(((80, 30, 90), (64, 90, 84), (46, 150, 80))):
                    tri_ = [(X - w * k, y - yb * k), (X, y - (yb + ht + 20) * k), (X + w * k, y - yb * k)]
                    o += poly(tri_, c, stroke(oc, 6))
                    o += poly([(X - w * k, y - yb * k), (X, y - (yb + ht + 20) * k), (X - w * 0.3 * k, y - (yb + 10) * k)], light(c, 0.2))
                    o += poly([(X - w * 0.5 * k, y - (yb + ht * 0.5 + 10) * k), (X, y - (yb + ht + 20) * k), (X + w * 0.5 * k, y - (yb + ht * 0.5 + 10) * k), (X, y - (yb + ht * 0.4) * k)], '#f4fbff')
                return o
            objs += wrap(x, 86 * k, pine)
        elif n == 4:
            st = p['fill']
            def column(X, y=y, k=k, broken=(i % 3 == 1)):
                hh = (140 if broken else 230) * k
                o = rect(X - 40 * k, y - 24 * k, 80 * k, 34 * k, st, 0, stroke(oc, 6))
                o += rect(X - 28 * k, y - hh, 56 * k, hh - 20 * k, st, 0, stroke(oc, 6))
                o += rect(X - 20 * k, y - hh + 4, 10 * k, hh - 30 * k, light(st, 0.3)) + rect(X + 12 * k, y - hh + 4, 10 * k, hh - 30 * k, dark(st, 0.25))
                if broken: o += poly([(X - 28 * k, y - hh), (X - 6 * k, y - hh - 18 * k), (X + 8 * k, y - hh - 4 * k), (X + 28 * k, y - hh - 22 * k), (X + 28 * k, y - hh)], st, stroke(oc, 6))
                else: o += rect(X - 42 * k, y - hh - 28 * k, 84 * k, 30 * k, st, 0, stroke(oc, 6))
                o += path('M%s,%s C%s,%s %s,%s %s,%s' % (f(X - 28 * k), f(y - hh * 0.8), f(X + 10 * k), f(y - hh * 0.7), f(X - 20 * k), f(y - hh * 0.4), f(X + 28 * k), f(y - hh * 0.3)), 'none', stroke(p['plant'], 7))
                return o
            objs += wrap(x, 50 * k, column)
        elif n == 5:
            tw = '#d9d4f0'; roof = '#6f5fd0'
            def spire(X, y=y, k=k):
                th = 260 * k; w = 40 * k
                o = rect(X - w / 2, y - th, w, th + 10, tw, 0, stroke(oc, 6)) + rect(X - w / 2 + 5, y - th + 4, 8 * k, th - 4, light(tw, 0.4))
                o += poly([(X - w / 2 - 12 * k, y - th), (X, y - th - 120 * k), (X + w / 2 + 12 * k, y - th)], roof, stroke(oc, 6))
                o += poly([(X, y - th - 120 * k), (X + w / 2 + 12 * k, y - th), (X, y - th)], dark(roof, 0.25))
                o += rect(X - 7 * k, y - th + 40 * k, 14 * k, 30 * k, '#7ee0ff', 7 * k, stroke(oc, 3))
                o += circ(X, y - th - 126 * k, 7 * k, '#7ee0ff', stroke(oc, 3))
                return o
            objs += wrap(x, 40 * k, spire)
        else:
            def crystal(X, y=y, k=k, c=r.choice(('#5bf0c0', '#ff3d6e', '#ffe066'))):
                o = poly([(X - 30 * k, y), (X - 34 * k, y - 120 * k), (X, y - 180 * k), (X + 34 * k, y - 120 * k), (X + 30 * k, y)], '#1d1850', stroke(c, 6))
                o += poly([(X - 16 * k, y - 20 * k), (X - 18 * k, y - 110 * k), (X, y - 150 * k), (X, y - 20 * k)], c, ' fill-opacity="0.35"')
                return o
            objs += wrap(x, 40 * k, crystal)
    ground, _ = land(500, waves, gnd, oc, light(gnd, 0.3))
    fill_band = rect(0, 540, W2, 36, p['fill'])
    write(BG + 'world%d_near.svg' % n, svg(W2, 576, objs + ground + fill_band))
    write(BG + 'world%d_near.svg.json' % n, '{"pivot": [0, 0]}\n')

for n in range(1, 7):
    p = WORLDS[n]; sky(n, p); clouds(n, p); far(n, p); near(n, p)

# Each world's backdrop template (made by LevelBackdrop from the level's world): the sky goes under
# the camera; clouds, far and near are rows of two 32-unit chunks following a share of the camera.
# Far and near start at the bottom: the camera only rises from there, so their bottoms stay below
# the view. Clouds are see-through and may sit anywhere.
LAYERS = (  # name, sorting layer, order, parallax h, v, start offset y, drift (units per second)
    ('Clouds', 'Background', 1, 0.9, 0.95, 3.5, -0.35),
    ('Far', 'Far', 0, 0.75, 0.85, 0, 0),
    ('Near', 'Near', 0, 0.5, 0.6, 0, 0),
)

def backdrop(n):
    children = [{"name": "Sky", "position": [0, 0, 30],
                 "components": [{"type": "SpriteRenderer", "sprite": BG_REF + "world%d_sky.svg" % n,
                                 "sortingLayer": "Background"}, {"type": "BackStaticLayer"}]}]
    for name, sorting, order, h, v, y, speed in LAYERS:
        pic = BG_REF + 'world%d_%s.svg' % (n, name.lower())
        layer = {"type": "BackgroundLayer", "parallaxModifierH": h, "parallaxModifierV": v, "startOffsetY": y}
        if speed: layer["speedX"] = speed
        chunk = lambda i: {"name": "Chunk%d" % i, "position": [32 * i, 0],
                           "components": [{"type": "SpriteRenderer", "sprite": pic, "sortingLayer": sorting,
                                           "sortingOrder": order}]}
        children.append({"name": name, "components": [layer], "children": [chunk(0), chunk(1)]})
    t = {"version": 1, "name": "Backdrop%d" % n, "children": children}
    write('templates/level/backdrop/world%d.json' % n, json.dumps(t, indent=1) + '\n')

BG_REF = 'sprites/backgrounds/'
for n in range(1, 7):
    backdrop(n)
