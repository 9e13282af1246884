import math, random, json, os
import os
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")

def hx(c):
    c = c.lstrip('#')
    if len(c) == 3: c = ''.join(ch*2 for ch in c)
    return [int(c[i:i+2], 16) for i in (0, 2, 4)]
def tohex(r): return '#%02x%02x%02x' % tuple(max(0, min(255, int(round(v)))) for v in r)
def dark(c, k=0.30): return tohex([v*(1-k) for v in hx(c)])
def light(c, k=0.25): return tohex([v+(255-v)*k for v in hx(c)])
def mix(a, b, t): return tohex([x+(y-x)*t for x, y in zip(hx(a), hx(b))])

def svg(w, h, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s\n</svg>\n'
            % (w, h, w, h, body))
def write(rel, text):
    p = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    with open(p, 'w') as f: f.write(text)

def f(v):
    s = ('%.2f' % v).rstrip('0').rstrip('.')
    return '0' if s == '-0' else s
def pts(ps): return ' '.join('%s,%s' % (f(x), f(y)) for x, y in ps)
def poly(ps, fill, extra=''): return '<polygon points="%s" fill="%s"%s/>' % (pts(ps), fill, extra)
def rect(x, y, w, h, fill, rx=0, extra=''):
    r = ' rx="%s"' % f(rx) if rx else ''
    return '<rect x="%s" y="%s" width="%s" height="%s"%s fill="%s"%s/>' % (f(x), f(y), f(w), f(h), r, fill, extra)
def circ(x, y, r, fill, extra=''): return '<circle cx="%s" cy="%s" r="%s" fill="%s"%s/>' % (f(x), f(y), f(r), fill, extra)
def ell(x, y, rx, ry, fill, extra=''):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"%s/>' % (f(x), f(y), f(rx), f(ry), fill, extra)
def path(d, fill, extra=''): return '<path d="%s" fill="%s"%s/>' % (d, fill, extra)
def stroke(col, w, fill='none'):
    return ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (col, f(w))
def g(body, tr): return '<g transform="%s">%s</g>' % (tr, body)
def line(ps, col, w, cap='round'):
    return '<polyline points="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="%s"/>' % (
        pts(ps), col, f(w), cap)

def outlined(shape_fn, base, out, ow):
    """Shape drawn with a dark outline (stroke under fill via paint order: stroke first, then fill)."""
    return shape_fn(out, stroke(out, ow * 2)) + shape_fn(base, '')

def polyline_path(ps, closed=True):
    d = 'M' + ' L'.join('%s,%s' % (f(x), f(y)) for x, y in ps)
    return d + (' Z' if closed else '')

def smooth_path(ps, closed=False, tension=1.0):
    """Catmull-Rom through points as cubic Beziers."""
    n = len(ps)
    d = 'M%s,%s' % (f(ps[0][0]), f(ps[0][1]))
    rng = range(n if closed else n - 1)
    for i in rng:
        p0 = ps[(i - 1) % n] if (closed or i > 0) else ps[i]
        p1 = ps[i]; p2 = ps[(i + 1) % n]
        p3 = ps[(i + 2) % n] if (closed or i + 2 < n) else p2
        c1 = (p1[0] + (p2[0] - p0[0]) / 6 * tension, p1[1] + (p2[1] - p0[1]) / 6 * tension)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6 * tension, p2[1] - (p3[1] - p1[1]) / 6 * tension)
        d += ' C%s,%s %s,%s %s,%s' % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p2[0]), f(p2[1]))
    return d + (' Z' if closed else '')

WORLDS = {
    1: dict(name='forest', sky='#8fd3ff', top='#5aa83c', fill='#7a5230', accent='#ffd23f', hazard='#e8502a',
            out='#2b1d12', wood='#a0713f', stone='#9a9a8e', brick='#c0603a', water='#3fa7d6', crumble='#c9a56e',
            plant='#4f9a34', bloom='#ff6f91'),
    2: dict(name='desert', sky='#ffd59a', top='#e3b264', fill='#b0703c', accent='#3fa7d6', hazard='#d6402b',
            out='#3a2210', wood='#9a6838', stone='#c89a68', brick='#c8643c', water='#3fa7d6', crumble='#e8c88a',
            plant='#7a9a3a', bloom='#ff7aa8'),
    3: dict(name='winter', sky='#cfe8ff', top='#f4fbff', fill='#8cc8ec', accent='#ff8fb1', hazard='#3a6ea5',
            out='#1f3550', wood='#8a6a4a', stone='#9fb0c4', brick='#6f9cc8', water='#4f90d0', crumble='#c4e4f8',
            plant='#5f9a84', bloom='#ff8fb1'),
    4: dict(name='ruins', sky='#9fe0c8', top='#6f8f4a', fill='#a49a7a', accent='#f2a541', hazard='#c0392b',
            out='#28261a', wood='#8a6236', stone='#857a5c', brick='#b07a50', water='#3fb8a0', crumble='#c8bc94',
            plant='#4f8a3a', bloom='#f2a541'),
    5: dict(name='castle', sky='#b9a7ff', top='#d9d4f0', fill='#8a8fb8', accent='#7ee0ff', hazard='#ff5e7e',
            out='#262246', wood='#8a6a9a', stone='#b4aee0', brick='#9a8ad0', water='#7ee0ff', crumble='#c8c0e8',
            plant='#6fae9a', bloom='#7ee0ff'),
    6: dict(name='bonus', sky='#2b2d6e', top='#5bf0c0', fill='#ff9f1c', accent='#ffe066', hazard='#ff3d6e',
            out='#140c30', wood='#7a5ae0', stone='#5a5cb0', brick='#ff6f9c', water='#5bf0c0', crumble='#b08ae8',
            plant='#5bf0c0', bloom='#ffe066'),
}
